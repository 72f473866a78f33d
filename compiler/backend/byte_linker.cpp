/*
 * Turns instructions that refer to things by name into one byte-code file that refers to them by
 * number. The constructor collects the tables from the whole list; link then separates the code
 * from the declarations, lays the code out to learn the label offsets, translates both and writes
 * everything in the order the decoder reads. translate resolves each operand through operand and
 * codeName, which pick the table by operand kind and instruction. The tables must be complete
 * before anything is translated, and the layout must be done before the final translation.
 */
#include "backend/byte_linker.h"

#include <cmath>
#include <map>
#include <optional>
#include <type_traits>

#include "backend/builtin_costs.h"
#include "backend/byte_encoder.h"
#include "backend/byte_items.h"
#include "backend/oam_text.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"

namespace orvo {

namespace {

// The number a Box without handler holds in place of the handler's offset.
constexpr int64_t noHandler = 4294967295;

[[noreturn]] void cannotFind(const std::string& key) { fatal("can't find '" + key + "'"); }

// Keys numbered by position; a look-up finds the first occurrence.
struct NameTable {
  std::vector<std::string> keys;
  std::map<std::string, int64_t> first;

  // Adds a key; unless repeats are kept, a key already present is skipped.
  void add(const std::string& key, bool keepRepeats = false) {
    // The number is the key's position before the push. emplace leaves an earlier entry alone, so
    // a kept repeat takes up a position but is never found: "exp" is at 35 and 111 in the
    // builtins, and find gives 35.
    if (first.emplace(key, static_cast<int64_t>(keys.size())).second || keepRepeats) keys.push_back(key);
  }
  int64_t find(const std::string& key) const {
    auto it = first.find(key);
    if (it == first.end()) cannotFind(showString(key));
    return it->second;
  }
};

// Floats compare as IEEE numbers: 0.0 and -0.0 share one entry, and a NaN,
// equal to nothing, gets an entry of its own each time and is never found.
struct FloatTable {
  std::vector<float> keys;
  std::map<float, int64_t> first;

  void add(float f) {
    // NaN is tested first and so never reaches the map, whose ordering it would break.
    if (std::isnan(f) || first.emplace(f, static_cast<int64_t>(keys.size())).second) keys.push_back(f);
  }
  int64_t find(float f) const {
    auto it = std::isnan(f) ? first.end() : first.find(f);
    if (it == first.end()) cannotFind(showFloat(f));
    return it->second;
  }
};

// The operand kinds whose types the two forms share.
constexpr size_t fixedKindCount = 7;

template <size_t... I>
LinkedInstr::Operand copyFixed(const AMInstr::Operand& v, std::index_sequence<I...>) {
  // The fold tries every index, and only the one that v holds fills out. v must be of a fixed
  // kind, or out stays empty and may not be dereferenced.
  std::optional<LinkedInstr::Operand> out;
  ((v.index() == I ? (void)out.emplace(std::in_place_index<I>, std::get<I>(v)) : void()), ...);
  return *out;
}

// These instructions go into the declarations section and take no room in the code, so they do not
// shift label offsets.
bool isDeclaration(Op op) {
  switch (op) {
    case Op::Box: case Op::Stream: case Op::Port: case Op::Operation: case Op::Interrupt:
    case Op::Wire: case Op::Rule: case Op::Function: case Op::Require: return true;
    default: return false;
  }
}

// MMap is a device but not a declaration: its names are collected like those of a stream, yet it
// stays in the code.
bool isDevice(Op op) { return op == Op::Stream || op == Op::Port || op == Op::Interrupt || op == Op::MMap; }

// The text an operand holds, of any kind that holds one.
const std::string& textOf(const AMInstr::Operand& v) {
  return std::visit(
      [](const auto& x) -> const std::string& {
        // Several operand kinds hold a std::string, so the choice goes by type and not by index.
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) return x;
        else fatal("PANIC: operand is not a text");
      },
      v);
}

const std::string& textAt(const AMInstr& i, size_t k) { return textOf(i.operands()[k]); }

class Linker {
 public:
  explicit Linker(const AMInstrs& instrs) {
    // Repeats are kept so that the numbers match the positions in builtincosts.
    for (const std::string& b : builtincosts()) builtins_.add(b, true);
    for (const AMInstr& i : instrs) {
      // This pass runs on its own, so boxes and devices get the lowest string numbers even when a
      // string constant comes earlier in the list.
      if (i.op() == Op::Box || isDevice(i.op())) strings_.add(textAt(i, 0));
    }
    for (const AMInstr& i : instrs) collect(i);
  }

  std::string link(const AMInstrs& instrs) {
    AMInstrs code;
    LinkedInstrs decls;
    for (const AMInstr& i : instrs) {
      if (!isDeclaration(i.op())) code.push_back(i);
    }
    // Has to come before both translations, since declarations can refer to code offsets too, as a
    // Box does with its handler.
    layout(code);
    LinkedInstrs linkedCode;
    for (const AMInstr& i : code) {
      // A label now exists only as an offset and leaves no bytes behind.
      if (i.op() != Op::Label) linkedCode.push_back(translate(i));
    }
    for (const AMInstr& i : instrs) {
      if (isDeclaration(i.op())) decls.push_back(translate(i));
    }
    std::vector<std::string> floatTexts;
    for (float f : floats_.keys) floatTexts.push_back(showFloat(f));
    // The table of doubles is written empty, but its count must be there because the decoder
    // expects three tables.
    return encodestrs(strings_.keys) + encodestrs(floatTexts) + encodestrs({}) + bytecodeconv(decls) +
           bytecodeconv(linkedCode);
  }

