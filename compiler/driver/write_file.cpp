/*
 * Drives a ReplacementFile through open, write and commit; the first nonzero error number goes to
 * fileError with that step's name.
 */
#include "driver/write_file.h"

#include "driver/read_file.h"
#include "oam2c/replace_file.h"

namespace orvo {

void writeFile(const std::string& name, const std::string& text) {
  oam2c::ReplacementFile file(name);
  if (int err = file.error()) fileError(name, "openFile", err);
  if (int err = file.write(text)) fileError(name, "hPutStr", err);
  if (int err = file.commit()) fileError(name, "hClose", err);
}

}  // namespace orvo
