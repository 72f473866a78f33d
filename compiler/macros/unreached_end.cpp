#include "macros/unreached_end.h"

#include <optional>

namespace AbsSyn {

namespace {

// The declaration that names the end among its links, and the place there.
struct Naming {
  const WireD* wiring;
  size_t at;
};

std::optional<Naming> namingWiring(const Decls& decls, const std::string& box, const std::string& wire, bool input) {
  for (const DeclP& d : decls) {
    const WireD* w = as<WireD>(d);
    if (!w) continue;
    // An input of the box is fed by another box's output, and the reverse.
    const Links& links = input ? w->outputs : w->inputs;
    for (size_t i = 0; i < links.size(); ++i) {
      const ConnectL* c = std::get_if<ConnectL>(&links[i]);
      if (c && c->box == box && c->port == wire) return Naming{w, i};
    }
  }
  return std::nullopt;
}

// The name of the port at that place of the box's inputs or outputs, or none.
std::optional<std::string> portAt(const Decls& decls, const std::string& box, size_t at, bool input) {
  for (const DeclP& d : decls) {
    const BoxD* b = as<BoxD>(d);
    if (!b || b->name != box) continue;
    for (const auto& [names, type] : input ? b->inputs : b->outputs) {
      if (at < names.size()) return names[at];
      at -= names.size();
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::string unreachedEndReason(const Decls& decls, const std::string& box, const std::string& wire, bool input) {
  std::optional<Naming> naming = namingWiring(decls, box, wire, input);
  if (!naming) return "";
  const std::string& other = naming->wiring->box;
  std::string reason = std::string(": no single wire ") + (input ? "reaches" : "leaves") +
                       " it; the wiring declaration of " + other + " names it, but " + box +
                       " has none of its own and is wired by single wires only";
  if (std::optional<std::string> port = portAt(decls, other, naming->at, !input)) {
    const std::string own = box + "." + wire, far = other + "." + *port;
    reason += " (wire " + (input ? far + " to " + own : own + " to " + far) + ";)";
  }
  return reason;
}

}  // namespace AbsSyn
