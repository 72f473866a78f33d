#include "oam2c/stack_need.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "oam2c/boxes.h"
#include "oam2c/functions.h"
#include "oam2c/log.h"
#include "oam2c/operands.h"

namespace oam2c {

namespace {

// What one instruction does to the stack: the cells it rises above its
// start and the cells it leaves; ends when the run stops after it.
struct Effect {
  int64_t rise = 0, net = 0;
  bool ends = false;
};

Effect moves(int64_t pops, int64_t pushes) { return {std::max<int64_t>(0, pushes - pops), pushes - pops, false}; }
const Effect stops{0, 0, true};

// Primitives replace their operands by their result; those not named here
// stop the run (the vector loops call closures, update and the like leave
// what the runtime decides).
std::optional<int64_t> primOperands(const std::string& prim) {
  static const std::unordered_map<std::string, int64_t> operands = [] {
    std::unordered_map<std::string, int64_t> m;
    for (const char* p : {"+", "-", "*", "**", "min", "max", "div", "mod", "%", "lshl", "ashl", "lshr", "ashr", "rotl",
                          "rotr", "bittest", "bitset", "bitclr", "bitxor", "^", "^&", "^|", "atan2", "/", "&&", "||",
                          "<", ">", ">=", "<=", "==", "!=", "++", "@", "unsafeAssignment"})
      m[p] = 2;
    for (const char* p : {"--", "~", "sin", "cos", "tan", "asin", "acos", "atan", "sqrt", "exp", "log10", "sinh",
                          "cosh", "tanh", "ln", "not", "toInt", "toFloat", "toChar", "show", "length", "toList",
                          "toVect"})
      m[p] = 1;
    return m;
  }();
  auto it = operands.find(prim);
  if (it == operands.end()) return std::nullopt;
  return it->second;
}

// The operands as the translation reads them.
int64_t countAt(const Instr& in, size_t pos) { return intAt(in, pos, 0, INT32_MAX, "count"); }
int64_t valueAt(const Instr& in, size_t pos) { return intAt(in, pos, INT32_MIN, INT32_MAX, "operand"); }

int64_t constructorFields(const Instr& in) {
  if (!settings.unboxed) return countAt(in, 1);
  const UnionC* c = findUnionC(textAt(in, 0));
  return c && c->type && !isEnumUnionC(c) ? static_cast<int64_t>(c->type->sub.size()) : 0;
}

Effect effectOf(const Instr& in, Opcode previous, const BoxInfo* box) {
  switch (in.type) {
    case OP_MKINT: case OP_MKFLOAT: case OP_MKSTRING: case OP_MKCHAR: case OP_MKBOOL: case OP_MKNONE:
    case OP_GETCONSTANT: case OP_PUSHVAR: case OP_PUSHVARF: case OP_COPY: case OP_COPYARG:
      return moves(0, 1);
    case OP_MKTUPLE: case OP_MKVECTOR: return moves(countAt(in, 0), 1);
    case OP_MKCON: return moves(constructorFields(in), 1);
    case OP_MKFUN: return moves(countAt(in, 2), 1);
    case OP_PUSH: return moves(0, valueAt(in, 0));
    case OP_POP: return moves(valueAt(in, 0), 0);
    case OP_MAKEVAR: case OP_WRITE: return moves(1, 0);
    case OP_SLIDE:
      if (previous == OP_AP) return stops;
      return moves(valueAt(in, 0) + 1, 1);
    case OP_CREATEFRAME: return moves(0, 1 + valueAt(in, 0));
    case OP_UNPACK:
      if (!settings.unboxed && in.args.empty()) return stops;
      return moves(1, countAt(in, 0));
    case OP_COPYALLINPUTS: return moves(0, box ? static_cast<int64_t>(box->inputs.size()) : 0);
    case OP_CALLPRIM:
      if (auto n = primOperands(textAt(in, 0))) return moves(*n, 1);
      if (textAt(in, 0) == "write") return moves(1, 0);
      return stops;
    case OP_NOOP: case OP_STARTPROFILE: case OP_ENDPROFILE: case OP_STARTVERIFY: case OP_ENDVERIFY:
    case OP_STARTTIME: case OP_ENDTIME: case OP_MATCHNONE: case OP_MATCHANY: case OP_MATCHVAR: case OP_MATCHASVAR:
    case OP_MATCHTUPLE: case OP_MATCHVECTOR: case OP_CONSUMESET:
      return moves(0, 0);
    default:
      // Calls (their pushes count in the run, the return starts a new one),
      // branches, jumps, resets of the stack and changes of its bounds.
      if (in.type == OP_CALL || in.type == OP_CALLF) return {3, 3, true};
      return stops;
  }
}

}  // namespace

StackNeeds stackNeeds(const InstrList& list) {
  StackNeeds needs;
  const Instr* start = nullptr;  // the first push of the open run
  int64_t depth = 0, peak = 0;
  const BoxInfo* box = nullptr;
  Opcode previous = OP_UNKNOWN;
  auto close = [&] {
    if (start) needs[start] = peak;
    start = nullptr;
  };
  for (const Instr& in : list) {
    if (in.type == OP_LABEL) {
      close();
      const std::string& label = textAt(in, 0);
      if (const FuncInfo* f = findFuncInfo(label); f && f->type == funcinfo_boxRule) box = findBox(label);
      continue;
    }
    if (isPsuedo(in.type)) continue;
    Effect e = effectOf(in, previous, box);
    previous = in.type;
    if (!start && e.rise > 0) {
      start = &in;
      depth = peak = 0;
    }
    if (start) {
      peak = std::max(peak, depth + e.rise);
      depth += e.net;
    }
    if (e.ends) close();
  }
  close();
  return needs;
}

}  // namespace oam2c
