#include "typing/sequence_results.h"

#include "syntax/fatal.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "typing/type_of.h"
#include "typing/unify.h"

namespace Typing {

using namespace AbsSyn;
using TypeDefs::TypeP;

namespace {

// The element type of a vector, list or string type, or none.
std::optional<TypeP> elementOf(const TypeP& t) {
  if (TypeDefs::isVectorTy(t) || TypeDefs::isListTy(t)) return TypeDefs::baseTy(t);
  const TypeDefs::Tcon* c = TypeDefs::asTcon(t);
  if (c && c->tag.kind == TypeDefs::TagKind::Tstring) return TypeDefs::charTy();
  return std::nullopt;
}

void settleIndexing(TcM& m, const Exps& args, const TypeP& r, const std::string& at) {
  const TypeP indexed = applyCurrentSubst(m, typeOf(args.front()));
  if (std::optional<TypeP> element = elementOf(indexed)) return unify(m, r, *element);
  // A type still open may become a sequence later; any other has no elements.
  if (TypeDefs::asTvar(indexed)) return;
  orvo::fatal("tc (roundabout " + at + "): '@' indexes a vector, a list or a string, not " + TypeDefs::tyText(indexed));
}

// vecdef and vecmake of a literal count make a vector of that many elements.
void settleCount(TcM& m, const Exps& args, const TypeP& r) {
  const IntE* count = as<IntE>(args.front());
  if (!count || count->value < 0) return;
  unify(m, r, TypeDefs::mkSizedVectorTy(count->value, tcFreshTvar(m)));
}

}  // namespace

void settleSequenceResult(TcM& m, const ApE& ap, const Exps& args, const TypeP& r, const std::string& at) {
  if (args.empty()) return;
  if (ap.name == "@") settleIndexing(m, args, r, at);
  if (ap.name == "vecdef" || ap.name == "vecmake") settleCount(m, args, r);
}

}  // namespace Typing
