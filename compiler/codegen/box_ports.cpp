/*
 * Expands grouped port declarations into single ports and numbers them from 0, inputs and outputs
 * apart, so that other code can turn a box and port name into a position.
 */
#include "codegen/box_ports.h"

#include "codegen/name_groups.h"

namespace orvo {

using namespace AbsSyn;

namespace {

void numbered(const std::vector<PortGroup>& groups, std::vector<std::pair<std::string, TypeP>>& ports,
              std::unordered_map<std::string, int64_t>& numbers) {
  ports = splitNameGroups(groups);
  // The number is the position in ports, and emplace keeps the first: x, y, x gives x 0 and y 1,
  // though ports holds three.
  for (size_t i = 0; i < ports.size(); ++i) numbers.emplace(ports[i].first, static_cast<int64_t>(i));
}

}  // namespace

BoxPortTable::BoxPortTable(const Decls& decls) {
  for (const DeclP& d : decls)
    if (const auto* b = as<BoxD>(d)) {
      auto [at, fresh] = boxes_.try_emplace(b->name);
      // Going on would replace the first box's port lists but keep its numbers.
      if (!fresh) continue;
      numbered(b->inputs, at->second.inputs, at->second.inputNumber);
      numbered(b->outputs, at->second.outputs, at->second.outputNumber);
    }
}

const BoxPorts* BoxPortTable::find(const std::string& box) const {
  auto it = boxes_.find(box);
  return it == boxes_.end() ? nullptr : &it->second;
}

std::optional<int64_t> portNumber(const std::unordered_map<std::string, int64_t>& numbers, const std::string& port) {
  auto it = numbers.find(port);
  if (it == numbers.end()) return std::nullopt;
  return it->second;
}

}  // namespace orvo
