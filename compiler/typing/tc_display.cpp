/*
 * Renders global kinds and part of the type environment as constructor-style text. Lists, pairs
 * and strings go through the shared show helpers, so both functions use one notation, and neither
 * touches the checker's state.
 */
#include "typing/tc_display.h"

#include "printer/tenv_text.h"
#include "syntax/rc.h"
#include "syntax/show_value.h"
#include "syntax/type_text.h"

namespace Typing {

namespace {

using Ports = std::vector<std::pair<std::string, TypeDefs::TypeP>>;

// Ports keep the order of the vector, so inputs and outputs read as declared in the kind.
std::string showPorts(const Ports& ports) {
  std::vector<std::string> items;
  items.reserve(ports.size());
  for (const auto& [name, type] : ports)
    items.push_back(orvo::showPair(orvo::showString(name), TypeDefs::tyText(type)));
  return orvo::showList(items);
}

}  // namespace

// One lambda per alternative and no catch-all: a kind added to GlobalKind does not compile here
// until it has a text.
std::string showGlobalKind(const GlobalKind& k) {
  return std::visit(
      orvo::overloaded{[](const GlFun0&) { return std::string("GlFun0"); },
                       [](const GlFun& f) { return "GlFun " + orvo::showIntArg(f.arity); },
                       [](const GlCons& c) { return "GlCons " + orvo::showIntArg(c.arity); },
                       [](const GlUnion&) { return std::string("GlUnion"); },
                       [](const GlExn&) { return std::string("GlExn"); },
                       [](const GlStream&) { return std::string("GlStream"); },
                       [](const GlBox& b) { return "GlBox " + showPorts(b.inputs) + " " + showPorts(b.outputs); }},
      k);
}

std::string tcCafB(const TEnv& env) {
  std::vector<std::string> items;
  env.forEach([&](const std::string& name, const TypeScheme& scheme) {
    // With "#c" and "f" bound, just "#c" is listed.
    if (name.starts_with("#"))
      items.push_back(orvo::showPair(orvo::showString(name), TrafosAux::showTypeScheme(scheme)));
  });
  return "fromList " + orvo::showList(items);
}

TEnv tcEmptyEnv() { return TEnv(); }

}  // namespace Typing
