// Builders of links, wiring declarations and their raw forms for the tests of
// macro expansion.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fatal_text.h"
#include "tree_builder.h"

namespace orvotest::tree {

// Gives the same tree as ap with two arguments, so tests can compare one with the other.
inline ExpP op(std::string name, ExpP a, ExpP b) { return ap(std::move(name), {std::move(a), std::move(b)}); }

// The source end comes first: single(conn("w1", "o"), conn("w2", "i")) gives w1 an output and w2
// an input.
inline DeclP single(Link a, Link b) { return mkDecl(SingleWireD{std::move(a), std::move(b)}); }
// Without n there is one copy, named exactly to. With n the copies are numbered from 1, even a
// single one: "w" and 3 give w1, w2 and w3.
inline DeclP repl(std::string from, std::string to, std::optional<int64_t> n = std::nullopt) {
  return mkDecl(ReplD{std::move(from), std::move(to), n});
}
// The box has no rules and no handlers, so only its ports and locals matter to a test.
inline DeclP wiredBox(std::string n, Names ins, Names outs, Decls locals = {}) {
  return box(std::move(n), unfair({}, {}, std::move(locals)), ports({std::move(ins)}), ports({std::move(outs)}));
}

// Raw forms, as the parser builds them.
inline IndexedName ref(std::string n, std::optional<ExpP> index = std::nullopt) { return {std::move(n), index}; }
// Both names can carry an index expression, while conn takes finished names such as "w1".
inline MLink mconn(IndexedName b, IndexedName w, LinkProps ps = {}) {
  return MConnectL{std::move(b), std::move(w), std::move(ps)};
}
inline MLink mstream(IndexedName s, LinkProps ps = {}) { return MStreamL{std::move(s), std::move(ps)}; }
inline DeclP rawWire(IndexedName b, MLinks ins, MLinks outs) {
  return mkDecl(RawWireD{std::move(b), std::move(ins), std::move(outs)});
}
inline DeclP rawSingle(MLink a, MLink b) { return mkDecl(RawSingleWireD{std::move(a), std::move(b)}); }
// Count and index are expressions, so they can name constants: with k = 2, ref("c", id("k")) as
// the target names the copy c2.
inline DeclP rawRepl(IndexedName from, IndexedName to, std::optional<ExpP> n = std::nullopt) {
  return mkDecl(RawReplD{std::move(from), std::move(to), std::move(n)});
}
// The exceptions come last so that they can be left out, although ForWireD holds them before the
// body.
inline DeclP forWire(std::string v, ExpP lo, ExpP hi, DeclP body, std::optional<Exps> except = std::nullopt) {
  return mkDecl(ForWireD{std::move(v), std::move(lo), std::move(hi), std::move(except), std::move(body)});
}
inline DeclP wireMac(std::string n, Names ps, DeclP body) {
  return mkDecl(RawWireMacD{std::move(n), std::move(ps), std::move(body)});
}
inline DeclP wireMacApp(IndexedName m, MLinks args) { return mkDecl(RawWireMacAppD{std::move(m), std::move(args)}); }
inline DeclP rawInitial(IndexedName n, std::vector<std::pair<IndexedName, ExpP>> vs) {
  return mkDecl(RawInitialD{std::move(n), std::move(vs)});
}

}  // namespace orvotest::tree
