// The printer: trees and types as source-like documents, for the compiler's
// dumps and as the input file of the resource-analysis program. Every
// printer takes the printing environment first: names are looked up in it
// for their types, and the key "WITHTYPES", when present, makes every type
// annotation appear. `pp` prints with the empty environment.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "printer/doc.h"
#include "syntax/absyn.h"
#include "syntax/dep_groups.h"
#include "syntax/tc_types.h"

namespace Pretty {

using Typing::TEnv;

// Whole programs go through the module printer; this one refuses them.
Doc ppPrime(const TEnv& env, const AbsSyn::AModule& m);
Doc ppPrime(const TEnv& env, AbsSyn::CallSafety s);
Doc ppPrime(const TEnv& env, AbsSyn::CallConv c);
Doc ppPrime(const TEnv& env, const AbsSyn::Link& l);
// Source-level types: sizes are not printed.
Doc ppPrime(const TEnv& env, const AbsSyn::TypeP& t);
// Internal types: constructors without their arguments, function types as
// (a, b -> r).
Doc ppPrime(const TEnv& env, const TypeDefs::TypeP& t);
// Expressions, with their type annotations when types are asked for.
Doc ppPrime(const TEnv& env, const AbsSyn::ExpP& e);
// Declarations; the forms that only exist before macro expansion, and the
// empty declaration, are refused.
Doc ppPrime(const TEnv& env, const AbsSyn::DeclP& d);
// A box body: its discipline, then its rules.
Doc ppPrime(const TEnv& env, const AbsSyn::Body& b);
Doc ppPrime(const TEnv& env, const AbsSyn::LinkProp& p);
// (pattern) -> with the result below, indented by 2.
Doc ppPrime(const TEnv& env, const AbsSyn::Match& m);
// (p1)  (p2) -> with the result below, indented by 2.
Doc ppPrime(const TEnv& env, const AbsSyn::Clause& c);

template <class T>
Doc pp(const T& x) {
  return ppPrime(TEnv(), x);
}

// Whether the environment asks for type annotations.
bool withTypes(const TEnv& env);
// "<<Just t>>" or "<<Nothing>>" with the node's type when types are asked
// for, else the empty text.
Doc ppTypeAnnot(const TEnv& env, const AbsSyn::ExpP& e);
Doc ppTypeAnnot(const TEnv& env, const AbsSyn::DeclP& d);
// {-d-}
Doc ppComment(const Doc& d);
// stream s to "device", port p from "device", ...
Doc ppIODecl(const std::string& keyword, const AbsSyn::IODevice& dev);

// The dependency groups in a column, each under {-NONREC-} or {-REC-} with
// its declarations indented by 3.
using DeclPrinter = Doc (*)(const TEnv& env, const AbsSyn::DeclP& d);
Doc ppSCCs(DeclPrinter printDecl, const TEnv& env, const Typing::DepGroups& groups);
// The declaration printer, as ppSCCs takes it.
Doc prettyPrintDecl(const TEnv& env, const AbsSyn::DeclP& d);
// Each function declaration as a non-recursive group of its own, in order.
Typing::DepGroups nonRecFunGroups(const AbsSyn::Decls& decls);

// a beside b with a blank when b renders to at most 69 characters, else a
// above b.
Doc ppBesideOrAbove(const Doc& a, const Doc& b);
// (name :: type), the type reduced to generated data types.
Doc ppNameWithType(const TEnv& env, const std::string& name, const TypeDefs::TypeP& t);

// The application markers, the type colon and the separator of rules.
Doc dollarGreater();
Doc dollarLess();
Doc dollarBang();
Doc dollarDollar();
Doc doubleColon();
// A blank, and "|" on the next line below it.
Doc barSeparator();

// The rules, each but the last followed by barSeparator, in a column.
Doc ppMatches(const TEnv& env, const std::vector<AbsSyn::Clause>& rules);
// (name :: type)  (name :: type), the types flattened.
Doc ppTypedPairs(const std::vector<std::pair<std::string, TypeDefs::TypeP>>& pairs);
// Every clause of the function with its type and its patterns' types; the
// type is looked up in the environment.
Doc ppPrimemfundWithType(const TEnv& env, const std::string& name, const std::vector<AbsSyn::Clause>& clauses);
// A box with its type, its argument value's type, its wires' types and its
// rules; the types are looked up in the environment.
Doc ppPrimeBoxWithType(const TEnv& env, const std::vector<AbsSyn::PortGroup>& inputs,
                       const std::vector<AbsSyn::PortGroup>& outputs, const std::string& name,
                       const std::vector<AbsSyn::Clause>& rules);

// The function declarations of the groups, one brace block per group.
Doc ppPrimeFunGroups(const TEnv& env, const AbsSyn::Decls& decls, const Typing::DepGroups& groups);
// The whole program with its statistics and checksum: the input of the
// resource analysis and the compiler's whole-program dumps.
Doc ppPrimeModule(const TEnv& env, const AbsSyn::AModule& m);

}  // namespace Pretty
