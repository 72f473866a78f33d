/*
 * Answers how tightly an infix operator binds and which way it groups. Both queries go through
 * lookup, which turns a constant table into a hash map on first use and gives null for an absent
 * name. Each query then supplies its own default, -1 or NonAssoc.
 */
#include "frontend/precedence.h"

#include <unordered_map>

namespace OpPrec {

const std::array<std::pair<std::string_view, int64_t>, 52> opPrecTable = {{
    {".", 9},    {"!", 9},    {"!!", 9},   {"@", 9},       {"==", 4},   {"!=", 4},   {"<", 4},   {"<=", 4},
    {">", 4},    {">=", 4},   {"elem", 4}, {"notElem", 4}, {"==.i", 4}, {"!=.i", 4}, {"<.i", 4}, {"<=.i", 4},
    {">.i", 4},  {">=.i", 4}, {"==.f", 4}, {"!=.f", 4},    {"<.f", 4},  {"<=.f", 4}, {">.f", 4}, {">=.f", 4},
    {"==.d", 4}, {"!=.d", 4}, {"**", 8},   {"^", 8},       {"^&", 8},   {"^|", 8},   {"*", 7},   {"/", 7},
    {"%", 7},    {"div", 7},  {"mod", 7},  {"*.i", 7},     {"/.i", 7},  {"*.f", 7},  {"/.f", 7}, {":", 5},
    {"++", 5},   {"++.s", 5}, {"\\\\", 5}, {"+", 6},       {"-", 6},    {"+.i", 6},  {"-.i", 6}, {"+.f", 6},
    {"-.f", 6},  {"&&", 3},   {"||", 2},   {"$", 0},
}};

namespace {

using enum Assoc;

// The four operators of opPrecTable that have no entry here, **, ^, ^& and ^|, get NonAssoc from
// the default in opAssociativity.
const std::array<std::pair<std::string_view, Assoc>, 48> opAssocTable = {{
    {".", RAssoc},      {"!", RAssoc},      {"!!", RAssoc},        {"@", RAssoc},      {":", RAssoc},
    {"++", RAssoc},     {"++.s", RAssoc},   {"&&", RAssoc},        {"||", RAssoc},     {"$", RAssoc},
    {"==", NonAssoc},   {"!=", NonAssoc},   {"<", NonAssoc},       {"<=", NonAssoc},   {">", NonAssoc},
    {">=", NonAssoc},   {"elem", NonAssoc}, {"notElem", NonAssoc}, {"==.i", NonAssoc}, {"!=.i", NonAssoc},
    {"<.i", NonAssoc},  {"<=.i", NonAssoc}, {">.i", NonAssoc},     {">=.i", NonAssoc}, {"==.f", NonAssoc},
    {"!=.f", NonAssoc}, {"<.f", NonAssoc},  {"<=.f", NonAssoc},    {">.f", NonAssoc},  {">=.f", NonAssoc},
    {"==.d", NonAssoc}, {"!=.d", NonAssoc}, {"/", NonAssoc},       {"/.i", NonAssoc},  {"/.f", NonAssoc},
    {"div", NonAssoc},  {"mod", NonAssoc},  {"%", NonAssoc},       {"\\\\", NonAssoc}, {"*", LAssoc},
    {"+", LAssoc},      {"-", LAssoc},      {"*.i", LAssoc},       {"+.i", LAssoc},    {"-.i", LAssoc},
    {"*.f", LAssoc},    {"+.f", LAssoc},    {"-.f", LAssoc},
}};

// A table as a map from name to value, built at its first use.
template <const auto& table>
const auto* lookup(const std::string& name) {
  // There is one map per table, since each table instantiates its own lookup. The map is not
  // changed once built, so the pointers returned into it stay valid.
  static const std::unordered_map map(table.begin(), table.end());
  auto it = map.find(name);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

int64_t opPrecedence(const std::string& name) {
  const int64_t* p = lookup<opPrecTable>(name);
  return p ? *p : -1;
}

Assoc opAssociativity(const std::string& name) {
  const Assoc* a = lookup<opAssocTable>(name);
  return a ? *a : NonAssoc;
}

// The test is >= 0 because $ has precedence 0. The names mod.i and div.i are accepted by name
// alone: opPrecedence still gives -1 for them, so a true result does not promise a precedence.
bool isInfixOpName(const std::string& name) { return opPrecedence(name) >= 0 || name == "mod.i" || name == "div.i"; }

}  // namespace OpPrec
