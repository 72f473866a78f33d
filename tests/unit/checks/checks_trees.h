// Trees and runners for the tests of the name pass's checks.
#pragma once

#include <string>
#include <utility>

#include "fatal_text.h"
#include "tree_builder.h"

namespace orvotest::tree {

inline DeclP streamD(std::string n) {
  return mkDecl(StreamD{IODevice{true, std::move(n), "dev", std::nullopt}, Annots()});
}
inline DeclP exnD(std::string n) { return mkDecl(ExnD{std::move(n), tupleT({})}); }
inline DeclP unionD(std::string n, Names params, std::vector<Constr> cs) {
  return mkDecl(UnionD{std::move(n), std::move(params), std::move(cs)});
}
inline DeclP constrD(std::string c, Exps args) { return mkDecl(ConstrD{std::move(c), std::move(args)}); }
inline ExpP noMatch() { return mkExp(NoMatchE{}); }
inline ExpP wild() { return mkExp(WildE{}); }
inline ExpP str(std::string s) { return mkExp(StringE{std::move(s)}); }
inline ExpP cons(ExpP x, ExpP xs) { return ap(":", {std::move(x), std::move(xs)}); }
inline ExpP nil() { return ap("[]", {}); }

// The errors a check appends to an empty text, or the text of its stop.
template <class F>
std::string errsOf(F check) {
  std::string errs;
  std::string stop = fatalText([&] { check(errs); });
  return stop == "no error" ? errs : "stop: " + stop;
}

}  // namespace orvotest::tree
