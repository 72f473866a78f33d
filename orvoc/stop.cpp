/*
 * Reads errno first, before building the Stop could change it.
 */
#include "orvoc/stop.h"

#include <cerrno>

namespace orvoc {

void stopWithErrno(const std::string& text) {
  int err = errno;
  throw Stop(text, err != 0 ? err : 1);
}

}  // namespace orvoc
