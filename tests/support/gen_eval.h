// A small evaluator of generated declarations, for tests: it runs the
// functions that builtin generation makes on integers, truth values,
// constructor values and native functions, and logs every call that the
// generated code makes of a generated function.
//
// It knows GLetE (bindings in order), IfE, CaseE (alternatives in order;
// none matching ends the run with "no alternative"), IdE, IntE, BoolE,
// ConstrE, and ApE and ApETC of the operators "+", "-", "==", "<", ">=",
// "<=", "&&", of a native function bound to a name, and of the generated
// functions by name. Patterns are IdE, ConstrE, IntE and BoolE. Anything
// else is a fault of the test and throws std::logic_error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/env.h"

namespace geneval {

struct Value;
using Values = std::vector<Value>;
using Native = std::function<Value(const Values&)>;

struct ConValue {
  std::string name;
  std::vector<Value> args;
};

struct Value {
  std::variant<int64_t, bool, std::shared_ptr<const ConValue>, std::shared_ptr<const Native>> v;
  // Structural; native functions are equal only to themselves.
  bool operator==(const Value& o) const;
};

Value intV(int64_t n);
Value boolV(bool b);
Value conV(std::string name, Values args = {});
Value nativeV(Native f);
// The list of the elements built with the cons and nil constructors given.
Value listV(const std::string& cons, const std::string& nil, const Values& elements);

// 3, true, ?V3_1int(99, 99, 99), ?N1int, <native>.
std::string text(const Value& v);

// A case none of whose alternatives matched.
struct NoAlternative {
  bool operator==(const NoAlternative&) const = default;
};
using Outcome = std::variant<Value, NoAlternative>;
// The value's text, or "no alternative".
std::string text(const Outcome& o);

// One call of a generated function made by generated code.
struct Call {
  std::string name;
  Values args;
  bool tail;  // an ApETC
};

class Evaluator {
 public:
  // The FunD declarations are the functions; other declarations are ignored.
  explicit Evaluator(const AbsSyn::Decls& decls);

  // Runs the named function on the arguments; the log starts afresh.
  Outcome call(const std::string& name, const Values& args);
  // The calls of the last run, in order; the entry call is not among them.
  const std::vector<Call>& calls() const { return calls_; }

 private:
  using Locals = orvo::Env<std::string, Value>;
  Value apply(const std::string& name, const Values& args);
  Value eval(const AbsSyn::ExpP& e, const Locals& locals);
  Value callGenerated(const std::string& name, const Values& args, bool tail);

  orvo::Env<std::string, const AbsSyn::FunD*> functions_;
  AbsSyn::Decls decls_;  // keeps the functions alive
  std::vector<Call> calls_;
};

}  // namespace geneval
