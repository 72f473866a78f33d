// A small program's environments for the pattern and expression checker
// tests: the primitive environment plus
//   data Opt a = None | Some a;  data P a b = Pair a b;
//   f :: int -> int;  g :: a -> a;  k :: int (no arguments);
//   exceptions Oops of int and Boom of e;  stream s;  box bx;
//   y, a local variable of type q.
#pragma once

#include <string>
#include <utility>

#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/prim_env.h"
#include "terms.h"
#include "typing/tc.h"
#include "typing/type_of.h"

namespace tcprogram {

using namespace tcterms;
using namespace AbsSyn;
namespace A = AbsSyn;
using Ty = TypeDefs::TypeP;
using Typing::TcError;

inline TypeScheme over(std::vector<std::string> vars, Ty t) {
  std::vector<TName> names;
  for (const std::string& v : vars) names.push_back(mkIdName(v));
  return TypeScheme{names, std::move(t)};
}
inline TypeScheme mono(Ty t) { return TypeScheme{{}, std::move(t)}; }

inline const Ty tInt = TypeDefs::intTy(), tBool = TypeDefs::boolTy(), tChar = TypeDefs::charTy();

inline TEnv programTypes() {
  TEnv env = orvo::envFromList(orvo::primEnvB(false));
  Ty optA = data("Opt", {var("a")}), pab = data("P", {var("a"), var("b")});
  std::vector<std::pair<std::string, TypeScheme>> own = {
      {"None", over({"a"}, optA)},
      {"#None", over({"a"}, tuple({optA}))},
      {"Some", over({"a"}, arrow(var("a"), optA))},
      {"#Some", over({"a"}, tuple({optA, var("a")}))},
      {"Pair", over({"a", "b"}, arrow(var("a"), arrow(var("b"), pab)))},
      {"#Pair", over({"a", "b"}, tuple({pab, var("a"), var("b")}))},
      {"f", mono(arrow(tInt, tInt))},
      {"g", over({"a"}, arrow(var("a"), var("a")))},
      {"k", mono(tInt)},
      {"Oops", mono(tInt)},
      {"Boom", mono(var("e"))},
      {"s", mono(var("sv"))},
      {"bx", mono(var("bv"))},
      {"Opt", mono(var("ov"))},
      {"y", mono(var("q"))},
  };
  for (auto& [name, scheme] : own) env = env.insert(name, scheme);
  return env;
}

inline GlobalEnv programKinds() {
  GlobalEnv env = orvo::envFromList(orvo::primEnvA(false));
  std::vector<std::pair<std::string, GlobalKind>> own = {
      {"None", GlCons{0}}, {"Some", GlCons{1}}, {"Pair", GlCons{2}}, {"f", GlFun{1}},
      {"g", GlFun{1}},     {"k", GlFun0{}},     {"Oops", GlExn{}},   {"Boom", GlExn{}},
      {"s", GlStream{}},   {"bx", GlBox{}},     {"Opt", GlUnion{}},
  };
  for (auto& [name, kind] : own) env = env.insert(name, kind);
  return env;
}

// Expressions, optionally with a source position.
inline ExpP at(int64_t line, int64_t column, ExpNode n) {
  return mkExp(std::move(n), setALex(Annots(), {line, column}));
}
inline ExpP ex(ExpNode n) { return mkExp(std::move(n)); }
inline ExpP id(const std::string& name) { return ex(IdE{name}); }
inline ExpP num(int64_t v) { return ex(IntE{v}); }
inline ExpP ap(const std::string& name, Exps args) { return ex(ApE{name, std::move(args)}); }
inline ExpP wild() { return ex(WildE{}); }

// What running a computation on the program gave: "stop: " and the fatal
// text, "error: " and the type error's text, or the value's display.
struct Checked {
  std::string outcome;
  TcState state;
};

template <class F, class Show>
Checked runOnProgram(F&& body, Show&& show, const TSubst& saved = {}) {
  std::optional<Checked> result;
  std::string stop = fatalText([&] {
    auto run = runTc(programTypes(), programKinds(), [&](TcM& m) {
      tcSetField3(m, saved);
      return body(m);
    });
    result = Checked{run.failed() ? "error: " + showTcError(run.error()) : show(run.value()), run.state};
  });
  if (!result) return Checked{"stop: " + stop, {}};
  return *result;
}

// tc of e: the recorded type's display.
inline Checked checkExp(const ExpP& e, const TSubst& saved = {}) {
  return runOnProgram([&](TcM& m) { return Typing::tc(m, e); }, [](const ExpP& x) { return tyText(Typing::typeOf(x)); },
                      saved);
}

}  // namespace tcprogram
