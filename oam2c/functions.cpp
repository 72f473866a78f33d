/*
 * Builds and answers the numberings of strings, user constructors with exceptions, and functions,
 * all held in one static Tables. initStrings and initFunctions each clear their part and fill it
 * from the instruction list; the find functions and lists then read it. Numbers count back from
 * the newest entry, so each addition shifts the earlier ones, and a number is fixed only once the
 * filling pass has ended.
 */
#include "oam2c/functions.h"

#include <cstdio>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "oam2c/log.h"

namespace oam2c {

namespace {

// A list that numbers its entries from the newest (0) to the oldest.
struct Numbered {
  std::vector<const std::string*> entries;  // oldest first
  std::unordered_map<std::string, int> index;

  // The index keeps the position by age, and the number is derived from it: after adding a, b and
  // c, a has 3 - 1 - 0 = 2 and c has 0. Adding d would move a to 3.
  int find(const std::string& text) const {
    auto it = index.find(text);
    return it == index.end() ? -1 : static_cast<int>(entries.size()) - 1 - it->second;
  }
  // A repeated text keeps its first position and adds nothing.
  void add(const std::string& text) {
    if (index.emplace(text, static_cast<int>(entries.size())).second) entries.push_back(findString(text));
  }
};

struct Tables {
  Numbered strings, constructors;
  // A deque, because adding at its end leaves references to the earlier entries valid.
  std::deque<FuncInfo> funcs;  // oldest first
  std::unordered_map<std::string, size_t> funcIndex;
};

Tables& tables() {
  static Tables t;
  return t;
}

// The position in these two lists is part of the generated number: ":" is 0 + 1 = 1 and
// "MatchFail" is 8 + 3 = 11. Reordering them changes the numbers. The thirteen exceptions take 8
// to 20, below the user range that starts at 32.
const char* const builtinConstructors[] = {"[]", ":"};
const char* const builtinExceptions[] = {"StackOverflow", "HeapOverflow", "WireOverflow", "MatchFail",
                                         "Div0",          "InternalError", "OutOfBounds", "BoxWithin",
                                         "BoxTimeout",    "WireWithin",   "WireTimeout", "ExpressionWithin",
                                         "EndOfFile"};

template <size_t N>
int getStringIndex(const std::string& text, const char* const (&table)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (text == table[i]) return static_cast<int>(i);
  return -1;
}

int findUserConstructorNumber(const std::string& name) {
  int n = tables().constructors.find(name);
  return n < 0 ? -1 : userConstructorsOffset + n;
}

// Returns the entry already there or adds one with default fields. The place in the order, and so
// the number, comes from the first time the name is seen.
FuncInfo& makeFuncInfo(const std::string& name) {
  Tables& t = tables();
  auto it = t.funcIndex.find(name);
  if (it != t.funcIndex.end()) return t.funcs[it->second];
  t.funcIndex.emplace(name, t.funcs.size());
  return t.funcs.emplace_back(FuncInfo{findString(name)});
}

// The text before the last "_" of name when what follows it is suffix.
std::optional<std::string> ownerOf(const std::string& name, const std::string& suffix) {
  // The last "_" is the one that counts, so a name may hold others: "a_b_handler" with "handler"
  // gives "a_b".
  size_t u = name.rfind('_');
  if (u == std::string::npos || name.compare(u + 1, std::string::npos, suffix) != 0) return std::nullopt;
  return name.substr(0, u);
}

// The rule count from the label of the last rule: its number after the
// last "_", plus 1; a list without labels has none.
int32_t ruleCount(const Instr& in) {
  if (in.args.size() < 2) return 0;
  const std::string& last = textAt(in, in.args.size() - 1);
  size_t u = last.rfind('_');
  int n = 0;
  // From "f_3" comes 3, and so 4 rules. INT32_MAX is refused because adding 1 to it would
  // overflow.
  if (u == std::string::npos || std::sscanf(last.c_str() + u + 1, "%d", &n) != 1 || n < 0 || n == INT32_MAX)
    fatalLog("malformed " + opName(in.type) + " at OAM line " + std::to_string(in.line));
  return n + 1;
}

}  // namespace

// Constructors and exceptions go into one list, so a name used as both has one number. A builtin
// name, or one entered before, is found by the test and not added.
void initStrings(const InstrList& list) {
  Tables& t = tables();
  t.strings = Numbered();
  t.constructors = Numbered();
  for (const Instr& in : list) {
    switch (in.type) {
      case OP_MKSTRING: case OP_MATCHSTRING: t.strings.add(textAt(in, 0)); break;
      case OP_MKCON: case OP_MATCHCON:
        if (findConstructorNumber(textAt(in, 0)) < 0) t.constructors.add(textAt(in, 0));
        break;
      case OP_RAISE: case OP_MATCHEXN: case OP_WITHIN: case OP_WITHINSTACK: case OP_WITHINHEAP:
        if (findExceptionNumber(textAt(in, 0)) < 0) t.constructors.add(textAt(in, 0));
        break;
      default: break;
    }
  }
}

void initFunctions(const InstrList& list) {
  Tables& t = tables();
  t.funcs.clear();
  t.funcIndex.clear();
  // The owners are collected in a pass of their own, so that the second pass knows them all
  // wherever they stand in the list.
  std::unordered_set<std::string> owners;
  for (const Instr& in : list)
    if (in.type == OP_BOX || in.type == OP_STREAM || in.type == OP_INTERRUPT || in.type == OP_MMAP)
      owners.insert(textAt(in, 0));
  auto ownedBy = [&](const std::string& name, const char* suffix) {
    auto owner = ownerOf(name, suffix);
    return owner && owners.count(*owner);
  };
  for (const Instr& in : list) {
    if (in.type == OP_LABEL && ownedBy(textAt(in, 0), "init")) {
      FuncInfo& f = makeFuncInfo(textAt(in, 0));
      f.type = funcinfo_boxInit;
      f.size = 0;
    } else if (in.type == OP_FUNCTION || in.type == OP_RULE) {
      std::string name = textAt(in, 0);
      // Taken from the labels in the instruction's operands, so the change of name below does not
      // affect it.
      int32_t size = ruleCount(in);
      // A box's rules and handler keep their names whole, though a box's
      // name may begin as a case function's label does ("c_").
      const bool boxOwned = in.type == OP_RULE ? owners.count(name) > 0 : ownedBy(name, "handler");
      // A case function's prefix is dropped: "c_f" becomes "f". For "Mc_f" the erase leaves "_f",
      // whose first character is then overwritten, giving "Mf".
      if (!boxOwned && name.rfind("c_", 0) == 0) name.erase(0, 2);
      else if (!boxOwned && name.rfind("Mc_", 0) == 0) name.erase(0, 2), name[0] = 'M';
      FuncInfo& f = makeFuncInfo(name);
      f.size = size;
      if (in.type == OP_RULE) f.type = funcinfo_boxRule;
      else f.type = boxOwned ? funcinfo_boxHandler : funcinfo_function;
    }
  }
}

int findStringNumber(const std::string& text) { return tables().strings.find(text); }

// Builtin names are looked up first, so a user entry of the same name cannot hide them.
int findConstructorNumber(const std::string& name) {
  int i = getStringIndex(name, builtinConstructors);
  return i >= 0 ? builtinConstructorsOffset + i : findUserConstructorNumber(name);
}

int findExceptionNumber(const std::string& name) {
  // A time bound without a name raises Timeout: the runtime's ExpressionWithin.
  int i = getStringIndex(name == "Timeout" ? "ExpressionWithin" : name, builtinExceptions);
  return i >= 0 ? builtinExceptionsOffset + i : findUserConstructorNumber(name);
}

int findFunctionNumber(const std::string& name) {
  auto it = tables().funcIndex.find(name);
  return it == tables().funcIndex.end() ? -1 : static_cast<int>(tables().funcs.size() - 1 - it->second);
}

// The entry may be changed through the pointer, which holds until initFunctions runs again and
// clears the table.
FuncInfo* findFuncInfo(const std::string& name) {
  auto it = tables().funcIndex.find(name);
  return it == tables().funcIndex.end() ? nullptr : &tables().funcs[it->second];
}

int constructorCount() { return static_cast<int>(tables().constructors.entries.size()); }

// Reversed, so that element i is the string with number i. The constructors below follow suit, but
// findConstructorNumber adds 32 to that index.
std::vector<const std::string*> allStrings() {
  const auto& e = tables().strings.entries;
  return {e.rbegin(), e.rend()};
}

std::vector<const std::string*> allConstructors() {
  const auto& e = tables().constructors.entries;
  return {e.rbegin(), e.rend()};
}

void dumpFunctions() {
  // Indexed by FuncKind, so the texts must keep the order of the enum. The lines come out newest
  // first, in order of function number.
  static const char* const kinds[] = {"function", "box(rule)", "box(init)", "box(handler)"};
  infoLog("Functions:");
  const auto& funcs = tables().funcs;
  for (auto it = funcs.rbegin(); it != funcs.rend(); ++it)
    infoLog(std::string("\t") + kinds[it->type] + " " + *it->name + " rules=" + std::to_string(it->size));
}

}  // namespace oam2c
