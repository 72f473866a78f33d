// The connection side of a program: stream-like objects, and the links
// that wiring declarations attach to a box's wires.
#pragma once

#include <optional>
#include <string>

#include "syntax/absyn.h"
#include "syntax/annotations.h"
#include "typing/tc_monad.h"

namespace Typing {

// The object's name -> GlStream, with one fresh monomorphic type that its
// links fix; the node comes back annotated with that type.
template <class Node>
Node t_stream_decl(TcM& m, const Node& node, const std::string& name) {
  TypeDefs::TypeP v = tcFreshTvar(m);
  tcExtendGlobalEnv(m, name, GlStream{});
  tcExtendTypeEnv(m, name, TypeScheme{{}, v});
  return AbsSyn::setAType(node, v);
}

// The initial values among the properties, typed against the wire's type.
AbsSyn::LinkProps t_link_props(TcM& m, const TypeDefs::TypeP& wireType, const AbsSyn::LinkProps& props);
// The type of box b's wire w, its inputs searched before its outputs.
std::optional<TypeDefs::TypeP> lookupBoxWire(TcM& m, const std::string& b, const std::string& w);
// The name of a link's end: "box.port", or the stream's name.
std::string linkEnd(const AbsSyn::Link& link);
// The link typed against the type of the wire it is attached to; a failed
// unification is located at `wire`, the text naming the wire's two ends.
AbsSyn::Link t_link(TcM& m, const TypeDefs::TypeP& expected, const AbsSyn::Link& link, const std::string& wire);

}  // namespace Typing