 private:
  // Every table but the labels', from the whole list.
  void collect(const AMInstr& i) {
    switch (i.op()) {
      case Op::MkString: case Op::MatchString: case Op::CallExtern: case Op::Union: strings_.add(textAt(i, 0)); break;
      case Op::UnionC:
        strings_.add(textAt(i, 0));
        strings_.add(textAt(i, 1));
        break;
      case Op::MkFloat: case Op::MatchFloat: floats_.add(std::get<float>(i.operands()[0])); break;
      case Op::MkCon: case Op::MatchCon: ctors_.add(textAt(i, 0)); break;
      case Op::Raise: case Op::MatchExn: case Op::DoneWithinSpace: exns_.add(textAt(i, 0)); break;
      case Op::WithinSpace: exns_.add(textAt(i, 2)); break;
      // Only definitions enter this table, so a Call to a function that is not defined stops in
      // find. Repeats are kept, so a number is the position among the Function declarations.
      case Op::Function: functions_.add(textAt(i, 0), true); break;
      default: if (isDevice(i.op())) strings_.add(textAt(i, 3));
    }
  }

  // Labels take no room: each gets the offset of the next instruction.
  void layout(const AMInstrs& code) {
    int64_t offset = 0;
    for (const AMInstr& i : code) {
      // A label, an instruction of 5 bytes and a second label give the offsets 0 and 5. A repeated
      // label keeps its first offset.
      if (i.op() == Op::Label) labels_.emplace(textAt(i, 0), offset);
      else offset += static_cast<int64_t>(bytecodeconst(translate(i)).size());
    }
    laidOut_ = true;
  }

  int64_t label(const std::string& name) const {
    // Applies while layout is measuring: a label further on has no offset yet, and 0 serves as
    // well because encodeint writes four bytes for any value.
    if (!laidOut_) return 0;
    auto it = labels_.find(name);
    if (it == labels_.end()) cannotFind(showString(name));
    return it->second;
  }

  int64_t codeName(Op op, size_t k, const std::string& name) const {
    // The instruction decides what a code name means: a function's position, a builtin's position,
    // a string's number or, for the rest, a code offset.
    switch (op) {
      case Op::MkFun: case Op::Call: case Op::CallF: return functions_.find(name);
      case Op::CallPrim: return builtins_.find(name);
      case Op::CallExtern: return strings_.find(name);
      default: break;
    }
    // Operand 8 of a Box is its handler. A name without a label is accepted here and becomes
    // noHandler, where label would stop.
    if (op == Op::Box && k == 8) {
      auto it = labels_.find(name);
      return it == labels_.end() ? noHandler : it->second;
    }
    return label(name);
  }

  std::vector<int64_t> definedLabels(const Labels& ls) const {
    std::vector<int64_t> out;
    for (const std::string& l : ls.labels) {
      // Names without a label are dropped without a message, so the result can be shorter than the
      // list.
      auto it = labels_.find(l);
      if (it != labels_.end()) out.push_back(it->second);
    }
    return out;
  }

  LinkedInstr::Operand operand(Op op, size_t k, const AMInstr::Operand& v) const {
    const auto kind = static_cast<OperandKind>(v.index());
    // The variant index is the operand kind, and the kinds below fixedKindCount need no look-up.
    if (v.index() < fixedKindCount) return copyFixed(v, std::make_index_sequence<fixedKindCount>{});
    switch (kind) {
      case OperandKind::LabelList:
        return LinkedInstr::Operand(std::in_place_index<static_cast<size_t>(OperandKind::LabelList)>,
                                    definedLabels(std::get<Labels>(v)));
      case OperandKind::FloatConst: return linkedNumber(kind, floats_.find(std::get<float>(v)));
      default: break;
    }
    const std::string& name = textOf(v);
    // A constructor name means a constructor in MkCon and MatchCon but an exception in other
    // instructions, and the two are numbered separately.
    int64_t n = 0;
    if (kind == OperandKind::CodeName) n = codeName(op, k, name);
    else if (kind == OperandKind::CtorName) n = op == Op::MkCon || op == Op::MatchCon ? ctors_.find(name) : exns_.find(name);
    else n = strings_.find(name);
    return linkedNumber(kind, n);
  }

  // Runs twice for a code instruction that is not a label: in layout for its size and in link for
  // its final form. It changes no table, so the numbers from the tables agree both times.
  LinkedInstr translate(const AMInstr& i) const {
    if (i.op() == Op::MatchFloat64) fatal("no translation for " + showAMInstr(i));
    std::vector<LinkedInstr::Operand> ops;
    for (size_t k = 0; k < i.operands().size(); ++k) ops.push_back(operand(i.op(), k, i.operands()[k]));
    return LinkedInstr::fromOperands(i.op(), std::move(ops));
  }

  NameTable strings_, ctors_, exns_, functions_, builtins_;
  FloatTable floats_;
  std::map<std::string, int64_t> labels_;
  bool laidOut_ = false;
};

}  // namespace

// Both steps get the same list, because link can resolve only names that the constructor has
// collected.
std::string linkAMCode(const AMInstrs& instrs) { return Linker(instrs).link(instrs); }

}  // namespace orvo
