// The Unicode letter-case class that name tests need: upper-case and
// title-case letters (general categories Lu and Lt).
#pragma once

namespace orvo {

bool isUpperOrTitle(char32_t c);

}  // namespace orvo
