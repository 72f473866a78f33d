/*
 * Evaluates constant expressions by walking the syntax tree recursively. The entry points at the
 * end wrap a constant table in an Evaluator, whose integer and truth walks call each other:
 * conditions and comparisons cross between the two kinds. Both hand brackets, names and
 * conditionals to one shared helper, which calls back into the walk that asked. The evaluator
 * keeps a stack of the constants being evaluated, which is how cycles are noticed.
 */
#include "macros/constants.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "syntax/first_bindings.h"
#include "printer/show_annot.h"
#include "syntax/fatal.h"

namespace AbsSyn {

namespace {

using orvo::fatal;

enum class IntOp { Add, Mul, Sub, Div, Mod, Pow };
enum class CmpOp { Eq, Lt, Le, Ne, Gt, Ge };

struct IntOpName {
  const char* name;
  IntOp op;
};
// Several spellings share one operation; the entry keeps the spelling, so an error can quote "**"
// or "^" as written.
constexpr IntOpName constIntOps[] = {{"+", IntOp::Add},   {"*", IntOp::Mul},   {"-", IntOp::Sub},
                                     {"/", IntOp::Div},   {"%", IntOp::Mod},   {"^", IntOp::Pow},
                                     {"mod", IntOp::Mod}, {"div", IntOp::Div}, {"**", IntOp::Pow}};
struct CmpOpName {
  const char* name;
  CmpOp op;
};
constexpr CmpOpName constCmpOps[] = {{"==", CmpOp::Eq}, {"<", CmpOp::Lt}, {"<=", CmpOp::Le},
                                     {"!=", CmpOp::Ne}, {">", CmpOp::Gt}, {">=", CmpOp::Ge}};

// The result points into the table itself, so it stays valid after the call; null means the name
// is no operator of that table.
template <class Table>
auto findOp(const Table& table, const std::string& name) -> decltype(&table[0]) {
  for (const auto& entry : table)
    if (name == entry.name) return &entry;
  return nullptr;
}

int64_t wrap(uint64_t v) { return static_cast<int64_t>(v); }

// Squares b once per bit of exp and multiplies in the set bits: for 3 to the 5th, bits 101 give 3
// * 81 = 243. Unsigned arithmetic makes overflow wrap, where signed overflow would be undefined.
// exp must not be negative, as the cast would turn it into a huge count; apply checks this first.
int64_t power(int64_t base, int64_t exp) {
  uint64_t result = 1, b = static_cast<uint64_t>(base);
  for (uint64_t e = static_cast<uint64_t>(exp); e != 0; e >>= 1) {
    if (e & 1) result *= b;
    b *= b;
  }
  return wrap(result);
}

// C++ division truncates toward zero, so an inexact quotient of operands with different signs is
// lowered by one: -7 / 2 gives -3, then -4. The caller rules out a zero divisor and the one
// overflowing pair.
int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// A nonzero result takes the divisor's sign, matching floorDiv: -7 % 2 leaves -1, then 1, and -4 *
// 2 + 1 is -7 again.
int64_t floorMod(int64_t a, int64_t b) {
  int64_t r = a % b;
  return (r != 0 && ((r < 0) != (b < 0))) ? r + b : r;
}

bool compare(CmpOp op, int64_t a, int64_t b) {
  switch (op) {
    case CmpOp::Eq:
      return a == b;
    case CmpOp::Lt:
      return a < b;
    case CmpOp::Le:
      return a <= b;
    case CmpOp::Ne:
      return a != b;
    case CmpOp::Gt:
      return a > b;
    case CmpOp::Ge:
      return a >= b;
  }
  return false;
}

// One evaluation: the constant list and the constants whose definitions are
// being evaluated, innermost last, so that a definition reaching itself
// stops instead of running forever.
class Evaluator {
 public:
  explicit Evaluator(const ConstantTable& constants) : constants_(constants) {}

  int64_t integer(const ExpP& e) {
    if (auto* i = as<IntE>(e)) return i->value;
    if (auto v = either(e, &Evaluator::integer)) return *v;
    auto* ap = as<ApE>(e);
    if (!ap || ap->args.size() != 2) fatal("not a constant Int expression: " + ShowAnnot::ashow(e));
    auto* op = findOp(constIntOps, ap->name);
    if (!op) fatal("(" + ap->name + ") is not a valid constant operator");
    return apply(*op, ap->args[0], ap->args[1]);
  }

