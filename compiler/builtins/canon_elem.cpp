#include "builtins/canon_elem.h"

#include <algorithm>

#include "builtins/gen_trees.h"
#include "printer/builtin_fct_names.h"
#include "printer/gen_let.h"
#include "printer/red_ty.h"
#include "printer/type_texts.h"
#include "syntax/fatal.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"

namespace Builtins {

using namespace AbsSyn;
using namespace TypeDefs;
using TrafosAux::NameMode;
using TypeDefs::TypeP;

namespace {

[[noreturn]] void noCanonElem(const TypeP& t) {
  orvo::fatal("PANIC: canon_elem: no canonical elem defined for type " +
              TrafosAux::showTyOpt(Typing::TypeScheme{{}, t}));
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

ExpP canonVector(const TypeP& t, const std::vector<TypeP>& args) {
  orvo::debugTrace(
      [&] {
        auto elemTys = std::count_if(args.begin(), args.end(), [](const TypeP& a) { return !isSizeTy(a); });
        return "@@@@ canon_elem of " + tyText(t) + " no. of elem tys " + std::to_string(elemTys);
      },
      0);
  TrafosAux::VectorShape shape = TrafosAux::vectorShape(t);
  return canonVectorLet(t, shape, intE(shape.sizes.front(), intTy()));
}

ExpP canonTuple(const TypeP& t, const std::vector<TypeP>& components) {
  NameSupply y("?v_");
  std::vector<std::pair<std::string, ExpP>> bindings;
  Exps refs;
  for (const TypeP& c : components) {
    bindings.emplace_back(y.next(), canon_elem(c));
    refs.push_back(idE(bindings.back().first, c));
  }
  return TrafosAux::mkGLetE(bindings, conE(TrafosAux::genName("?T", components, NameMode::Stop), std::move(refs), t));
}

// The list of one canonical element.
ExpP canonList(const TypeP& t, const TypeP& element) {
  NameSupply y("?v_");
  std::string head = y.next();
  ExpP first = canon_elem(element);
  std::string tail = y.next();
  ExpP nil = conE(TrafosAux::nilName(element, NameMode::Stop), {}, t);
  ExpP cons = conE(TrafosAux::consName(element, NameMode::Stop), {idE(head, element), idE(tail, t)}, t);
  return TrafosAux::mkGLetE({{head, first}, {tail, nil}}, cons);
}

}  // namespace

ExpP canonVectorLet(const TypeP& v, const TrafosAux::VectorShape& shape, ExpP count) {
  const TypeP element = baseTy(v);
  NameSupply locals("v");
  Decls bindings;
  bindings.push_back(bindE(locals.next(), intE(1, intTy())));
  bindings.push_back(bindE(locals.next(), std::move(count)));
  Exps refs;
  const Annots refTy = typed(shape.element);
  for (int64_t i = 0; i < shape.sizes.front(); ++i) {
    std::string x = locals.next();
    bindings.push_back(bindE(x, canon_elem(element)));
    refs.push_back(idE(x, refTy));
  }
  const std::string res = locals.next();
  bindings.push_back(bindE(res, conE(TrafosAux::vecConName(shape, NameMode::Stop), std::move(refs), v)));
  return gletE(std::move(bindings), idE(res, v), v);
}

ExpP canon_elem(const TypeP& t) {
  const Tcon* c = asTcon(t);
  if (!c) noCanonElem(t);
  switch (c->tag.kind) {
    case TagKind::Tbool:
      return mkExp(BoolE{false}, typed(t));
    case TagKind::Tchar:
      return mkExp(CharE{U'z'}, typed(t));
    case TagKind::Tfloat:
      return mkExp(FloatE{99.9f}, typed(t));
    case TagKind::Tint:
      return mkExp(IntE{99}, typed(t));
    case TagKind::Tnat:
      return mkExp(NatE{99}, typed(t));
    case TagKind::Tword:
      return mkExp(WordE{99}, typed(t));
    case TagKind::Tstring:
      return mkExp(StringE{"z"}, typed(t));
    default:
      break;
  }
  if (c->args.empty()) orvo::fatal("PANIC: canon_elem applied to type '" + tyText(t) + "' which has no element types");
  switch (c->tag.kind) {
    case TagKind::Tvector:
      return canonVector(t, c->args);
    case TagKind::Ttuple:
      return canonTuple(t, c->args);
    case TagKind::Tdata:
      if (startsWith(c->tag.name, "?tuple")) return canonTuple(t, c->args);
      if (startsWith(c->tag.name, "?list")) return canonList(t, c->args.front());
      if (startsWith(c->tag.name, "?vector")) return canonVector(t, c->args);
      // A list as the program has it: as the generated list it reduces to.
      if (c->tag.name == "list") return canon_elem(TrafosAux::redTy(t));
      noCanonElem(t);
    default:  // time, space, sizes
      noCanonElem(t);
  }
}

}  // namespace Builtins
