/*
 * Holds the process-wide variables of the compiler in an unnamed namespace, so that other code
 * reaches them only through the functions here. The setters replace a whole value, addToTsubst
 * adds a single binding, and the apply functions use whatever substitution is stored at the time
 * of the call. A phase that reads a value must therefore run after the one that sets it; before
 * that it finds the empty or false starting value.
 */
#include "syntax/state.h"

#include <algorithm>
#include <iostream>

#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "syntax/type_text.h"

namespace orvo {

namespace {

bool debugSwitch = false;
bool hacks = false;
bool experimental = false;
bool vecdefHack = false;
TypeDefs::TSubst tsubst;
TypeDefs::TSubst finalsubst;
std::vector<std::string> liftedFcts;
SCCList zop_SCCs_GLOBAL;
int64_t nameCounter = 0;
int64_t symCounter = 0;

}  // namespace

void setDebugSwitch() { debugSwitch = true; }
void setHacksSwitch() { hacks = true; }
void setExperimentalSwitch() { experimental = true; }
void setVecdefHackSwitch() { vecdefHack = true; }
bool hacksSwitch(bool flag) { return flag && hacks; }
bool experimentalSwitch(bool flag) { return flag && experimental; }
bool vecdefHackSwitch(bool flag) { return flag && vecdefHack; }

namespace detail {
bool debugOn() { return debugSwitch; }
void writeTraceLine(const std::string& line) { std::cerr << line << '\n'; }
}  // namespace detail

void alwaysTrace(const std::string& line) { detail::writeTraceLine(line); }

// The argument is only checked against 0; any other number gives the same substitution.
TypeDefs::TSubst get_tsubst(int n) {
  if (n == 0) fatal("PANIC: get_tsubst: unexpected argument 0");
  return tsubst;
}

void set_tsubst(TypeDefs::TSubst s) { tsubst = std::move(s); }

void addToTsubst(const TypeDefs::TName& key, const TypeDefs::TypeP& type) {
  debugTrace(
      [&] { return "-- adding to tsubst: " + TypeDefs::showTName(key) + " |-> " + TypeDefs::tyText(type) + " "; }, 0);
  // Only the map changes: types that applyTsubst returned earlier do not see the new binding.
  tsubst = tsubst.insert(key, type);
}

TypeDefs::TypeP applyTsubst(const TypeDefs::TypeP& t) { return TypeDefs::applySubst(tsubst, t); }

void setFinalSubst(TypeDefs::TSubst s) {
  debugTrace([] { return std::string("-- setting finalsubst "); }, 0);
  finalsubst = std::move(s);
}

// Until setFinalSubst has run the substitution is empty, and t comes back unchanged.
TypeDefs::TypeP applyFinalSubst(const TypeDefs::TypeP& t) { return TypeDefs::applySubst(finalsubst, t); }

void setLiftedFcts(std::vector<std::string> names) {
  // The trace has to come before the move below, which takes the contents of names.
  debugTrace(
      [&] {
        std::vector<std::string> quoted;
        for (const std::string& n : names) quoted.push_back(showString(n));
        return "-- setting list of lifted fcts to " + showList(quoted);
      },
      0);
  liftedFcts = std::move(names);
}

bool withLiftedFcts(const std::string& name) {
  return std::find(liftedFcts.begin(), liftedFcts.end(), name) != liftedFcts.end();
}

void setSCCs(SCCList groups) { zop_SCCs_GLOBAL = std::move(groups); }

// The result refers to the global list itself, so a later setSCCs or reset changes what the caller
// sees; copy it to keep it.
const SCCList& getSCCs(bool flag) {
  if (!flag) fatal("illegal use of the process-wide variable zop_SCCs_GLOBAL");
  return zop_SCCs_GLOBAL;
}

// With the counter at 0, both "x" and "?x" give "?x_1". Passing that result in again gives
// "?x_1_2".
std::string mkGenName(const std::string& base) {
  std::string rest = base.starts_with('?') ? base.substr(1) : base;
  return "?" + rest + "_" + std::to_string(++nameCounter);
}

// The text is only checked for being empty and does not enter the name; uniqueness comes from
// symCounter, which runs apart from the counter of mkGenName.
TypeDefs::TName gen_sym(const std::string& text) {
  if (text.empty()) fatal("PANIC: gen_sym: illegal input: ");
  return TypeDefs::mkSymName(++symCounter);
}

void resetFreshNameCountersForTests() { nameCounter = symCounter = 0; }

// A variable added at the top needs its reset here too, or its value carries over from one test to
// the next.
void resetProcessStateForTests() {
  debugSwitch = hacks = experimental = vecdefHack = false;
  tsubst = finalsubst = TypeDefs::TSubst();
  liftedFcts.clear();
  zop_SCCs_GLOBAL.clear();
  resetFreshNameCountersForTests();
}

}  // namespace orvo
