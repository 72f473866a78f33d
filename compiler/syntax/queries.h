// Queries over the syntax tree that several phases share: variant tests,
// declaration names, tests on names and the builtin operator names.
#pragma once

#include <string>

#include "syntax/absyn.h"

namespace AbsSyn {

bool isBoxD(const DeclP& d);
bool isExprD(const DeclP& d);
bool isFunD(const DeclP& d);
bool isFunTypeD(const DeclP& d);
bool isUnionD(const DeclP& d);
bool isWireD(const DeclP& d);
// FunTypeD, TypeD and UnionD.
bool isTypeDecl(const DeclP& d);
// ConstantD, FunD, MFunD and FunD0.
bool isFunDecl(const DeclP& d);
bool isUndefE(const ExpP& e);
// A literal of a base type or a string.
bool isLiteralE(const ExpP& e);

// The declared name of a box, constant, function clause, signature, function
// or binding; any other declaration stops the compiler.
const std::string& nameofD(const DeclP& d);

// A compiler-generated name: its first character is "?".
bool isGenName(const std::string& name);
// The first character is an upper-case or title-case letter; false for the
// empty name.
bool startsUpper(const std::string& name);
// Names beginning "?k" and "?f".
bool absSynNamePredA(const std::string& name);
bool absSynNamePredB(const std::string& name);
// The name without its first three characters, cut before the first "_".
std::string genNameStem(const std::string& name);
// One of the 34 builtin operator names (without type suffix).
bool isBuiltinOp(const std::string& name);

}  // namespace AbsSyn
