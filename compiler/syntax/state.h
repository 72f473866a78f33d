// The compiler's process-wide state: the switches the options turn on, the
// global and final type substitutions, the lifted functions, the dependency
// groups, the fresh-name counters, and the trace functions.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/subst.h"

namespace orvo {

// ---------------------------------------------------------------- switches

// Each turns its switch on for the rest of the run.
void setDebugSwitch();
void setHacksSwitch();
void setExperimentalSwitch();
void setVecdefHackSwitch();
// The switch when flag is true; false when flag is false.
bool hacksSwitch(bool flag);
bool experimentalSwitch(bool flag);
bool vecdefHackSwitch(bool flag);

// ---------------------------------------------------------------- trace

namespace detail {
bool debugOn();
void writeTraceLine(const std::string& line);
}  // namespace detail

// Returns value; with the debug switch on, first writes message() and a
// newline to standard error. The message is built only then.
template <class Message, class T>
T debugTrace(Message&& message, T value) {
  if (detail::debugOn()) detail::writeTraceLine(message());
  return value;
}

// Writes line and a newline to standard error whatever the debug switch:
// the few warnings the transformations always show.
void alwaysTrace(const std::string& line);

// The silenced twin of debugTrace: returns value, writes nothing.
template <class Message, class T>
T noTrace(Message&&, T value) {
  return value;
}

// ---------------------------------------------------------------- substitutions

// The global substitution; n must not be 0.
TypeDefs::TSubst get_tsubst(int n);
void set_tsubst(TypeDefs::TSubst s);
void addToTsubst(const TypeDefs::TName& key, const TypeDefs::TypeP& type);
TypeDefs::TypeP applyTsubst(const TypeDefs::TypeP& t);
void setFinalSubst(TypeDefs::TSubst s);
TypeDefs::TypeP applyFinalSubst(const TypeDefs::TypeP& t);

// ---------------------------------------------------------------- lifted functions, dependency groups

void setLiftedFcts(std::vector<std::string> names);
bool withLiftedFcts(const std::string& name);

// Dependency groups of declarations.
using SCCList = std::vector<AbsSyn::Decls>;
void setSCCs(SCCList groups);
// The groups; flag must be true.
const SCCList& getSCCs(bool flag);

// ---------------------------------------------------------------- fresh names

// "?" + base (one leading "?" dropped) + "_" + the next count, from 1.
std::string mkGenName(const std::string& base);
// Sym n for the next count, from 1; the text must not be empty.
TypeDefs::TName gen_sym(const std::string& text);
// For tests only: both counters back to 0.
void resetFreshNameCountersForTests();
// For tests only: every variable above as at program start, the switches
// off, the substitutions, lifted functions and groups empty, the counters 0.
void resetProcessStateForTests();

}  // namespace orvo
