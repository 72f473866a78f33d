/*
 * Walks the syntax tree of the generated functions and computes their values directly. A run
 * enters at call, which clears the log and hands over to apply; apply matches the arguments
 * against the parameter patterns and evaluates the body with eval, which comes back to apply
 * through callGenerated for each call of a generated function. The locals are passed down as
 * environments, so the call log is the one thing that changes during a run. An unmatched pattern
 * travels up as NoMatch and becomes an outcome, whereas a mistake in the test leaves as
 * std::logic_error.
 */
#include "gen_eval.h"

#include <stdexcept>

#include "syntax/rc.h"

namespace geneval {

using namespace AbsSyn;

namespace {

// Thrown through the evaluation when a case has no matching alternative.
struct NoMatch {};

// call catches NoMatch alone, so this exception reaches the test and is not mistaken for "no
// alternative".
[[noreturn]] void fault(const std::string& what) { throw std::logic_error("gen_eval: " + what); }

int64_t asInt(const Value& v, const std::string& where) {
  if (const int64_t* n = std::get_if<int64_t>(&v.v)) return *n;
  fault(where + ": not an integer: " + text(v));
}

bool asBool(const Value& v, const std::string& where) {
  if (const bool* b = std::get_if<bool>(&v.v)) return *b;
  fault(where + ": not a truth value: " + text(v));
}

using Operator = Value (*)(const Value&, const Value&);

const orvo::Env<std::string, Operator>& operators() {
  // Both operands are evaluated before an operator runs, so "&&" does not keep its right side from
  // being evaluated. After a false left side it only skips the check that the right one is a truth
  // value.
  static const orvo::Env<std::string, Operator> ops = orvo::envFromList<std::string, Operator>({
      {"+", [](const Value& a, const Value& b) { return intV(asInt(a, "+") + asInt(b, "+")); }},
      {"-", [](const Value& a, const Value& b) { return intV(asInt(a, "-") - asInt(b, "-")); }},
      {"==", [](const Value& a, const Value& b) { return boolV(a == b); }},
      {"<", [](const Value& a, const Value& b) { return boolV(asInt(a, "<") < asInt(b, "<")); }},
      {">=", [](const Value& a, const Value& b) { return boolV(asInt(a, ">=") >= asInt(b, ">=")); }},
      {"<=", [](const Value& a, const Value& b) { return boolV(asInt(a, "<=") <= asInt(b, "<=")); }},
      {"&&", [](const Value& a, const Value& b) { return boolV(asBool(a, "&&") && asBool(b, "&&")); }},
  });
  return ops;
}

// The locals with the pattern's variables bound, or false.
template <class Locals>
bool match(const ExpP& pattern, const Value& v, Locals& locals) {
  // A variable matches any value. When a later part fails, earlier bindings stay in locals: C(x,
  // 1) against C(5, 2) binds x to 5 and then returns false. Callers therefore drop the locals
  // after a failure.
  if (const IdE* x = as<IdE>(pattern)) {
    locals = locals.insert(x->name, v);
    return true;
  }
  // Comparing whole values makes an integer pattern against a truth value a plain mismatch, not a
  // fault.
  if (const IntE* n = as<IntE>(pattern)) return v == intV(n->value);
  if (const BoolE* b = as<BoolE>(pattern)) return v == boolV(b->value);
  if (const ConstrE* c = as<ConstrE>(pattern)) {
    const auto* con = std::get_if<std::shared_ptr<const ConValue>>(&v.v);
    if (!con || (*con)->name != c->constr || (*con)->args.size() != c->args.size()) return false;
    for (size_t i = 0; i < c->args.size(); ++i)
      if (!match(c->args[i], (*con)->args[i], locals)) return false;
    return true;
  }
  fault("pattern of kind " + std::to_string(fromEnum(pattern)));
}

}  // namespace

bool Value::operator==(const Value& o) const {
  // Equal indexes guarantee that the std::get on the other value below finds the same alternative.
  if (v.index() != o.v.index()) return false;
  // Comparing the shared pointers would compare addresses, so constructor values are compared by
  // name and arguments, which recurses into nested values.
  if (const auto* c = std::get_if<std::shared_ptr<const ConValue>>(&v)) {
    const ConValue& a = **c;
    const ConValue& b = *std::get<std::shared_ptr<const ConValue>>(o.v);
    return a.name == b.name && a.args == b.args;
  }
  return v == o.v;
}

Value intV(int64_t n) { return {n}; }
Value boolV(bool b) { return {b}; }
Value conV(std::string name, Values args) {
  return {std::make_shared<const ConValue>(ConValue{std::move(name), std::move(args)})};
}
Value nativeV(Native f) { return {std::make_shared<const Native>(std::move(f))}; }

Value listV(const std::string& cons, const std::string& nil, const Values& elements) {
  Value list = conV(nil);
  // Built from the back, since each cell needs its finished tail: 1, 2 gives nil, then cons(2,
  // nil), then cons(1, cons(2, nil)). No elements give nil alone.
  for (auto e = elements.rbegin(); e != elements.rend(); ++e) list = conV(cons, {*e, list});
  return list;
}

std::string text(const Value& v) {
  return std::visit(orvo::overloaded{
                        [](int64_t n) { return std::to_string(n); },
                        [](bool b) { return std::string(b ? "true" : "false"); },
                        [](const std::shared_ptr<const ConValue>& c) {
                          std::string out = c->name;
                          // The opening bracket comes with the first argument, so a constructor
                          // without arguments gets neither bracket.
                          for (size_t i = 0; i < c->args.size(); ++i) out += (i ? ", " : "(") + text(c->args[i]);
                          return c->args.empty() ? out : out + ")";
                        },
                        [](const std::shared_ptr<const Native>&) { return std::string("<native>"); },
                    },
                    v.v);
}

std::string text(const Outcome& o) {
  const Value* v = std::get_if<Value>(&o);
  return v ? text(*v) : "no alternative";
}

Evaluator::Evaluator(const Decls& decls) : decls_(decls) {
  // Goes over the member and not the parameter, because functions_ keeps raw pointers to
  // declarations that must live as long as the evaluator.
  for (const DeclP& d : decls_)
    if (const FunD* f = as<FunD>(d)) functions_ = functions_.insert(f->name, f);
}

Outcome Evaluator::call(const std::string& name, const Values& args) {
  calls_.clear();
  try {
    // Goes straight to apply, past the logging in callGenerated. NoMatch may come from any depth
    // of the run, and the calls logged before it remain readable.
    return apply(name, args);
  } catch (const NoMatch&) {
    return NoAlternative{};
  }
}

Value Evaluator::apply(const std::string& name, const Values& args) {
  const FunD* const* f = functions_.find(name);
  if (!f) fault("no function " + name);
  if ((*f)->params.size() != args.size()) fault(name + ": " + std::to_string(args.size()) + " arguments");
  // The body starts from empty locals and sees its own parameters only, nothing of the caller's. A
  // wrong number of arguments is a fault, but an argument that its pattern rejects ends the run as
  // an unmatched case does.
  Locals locals;
  for (size_t i = 0; i < args.size(); ++i)
    if (!match((*f)->params[i], args[i], locals)) throw NoMatch{};
  return eval((*f)->body, locals);
}

Value Evaluator::callGenerated(const std::string& name, const Values& args, bool tail) {
  // Logged before the body runs, so a caller precedes the calls its body makes, and a call that
  // ends in NoMatch is still listed. Arguments are evaluated earlier: f(g(1)) logs g, then f. The
  // tail flag is only recorded; both kinds of call run alike.
  calls_.push_back({name, args, tail});
  return apply(name, args);
}

Value Evaluator::eval(const ExpP& e, const Locals& locals) {
  auto evalAll = [&](const Exps& es) {
    Values vs;
    vs.reserve(es.size());
    for (const ExpP& x : es) vs.push_back(eval(x, locals));
    return vs;
  };
  auto application = [&](const std::string& name, const Exps& argExps, bool tail) {
    Values args = evalAll(argExps);
    // The order of lookup decides what a name means: an operator first, then a local, then a
    // generated function. A local thus hides a generated function of the same name, and if it is
    // not native the call is a fault.
    if (const Operator* op = operators().find(name)) {
      if (args.size() != 2) fault(name + " with " + std::to_string(args.size()) + " arguments");
      return (*op)(args[0], args[1]);
    }
    if (const Value* bound = locals.find(name)) {
      const auto* f = std::get_if<std::shared_ptr<const Native>>(&bound->v);
      if (!f) fault(name + " is no function: " + text(*bound));
      return (**f)(args);
    }
    return callGenerated(name, args, tail);
  };
  if (const IdE* x = as<IdE>(e)) {
    if (const Value* v = locals.find(x->name)) return *v;
    fault("unbound " + x->name);
  }
  if (const IntE* n = as<IntE>(e)) return intV(n->value);
  if (const BoolE* b = as<BoolE>(e)) return boolV(b->value);
  if (const ConstrE* c = as<ConstrE>(e)) return conV(c->constr, evalAll(c->args));
  if (const ApE* a = as<ApE>(e)) return application(a->name, a->args, false);
  if (const ApETC* a = as<ApETC>(e)) return application(*a->name, a->args, true);
  if (const GLetE* g = as<GLetE>(e)) {
    Locals inner = locals;
    for (const DeclP& d : g->decls) {
      const FunD0* b = as<FunD0>(d);
      if (!b) fault("binding of kind " + std::to_string(fromEnum(d)));
      // Evaluated in the environment built so far, so a binding sees those before it but neither
      // itself nor later ones.
      inner = inner.insert(b->name, eval(b->body, inner));
    }
    return eval(g->body, inner);
  }
  // Only the chosen branch is evaluated, which lets a recursive generated function end.
  if (const IfE* i = as<IfE>(e)) return eval(asBool(eval(i->cond, locals), "if") ? i->then_ : i->else_, locals);
  if (const CaseE* c = as<CaseE>(e)) {
    Value scrutinee = eval(c->scrutinee, locals);
    for (const auto& [pattern, result] : c->rules) {
      // A fresh copy for each alternative, so bindings left by a failed match do not reach the
      // next one.
      Locals inner = locals;
      if (match(pattern, scrutinee, inner)) return eval(result, inner);
    }
    throw NoMatch{};
  }
  fault("expression of kind " + std::to_string(fromEnum(e)));
}

}  // namespace geneval
