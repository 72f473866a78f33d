#include "codegen/label_check.h"

#include <unordered_set>

#include "syntax/fatal.h"

namespace orvo {

void checkUniqueLabels(const AMInstrs& code) {
  std::unordered_set<std::string> seen;
  for (const AMInstr& i : code)
    if (i.op() == Op::Label && !seen.insert(i.get<OperandKind::Text>(0)).second)
      fatal("duplicate label in the generated code: " + i.get<OperandKind::Text>(0));
}

}  // namespace orvo
