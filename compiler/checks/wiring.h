// The per-box step and the wiring step of one level of the name pass.
#pragma once

#include <string>
#include <vector>

#include "checks/ends.h"
#include "checks/name_set.h"
#include "checks/pairing.h"
#include "checks/scopes.h"

namespace AbsSyn {

// What one level of the name pass hands to its boxes.
struct LevelScope {
  const Definitions& defs;
  const Names& path;  // enclosing boxes, innermost first
  const NameSet& names;
};

// Runs the name pass of every box with local declarations, last box first
// (the first failure stops with its text); then, box by box in order,
// checks the rules and handlers and adds the box's port ends to `ends`
// (a port named twice is reported). Returns the boxes in reverse order with
// their local declarations moved into their nested results.
std::vector<WB> checkboxes(const LevelScope& level, EndList& ends, std::string& errs, const std::vector<WB>& boxes);

// Every link must name a declared end and every wire be declared from both
// of its ends, once; every declared end must be used. The messages about
// wires declared from one side only go in front of errs.
void checkwiring(const LevelScope& level, const EndList& ends, std::string& errs, const std::vector<WB>& boxes);

}  // namespace AbsSyn
