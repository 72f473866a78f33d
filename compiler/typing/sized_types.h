// Sized base types: the tag with the one argument Tcon (Tsize n) [].
#pragma once

#include <cstdint>

#include "syntax/typedefs.h"

namespace Typing {

TypeDefs::TypeP sizedWordType(int64_t n);
TypeDefs::TypeP sizedNatType(int64_t n);
TypeDefs::TypeP sizedIntType(int64_t n);
TypeDefs::TypeP sizedFloatType(int64_t n);
TypeDefs::TypeP sizedStringType(int64_t n);

}  // namespace Typing
