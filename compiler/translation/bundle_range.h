// The declared type of a function as the transformed program declares it:
// reduced, and for a lifted function its final result a bundle. Data-type
// reduction and boxing both rewrite a FunTypeD with it; each says what
// becomes of a lifted result that no bundle can hold.
#pragma once

#include <functional>
#include <string>

#include "syntax/absyn.h"
#include "syntax/typedefs.h"

namespace Trafos {

// Called with the function's name and its final result when the function is
// lifted and that result is neither a tuple nor a data type (a callback, a
// mode, a base type); gives the range to keep, or stops.
using UnbundledResult = std::function<TypeDefs::TypeP(const std::string& name, const TypeDefs::TypeP& result)>;

// FunTypeD(name, t') with fty = redTy of the declared type. t' is fty but
// where name is a lifted function (withLiftedFcts) whose fty is an arrow with
// final result Tcon(Ttuple or Tdata n, ts): then the arguments of fty lead
// to the bundle type over ts (named with mkConName("?bundle", ts), n takes
// no part), or to what unbundled gives for any other final result. A type
// that is no arrow is kept reduced, lifted or not.
AbsSyn::DeclP bundleRange(const std::string& name, const AbsSyn::TypeP& declared, const UnbundledResult& unbundled);

// "CHECK: function '" + name + "' is neither a tuple nor a constructed type,
// but '" + the result shown as a scheme + "' do we care at all?": the text
// both callers put after their own prefix.
std::string unbundledCheckText(const std::string& name, const TypeDefs::TypeP& result);

}  // namespace Trafos
