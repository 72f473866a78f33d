// The numberings the generated program uses: functions by entry label,
// string constants, and user constructors and exceptions (one list, one
// numbering after the builtin ones).
#pragma once

#include <string>
#include <vector>

#include "oam2c/parse.h"

namespace oam2c {

enum FuncKind { funcinfo_function = 0, funcinfo_boxRule = 1, funcinfo_boxInit = 2, funcinfo_boxHandler = 3 };

struct FuncInfo {
  const std::string* name;
  int32_t size = 0;  // rules or clauses; 0 for an initialiser
  FuncKind type = funcinfo_function;
  int32_t position = 0;  // the rule the writer is at
};

inline constexpr int builtinConstructorsOffset = 0;
inline constexpr int builtinExceptionsOffset = 8;
inline constexpr int userConstructorsOffset = 32;

void initStrings(const InstrList& list);
void initFunctions(const InstrList& list);

// Numbers: the entry added last has the lowest; -1 when absent.
int findStringNumber(const std::string& text);
int findConstructorNumber(const std::string& name);
int findExceptionNumber(const std::string& name);
int findFunctionNumber(const std::string& name);
FuncInfo* findFuncInfo(const std::string& name);
// The number of user constructors and exceptions.
int constructorCount();
// The string constants and the user constructors, by number (newest first).
std::vector<const std::string*> allStrings();
std::vector<const std::string*> allConstructors();

void dumpFunctions();

}  // namespace oam2c
