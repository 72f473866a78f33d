/*
 * Turns the elements of a vector constant into one constructor application and puts it in
 * let-normal form. The type's arguments are first split into leading sizes and a base type, and
 * both the constructor's name and the generated type's name are spelled from that one split, so
 * the two agree. The bindings and the final expression that letnfExp returns are joined again into
 * the result.
 */
#include "translation/vec2constr.h"

#include <string>

#include "normal_form/con_names.h"
#include "normal_form/letnf.h"
#include "normal_form/node_texts.h"
#include "printer/gen_let.h"
#include "printer/generated_names.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/state.h"
#include "syntax/type_text.h"

namespace Trafos {

using namespace AbsSyn;
using TypeDefs::TypeP;

std::pair<std::vector<int64_t>, TypeP> ffV(const std::vector<TypeP>& args) {
  if (args.empty()) orvo::fatal("PANIC: ffV: no base type of vector");
  std::vector<int64_t> sizes;
  size_t i = 0;
  // The walk ends at the first argument that is no Tsize: for sizes 2 and 3 followed by a base
  // type it ends with i = 2 and sizes {2, 3}, and args[2] is the base.
  for (const TypeDefs::Tcon* c; i < args.size() && (c = TypeDefs::asTcon(args[i])) &&
                                c->tag.kind == TypeDefs::TagKind::Tsize;
       ++i)
    sizes.push_back(c->tag.size);
  if (i == args.size()) orvo::fatal("PANIC: ffV: no base type of vector");
  if (i + 1 != args.size())
    orvo::fatal("PANIC: ffV: more than 1 base type for vector:" +
                joinedTypes(std::vector<TypeP>(args.begin() + static_cast<std::ptrdiff_t>(i), args.end()), "",
                            TrafosAux::showTy));
  return {std::move(sizes), args[i]};
}

ExpP vec2constr(const Typing::TEnv&, const TypeP& ty, const Exps& elements) {
  const TypeDefs::Tcon* c = TypeDefs::asTcon(ty);
  if (!c || c->tag.kind != TypeDefs::TagKind::Tdata)
    orvo::fatal("PANIC: vec2constr: not a vector data type " + TrafosAux::showTy(ty));
  auto [sizes, base] = ffV(c->args);
  // ffV accepts a base type standing alone and returns no sizes for it, so that case has to be
  // stopped here.
  if (sizes.empty())
    orvo::fatal("PANIC: vec2constr: unknown size of vector ; arg tys: " + joinedTypes(c->args, "", TypeDefs::tyText));
  std::string sizeText = TrafosAux::vectorSizeText(sizes);
  int64_t total = 1;
  // The product is used in the trace text only: sizes {2, 3} give 6.
  for (int64_t n : sizes) total *= n;
  TypeP vectorTy = TypeDefs::mkTcon(TypeDefs::mkTdata(mkConName("?vector" + sizeText + "_", {base})));
  ExpP constructed = mkExp(ConstrE{mkConName("?V" + sizeText + "_", {base}), elements}, setAType(Annots(), vectorTy));
  auto [bindings, x] = letnfExp(constructed);
  return orvo::debugTrace([&] { return "@@## vec2constr: building vector of size " + std::to_string(total); },
                          TrafosAux::mkGLetE(bindings, x));
}

}  // namespace Trafos
