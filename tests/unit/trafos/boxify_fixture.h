// Boxing runs for the tests: results with their lift requests and what they
// wrote on standard error, fresh names counted from the start; the types and
// environments the cases share.
#pragma once

#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

#include "../printer/type_terms.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/state.h"
#include "boxing/boxify.h"
#include "tree_builder.h"
#include "fatal_text.h"
#include "boxing/box_forms.h"

namespace boxtest {

using namespace typeterms;
using AbsSyn::DeclP;
using AbsSyn::ExpP;
using Trafos::LiftRequests;
using Typing::TEnv;
using Typing::TypeScheme;

const TypeP I = intTy(), B = boolTy();

inline ExpP typed(ExpP e, const TypeP& t) { return AbsSyn::setAType(e, t); }
inline ExpP var(const std::string& n, const TypeP& t) { return typed(orvotest::tree::id(n), t); }
// The entries, with the "CONSTANTS" entry of no constants that the
// reduction reads.
inline TEnv envOf(const std::vector<std::pair<std::string, TypeP>>& entries) {
  TEnv env = TEnv().insert("CONSTANTS", TypeScheme{{}, nullT()});
  for (const auto& [n, t] : entries) env = env.insert(n, TypeScheme{{}, t});
  return env;
}

// The ?wire of int with its argument, the one-component bundle of int.
const TypeP wireInt = data("?wire1int", {I}), bundleInt = data("?bundle1int", {I});

// A result with the requests its run appended and what it wrote.
template <class N>
struct Boxed {
  N node;
  LiftRequests requests;
  std::string written;
};

template <class N>
Boxed<N> run(const std::function<N(LiftRequests&)>& f) {
  orvo::resetFreshNameCountersForTests();
  std::ostringstream err;
  std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
  LiftRequests out;
  try {
    N n = f(out);
    std::cerr.rdbuf(old);
    return {n, out, err.str()};
  } catch (...) {
    std::cerr.rdbuf(old);
    throw;
  }
}

inline Boxed<ExpP> boxExp(const TEnv& env, const std::optional<TypeP>& forced, const ExpP& e) {
  return run<ExpP>([&](LiftRequests& out) { return Trafos::boxifyExp(env, forced, e, out); });
}
inline Boxed<DeclP> boxDecl(const TEnv& env, const DeclP& d, const std::optional<TypeP>& forced = std::nullopt) {
  return run<DeclP>([&](LiftRequests& out) { return Trafos::boxifyDecl(env, forced, d, out); });
}

// The boxed expression's text and its requests, or the text of the stop.
inline std::string outcome(const TEnv& env, const std::optional<TypeP>& forced, const ExpP& e) {
  std::string shown;
  std::string stop = orvotest::fatalText([&] {
    Boxed<ExpP> r = boxExp(env, forced, e);
    shown = ShowAnnot::ashow(r.node) + " / " + Trafos::requestsText(r.requests);
  });
  return stop == "no error" ? shown : stop;
}

}  // namespace boxtest
