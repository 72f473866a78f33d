// The target's I/O description file: which devices it has, the C text that
// stands for each, and the kind of I/O box each makes in either direction.
#pragma once

#include <string>

namespace oam2c {

enum BoxInfoKind {
  boxinfo_none = 0,
  boxinfo_box = 1,
  boxinfo_streamin = 2,
  boxinfo_streamout = 3,
  boxinfo_interrupt = 4,
  boxinfo_clock = 5,
  boxinfo_args = 6,
  boxinfo_envs = 7,
  boxinfo_exit = 8,
  boxinfo_mmapin = 9,
  boxinfo_mmapout = 10
};

struct IoInfo {
  std::string value;
  BoxInfoKind type = boxinfo_none;
};

// Checks that the file can be read, counts its entries, remembers its name.
void loadIO(const std::string& fileName);
// The entry of a device by lookup kind ("stream", "interrupt", "memory"),
// name and direction (false: In, true: Out), read afresh from the file.
BoxInfoKind findIOInfo(const std::string& kind, const std::string& name, bool out, IoInfo& info);
BoxInfoKind parseIOType(const std::string& keyword);

}  // namespace oam2c
