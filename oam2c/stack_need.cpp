#include "oam2c/stack_need.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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
    case OP_WRAP: return moves(1, 1);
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

// Where the stack stands at a point, in cells above the start of the check
// that covers it; the frame and the rules' reset point when known. A
// segment of -1 is a point whose depth cannot be told.
struct Depth {
  int segment = -1;
  int64_t sp = 0;
  std::optional<int64_t> fp, rp;
};

bool sameFrame(const Depth& a, const Depth& b) { return a.segment == b.segment && a.fp == b.fp && a.rp == b.rp; }

// Both ways into a label: the deeper of two points of one check, else none
// that can be told.
Depth merge(const Depth& a, const Depth& b) {
  if (a.segment < 0 || !sameFrame(a, b)) return {};
  Depth d = a;
  d.sp = std::max(a.sp, b.sp);
  return d;
}

// One walk over the code with the labels that start a check of their own.
class DepthWalk {
 public:
  explicit DepthWalk(const std::unordered_set<std::string>& fresh) : fresh_(fresh) {}

  void run(const InstrList& list);

  StackNeeds needs() const {
    StackNeeds out;
    for (const auto& [start, peak] : segments_)
      if (peak > 0) out[start] = peak;
    return out;
  }
  // Labels that a later jump reaches deeper or from elsewhere than they
  // were taken, and all labels reached from below.
  const std::unordered_set<std::string>& missed() const { return missed_; }
  const std::unordered_set<std::string>& reachedFromBelow() const { return below_; }

 private:
  std::optional<Depth> here_;  // none: no way in but by a label
  bool open_ = false;          // a new check starts at the next instruction
  std::vector<std::pair<const Instr*, int64_t>> segments_;
  std::unordered_map<std::string, Depth> pending_, taken_;
  std::unordered_set<std::string> missed_, below_;
  const std::unordered_set<std::string>& fresh_;
  const BoxInfo* box_ = nullptr;
  const FuncInfo* func_ = nullptr;
  std::unordered_map<const FuncInfo*, int> rule_;  // the rule each function is at
  Opcode previous_ = OP_UNKNOWN;

  void restart() {
    here_.reset();
    open_ = true;
  }
  void jump(const std::string& label, const Depth& d);
  void enter(const std::string& label, bool own);
  void nextRule();
  void step(const Instr& in);
  void rise(int64_t cells) {
    auto& peak = segments_[here_->segment].second;
    peak = std::max(peak, here_->sp + cells);
  }
};

void DepthWalk::jump(const std::string& label, const Depth& d) {
  if (auto t = taken_.find(label); t != taken_.end()) {
    below_.insert(label);
    const Depth& at = t->second;
    if (at.segment >= 0 && !(sameFrame(at, d) && d.sp <= at.sp)) missed_.insert(label);
    return;
  }
  auto [p, added] = pending_.try_emplace(label, d);
  if (!added) p->second = merge(p->second, d);
}

// A label is taken at the depths of the jumps to it and of the code before
// it; an entry of the scheduler, a caller or a handler, or a label taken
// where no single depth is known, starts a check of its own.
void DepthWalk::enter(const std::string& label, bool own) {
  std::optional<Depth> d = open_ ? Depth{} : here_;
  if (auto p = pending_.find(label); p != pending_.end()) d = d ? merge(*d, p->second) : p->second;
  if (own || fresh_.count(label) || !d || d->segment < 0) {
    taken_[label] = Depth{};
    restart();
    return;
  }
  taken_[label] = *d;
  here_ = d;
  open_ = false;
}

// A failed match goes on with the next rule (a fair box's rules are all
// reached from its entry).
void DepthWalk::nextRule() {
  if (!func_) return;
  if (func_->type == funcinfo_boxRule && box_ && box_->fair) {
    jump("#fair " + *func_->name, *here_);
  } else if (int next = rule_[func_] + 1; next < func_->size) {
    jump(*func_->name + "_" + std::to_string(next), *here_);
  }
}