  bool truth(const ExpP& e) {
    if (auto* b = as<BoolE>(e)) return b->value;
    if (auto v = either(e, &Evaluator::truth)) return *v;
    auto* ap = as<ApE>(e);
    if (ap && ap->args.size() == 2) {
      const ExpP &l = ap->args[0], &r = ap->args[1];
      // The right operand is skipped once the left decides, so an error in it goes unreported
      // then.
      if (ap->name == "&&") return truth(l) && truth(r);
      if (ap->name == "||") return truth(l) || truth(r);
      if (auto* op = findOp(constCmpOps, ap->name)) {
        // Evaluated in its own statement because C++ leaves the order of call arguments open;
        // errors on the left thus come first.
        int64_t a = integer(l);
        return compare(op->op, a, integer(r));
      }
    }
    fatal("not a constant Boolean expression: " + ShowAnnot::ashow(e));
  }

 private:
  // The forms that both kinds evaluate alike: brackets, constants and
  // conditionals (whose branch not chosen is not evaluated).
  template <class T>
  std::optional<T> either(const ExpP& e, T (Evaluator::*eval)(const ExpP&)) {
    if (auto* b = as<BrackE>(e)) return (this->*eval)(b->inner);
    if (auto* id = as<IdE>(e)) return constant(id->name, eval);
    if (auto* c = as<IfE>(e)) return truth(c->cond) ? (this->*eval)(c->then_) : (this->*eval)(c->else_);
    return std::nullopt;
  }

  // The named constant's definition, evaluated in the kind the use needs.
  template <class T>
  T constant(const std::string& name, T (Evaluator::*eval)(const ExpP&)) {
    // With A defined as B + 1 and B as A, evaluating A finds A still on the stack when B asks for
    // it.
    if (std::find(active_.begin(), active_.end(), name) != active_.end())
      fatal(name + " is defined in terms of itself");
    active_.push_back(name);
    T value = (this->*eval)(definition(name));
    // Popping lets a constant be used again once its value is known, so N + N is no cycle.
    active_.pop_back();
    return value;
  }

  const ExpP& definition(const std::string& name) const {
    if (const ExpP* value = constants_.find(name)) return *value;
    fatal("No such constant: " + name);
  }

  int64_t apply(const IntOpName& op, const ExpP& l, const ExpP& r) {
    switch (op.op) {
      case IntOp::Add:
      case IntOp::Sub:
      case IntOp::Mul: {
        // Unsigned arithmetic wraps around modulo 2^64.
        uint64_t a = static_cast<uint64_t>(integer(l));
        uint64_t b = static_cast<uint64_t>(integer(r));
        return wrap(op.op == IntOp::Add ? a + b : op.op == IntOp::Sub ? a - b : a * b);
      }
      case IntOp::Div:
      case IntOp::Mod: {
        // The divisor comes first, so a zero one is reported before the left operand is evaluated.
        int64_t b = integer(r);
        if (b == 0) fatal("divide by zero");
        int64_t a = integer(l);
        // This quotient would be 2^63, one above the largest value; C++ leaves both / and %
        // undefined for the pair.
        if (a == std::numeric_limits<int64_t>::min() && b == -1) fatal("arithmetic overflow");
        return op.op == IntOp::Div ? floorDiv(a, b) : floorMod(a, b);
      }
      case IntOp::Pow: {
        int64_t b = integer(r);
        // The base is not evaluated at all here, so 0 to the power 0 is 1 too.
        if (b == 0) return 1;
        if (b < 0) fatal("(" + std::string(op.name) + ") applied to a negative exponent");
        return power(integer(l), b);
      }
    }
    return 0;
  }

  // Held by reference: the table must outlive the evaluator.
  const ConstantTable& constants_;
  std::vector<std::string> active_;
};

}  // namespace

ConstantTable constantTable(const Decls& constants, ConstantTable outer) {
  std::vector<std::pair<std::string, ExpP>> values;
  for (const DeclP& d : constants)
    if (auto* c = as<ConstantD>(d)) values.emplace_back(c->name, c->value);
  return withFirstBindings(outer, std::move(values));
}

// A new Evaluator for each call starts with an empty stack of active constants.
int64_t evalConstIntIn(const ConstantTable& constants, const ExpP& e) { return Evaluator(constants).integer(e); }
bool evalConstBoolIn(const ConstantTable& constants, const ExpP& e) { return Evaluator(constants).truth(e); }
int64_t evalConstInt(const Decls& constants, const ExpP& e) { return evalConstIntIn(constantTable(constants), e); }
bool evalConstBool(const Decls& constants, const ExpP& e) { return evalConstBoolIn(constantTable(constants), e); }

}  // namespace AbsSyn
