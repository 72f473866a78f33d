/*
 * Walks two types in step and stops where two vectors have fixed sizes that differ, a difference
 * unify lets pass. unifySizedList makes this check on each neighbouring pair before unifying it.
 */
#include "typing/vector_sizes.h"

#include "syntax/fatal.h"
#include "syntax/type_ops.h"
#include "typing/unify.h"

namespace Typing {

using TypeDefs::TagKind;
using TypeDefs::TypeP;

namespace {

// The fixed size of a vector type t (its Tcon c), or -1.
int64_t fixedSize(const TypeP& t, const TypeDefs::Tcon& c) {
  // -1 covers both a non-vector and a size not fixed, hence the >= 0 tests in the caller: 3
  // against 4 is refused, 3 against -1 passes.
  return c.tag.kind == TagKind::Tvector ? TypeDefs::get_size(t).value_or(-1) : -1;
}

}  // namespace

void refuseVectorSizeMismatch(const TypeP& value, const TypeP& declared, const std::string& at) {
  const TypeDefs::Tarrow* fa = TypeDefs::asTarrow(value);
  const TypeDefs::Tarrow* fb = TypeDefs::asTarrow(declared);
  if (fa && fb) {
    refuseVectorSizeMismatch(fa->domain, fb->domain, at);
    return refuseVectorSizeMismatch(fa->range, fb->range, at);
  }
  const TypeDefs::Tcon* a = TypeDefs::asTcon(value);
  const TypeDefs::Tcon* b = TypeDefs::asTcon(declared);
  // Variables and differing shapes end the walk without a message; reporting a type mismatch is
  // left to unify.
  if (!a || !b || !(a->tag == b->tag) || a->args.size() != b->args.size()) return;
  const int64_t has = fixedSize(value, *a), says = fixedSize(declared, *b);
  if (has >= 0 && says >= 0 && has != says)
    orvo::fatal("tc (roundabout " + at + "): a vector of " + std::to_string(has) +
                " elements where a vector of " + std::to_string(says) + " is expected");
  for (size_t i = 0; i < a->args.size(); ++i) refuseVectorSizeMismatch(a->args[i], b->args[i], at);
}

void unifySizedList(TcM& m, const std::vector<TypeP>& types) {
  for (size_t i = 0; i + 1 < types.size(); ++i) {
    // Resolved anew for each pair, since unifying an earlier pair may have bound a size.
    refuseVectorSizeMismatch(applyCurrentSubst(m, types[i]), applyCurrentSubst(m, types[i + 1]));
    unify(m, types[i], types[i + 1]);
  }
}

}  // namespace Typing
