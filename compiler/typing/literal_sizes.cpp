#include "typing/literal_sizes.h"

#include "syntax/literal_size.h"
#include "typing/unify.h"

namespace Typing {

using namespace TypeDefs;

TypeP literalTypeOf(TcM& m, TagKind kind, int64_t bits) {
  TName size = literalSizeName(bits, m.literalSizeCount++);
  m.literalSizes.push_back(size);
  return mkTcon(kind, {mkTvar(std::move(size))});
}

void settleLiteralSizes(TcM& m) {
  for (const TName& v : m.literalSizes) {
    const TypeP now = applyCurrentSubst(m, mkTvar(v));
    if (const Tvar* open = asTvar(now))
      if (std::optional<int64_t> bits = literalSizeBits(open->name)) unify(m, now, mkTcon(mkTsize(*bits)));
  }
  m.literalSizes.clear();
}

}  // namespace Typing