void DepthWalk::step(const Instr& in) {
  if (open_ || !here_) {
    segments_.emplace_back(&in, 0);
    here_ = Depth{static_cast<int>(segments_.size()) - 1, 0, std::nullopt, std::nullopt};
    open_ = false;
  }
  Depth& d = *here_;
  switch (in.type) {
    case OP_GOTO:
      jump(textAt(in, 0), d);
      here_.reset();
      return;
    case OP_IF:
      d.sp -= 1;
      jump(textAt(in, 0), d);
      return;
    case OP_MATCHINT: case OP_MATCHFLOAT: case OP_MATCHCHAR: case OP_MATCHBOOL: case OP_MATCHSTRING:
    case OP_MATCHCONSTANTSTRING: case OP_MATCHCON: case OP_MATCHEXN:
      nextRule();
      return;
    case OP_AVAILSET:
      if (!in.args.empty()) nextRule();
      return;
    case OP_MATCHRULE: case OP_MATCHEDRULE:
      // The stack is reset to the frame the rules share.
      if (in.type == OP_MATCHEDRULE && func_) ++rule_[func_];
      if (!d.rp) return restart();
      d.sp = *d.rp;
      return;
    case OP_CREATEFRAME:
      rise(1 + valueAt(in, 0));
      d.fp = d.sp + 1;
      d.sp = *d.fp + valueAt(in, 0);
      d.rp = d.sp;
      return;
    case OP_STARTMATCHES: {
      if (!func_) return restart();
      const std::string entry = "#fair " + *func_->name;
      enter(entry, false);
      if (here_)
        for (int i = 0; i < func_->size; ++i) jump(*func_->name + "_" + std::to_string(i), *here_);
      here_.reset();
      return;
    }
    case OP_TAILCALL: {
      Depth to;
      if (countAt(in, 2) == 0 && d.fp) {
        to = d;
        to.sp = *d.fp + valueAt(in, 3);
        to.rp = to.sp;
      }
      jump(textAt(in, 0), to);
      here_.reset();
      return;
    }
    case OP_RETURN: case OP_RAISE: case OP_CHECKOUTPUTS: case OP_SCHEDULE:
      here_.reset();
      return;
    default: break;
  }
  Effect e = effectOf(in, previous_, box_);
  rise(e.rise);
  d.sp += e.net;
  // After a call the callee has run: its return starts a new check.
  if (e.ends) restart();
}

void DepthWalk::run(const InstrList& list) {
  open_ = true;
  for (const Instr& in : list) {
    if (in.type == OP_LABEL) {
      const std::string& label = textAt(in, 0);
      if (label == "_consts_init" || label == "M_consts_init") return;
      const FuncInfo* f = findFuncInfo(label);
      if (f) {
        func_ = f;
        if (f->type == funcinfo_boxRule) box_ = findBox(label);
      } else if (size_t u = label.rfind('_'); u != std::string::npos) {
        func_ = findFuncInfo(label.substr(0, u));
      }
      enter(label, f != nullptr);
      continue;
    }
    if (isPsuedo(in.type)) continue;
    step(in);
    previous_ = in.type;
  }
}

// Labels that instructions other than jumps name (a time bound's handler,
// a device's code) are reached by the runtime; a function's or a box's
// rules are reached from its entry.
std::unordered_set<std::string> namedLabels(const InstrList& list) {
  std::unordered_set<std::string> named;
  for (const Instr& in : list) {
    if (in.type == OP_LABEL || in.type == OP_GOTO || in.type == OP_IF || in.type == OP_TAILCALL ||
        in.type == OP_FUNCTION || in.type == OP_RULE)
      continue;
    for (size_t i = 0; i < in.args.size(); ++i)
      if (in.args[i].type == ARG_STRING && isLabelOperand(in.type, static_cast<int>(i) + 1)) named.insert(*in.args[i].str);
  }
  return named;
}

}  // namespace

// Jumps back to a label are known only once the walk has passed it: a walk
// that finds a label reached otherwise than it was taken is done again with
// that label starting a check of its own, and after a few such rounds every
// label reached from below does.
StackNeeds stackNeeds(const InstrList& list) {
  std::unordered_set<std::string> fresh = namedLabels(list);
  for (int round = 0;; ++round) {
    DepthWalk walk(fresh);
    walk.run(list);
    if (walk.missed().empty()) return walk.needs();
    const auto& add = round < 2 ? walk.missed() : walk.reachedFromBelow();
    fresh.insert(add.begin(), add.end());
  }
}

}  // namespace oam2c
