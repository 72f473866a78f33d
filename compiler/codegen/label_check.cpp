/*
 * Walks the code once, collecting label names in a set and stopping at the first that is already
 * there.
 */
#include "codegen/label_check.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "syntax/fatal.h"

namespace orvo {

void checkUniqueLabels(const AMInstrs& code, const AMInstrs& block) {
  std::unordered_set<std::string_view> seen;  // views of the code's labels
  seen.reserve(static_cast<size_t>(std::count_if(code.begin(), code.end(), [](const AMInstr& i) { return i.op() == Op::Label; })));
  auto check = [&](const AMInstr& i) {
    if (i.op() == Op::Label && !seen.insert(i.get<OperandKind::Text>(0)).second)
      fatal("duplicate label in the generated code: " + i.get<OperandKind::Text>(0));
  };
  for (size_t i = 0; i < code.size();) {
    // An empty block would equal every position without advancing i, hence the first test; the
    // size test keeps std::equal from reading past the end of code.
    if (!block.empty() && code.size() - i >= block.size() && std::equal(block.begin(), block.end(), code.begin() + i)) {
      i += block.size();
      continue;
    }
    check(code[i++]);
  }
  for (const AMInstr& i : block) check(i);
}

}  // namespace orvo
