/*
 * Builds, reads and prints operands whose names have become numbers. Several alternatives of the
 * operand variant are the same integer type, so an operand's kind survives only as the variant's
 * index: building must select by index, while reading can go by type alone.
 */
#include "backend/linked_instr.h"

#include <optional>
#include <type_traits>

#include "backend/oam_text.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"

namespace orvo {

namespace {

std::string numbersText(const std::vector<int64_t>& ns) {
  std::vector<std::string> items;
  for (int64_t n : ns) items.push_back(std::to_string(n));
  return showList(items);
}

template <size_t... I>
LinkedInstr::Operand numberAt(size_t k, int64_t n, std::index_sequence<I...>) {
  std::optional<LinkedInstr::Operand> out;
  auto put = [&]<size_t J>(std::integral_constant<size_t, J>) {
    if constexpr (std::is_same_v<std::variant_alternative_t<J, LinkedInstr::Operand>, int64_t>) {
      if (k == J) out.emplace(std::in_place_index<J>, n);
    }
  };
  (put(std::integral_constant<size_t, I>{}), ...);
  if (!out) fatal("PANIC: no number operand of kind " + std::to_string(k));
  return *out;
}

}  // namespace

LinkedInstr::Operand linkedNumber(OperandKind k, int64_t n) {
  return numberAt(static_cast<size_t>(k), n, std::make_index_sequence<operandKindCount>{});
}

int64_t numberOf(const LinkedInstr::Operand& v) {
  return std::visit(
      [](const auto& x) -> int64_t {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, int64_t>) return x;
        else fatal("PANIC: operand is not a number");
      },
      v);
}

std::string showLinkedInstr(const LinkedInstr& instr) {
  // One printer per generic kind, in enum order from CodeName to DoubleConst; the fifth, for label
  // lists, takes a vector.
  static const OperandTexts<int64_t, int64_t, int64_t, int64_t, std::vector<int64_t>, int64_t, int64_t> texts{
      showIntArg, showIntArg, showIntArg, showIntArg, numbersText, showIntArg, showIntArg};
  return showAMInstr(texts, instr);
}

}  // namespace orvo
