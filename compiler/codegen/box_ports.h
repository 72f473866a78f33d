// The declared ports of the program's boxes, looked up by box name (the
// first box of a name wins) and by port name (the first port of a name).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "syntax/absyn.h"

namespace orvo {

struct BoxPorts {
  std::vector<std::pair<std::string, AbsSyn::TypeP>> inputs, outputs;  // single ports in order
  std::unordered_map<std::string, int64_t> inputNumber, outputNumber;
};

class BoxPortTable {
 public:
  explicit BoxPortTable(const AbsSyn::Decls& decls);
  const BoxPorts* find(const std::string& box) const;

 private:
  std::unordered_map<std::string, BoxPorts> boxes_;
};

// The number of port in the table, or none.
std::optional<int64_t> portNumber(const std::unordered_map<std::string, int64_t>& numbers, const std::string& port);

}  // namespace orvo
