/*
 * One helper wraps the size as the only argument of the base type's tag, so sizedWordType(8) is
 * Tword with the argument Tsize 8.
 */
#include "typing/sized_types.h"

namespace Typing {

using namespace TypeDefs;

namespace {
TypeP sized(TagKind k, int64_t n) { return mkTcon(k, {mkTcon(mkTsize(n))}); }
}  // namespace

TypeP sizedWordType(int64_t n) { return sized(TagKind::Tword, n); }
TypeP sizedNatType(int64_t n) { return sized(TagKind::Tnat, n); }
TypeP sizedIntType(int64_t n) { return sized(TagKind::Tint, n); }
TypeP sizedFloatType(int64_t n) { return sized(TagKind::Tfloat, n); }
TypeP sizedStringType(int64_t n) { return sized(TagKind::Tstring, n); }

}  // namespace Typing
