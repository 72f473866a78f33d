// The generated union declarations of wires, tuples, bundles and lists,
// every name through genName (stopping at a type not fixed):
//   mkNWire [int]        ?wire1int {?W1int int, ?NOVAL1int}
//   mkNTuple [int,nat]   ?tuple2intnat {?T2intnat int nat}
//   mkNBundle [int,bool] ?bundle2intbool {?B2intbool ?wire1int ?wire1bool}
//   mkNList [int]        ?list1int {?C1int int ?list1int, ?N1int}
#pragma once

#include <vector>

#include "printer/generated_names.h"
#include "syntax/absyn.h"
#include "syntax/typedefs.h"

namespace TraMonad {

AbsSyn::DeclP mkNWire(const std::vector<TypeDefs::TypeP>& ts);
AbsSyn::DeclP mkNTuple(const std::vector<TypeDefs::TypeP>& ts);
AbsSyn::DeclP mkNBundle(const std::vector<TypeDefs::TypeP>& ts);
// Stops on a type that is not fixed.
AbsSyn::DeclP mkNList(const std::vector<TypeDefs::TypeP>& ts);

// The ?wire data type over x, with the one argument x.
TypeDefs::TypeP wireTyOver(const TypeDefs::TypeP& x, TrafosAux::NameMode mode = TrafosAux::NameMode::Stop);

}  // namespace TraMonad
