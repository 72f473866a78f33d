// Box bodies, link properties and match pairs, and the whole program with
// its statistics and checksum.
#include <unordered_map>

#include "printer/pretty.h"
#include "printer/show_annot.h"
#include "printer/type_texts.h"
#include "syntax/queries.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/utf8_pieces.h"

namespace Pretty {

using namespace AbsSyn;

// The marker is an output comment naming the kind of body. Each pattern goes to ppMatches whole,
// as a one-element list, whereas the box declaration prints its rules split by bodyMatchPairs.
Doc ppPrime(const TEnv& env, const Body& b) {
  const std::string marker =
      std::visit(orvo::overloaded{[](const UnfairB&) { return "{-unfair-}"; }, [](const FairB&) { return "{-fair-}"; },
                                  [](const RFairB&) { return "{-semi-fair-}"; }},
                 b);
  std::vector<Clause> rules;
  std::visit(
      [&](const auto& body) {
        // Copies the matches into clauses; both branches of a semi-fair or other body share this
        // code because each kind has a member named rules.
        for (const Match& r : body.rules) rules.push_back({{r.first}, r.second});
      },
      b);
  return besideBlank(text(marker), nest(1, ppMatches(env, rules)));
}

// Only an initial value holds an expression that needs env and ppPrime; the other properties are
// shown as plain text.
Doc ppPrime(const TEnv& env, const LinkProp& p) {
  if (const auto* initial = std::get_if<LPInitial>(&p))
    return besideBlank(text("initially"), ppPrime(env, initial->value));
  return text(ShowAnnot::show(p));
}

Doc ppPrime(const TEnv& env, const Match& m) {
  return above(besideBlank(parens(ppPrime(env, m.first)), text("->")), nest(2, ppPrime(env, m.second)));
}

namespace {

// An empty list still gives a pair of braces.
Doc inBraces(const Docs& members) { return braces(column(punctuate(semi(), members))); }

// The sum of the character codes of a declaration's own rendering, summed
// as it is rendered.
int64_t checksum(const Doc& printed) {
  // A sink that adds up characters instead of storing them, so no string of the whole rendering is
  // built. The text "ab" counts 97 + 98 = 195.
  struct Sum final : Sink {
    int64_t sum = 0;
    orvo::Utf8Pieces text;
    void put(std::string_view piece) override {
      // Pieces may end inside a multi-byte character, so the decoder is kept across calls and the
      // sum is over characters, not bytes.
      text.add(piece, [&](char32_t c) { sum += static_cast<int64_t>(c); });
    }
  } out;
  renderDoc(printed, out);
  // Has to follow the rendering and come before sum is read, so that what the decoder still holds
  // is counted.
  out.text.finish([&](char32_t c) { out.sum += static_cast<int64_t>(c); });
  return out.sum;
}

using FirstDocs = std::unordered_map<std::string, Doc>;

// The printed first function declaration of each name; print(i) prints the
// i-th declaration.
template <class Print>
FirstDocs firstFunctions(const Decls& decls, Print print) {
  // The contains test comes before print, so a later declaration of the same name is not printed
  // at all.
  FirstDocs first;
  for (size_t i = 0; i < decls.size(); ++i)
    if (isFunDecl(decls[i]) && !first.contains(nameofD(decls[i]))) first.emplace(nameofD(decls[i]), print(i));
  return first;
}

// Puts each dependency group in braces of its own. Members that are not functions are left out,
// and a group with none left gives no braces; a function missing from first gives an empty text.
Doc funGroups(const FirstDocs& first, const Typing::DepGroups& groups) {
  Docs out;
  for (const Typing::DepGroup& g : groups) {
    // A group without a cycle is treated as a list of one declaration, so the loop below serves
    // both kinds.
    const Decls members = std::visit(orvo::overloaded{[](const Typing::AcyclicSCC& a) { return Decls{a.decl}; },
                                                      [](const Typing::CyclicSCC& c) { return c.decls; }},
                                     g);
    Docs printed;
    for (const DeclP& m : members) {
      if (!isFunDecl(m)) continue;
      const auto found = first.find(nameofD(m));
      printed.push_back(found == first.end() ? text("") : found->second);
    }
    if (!printed.empty()) out.push_back(inBraces(printed));
  }
  return column(out);
}

}  // namespace

// Prints the declarations itself; ppPrimeModule instead hands over the documents it has already
// made.
Doc ppPrimeFunGroups(const TEnv& env, const Decls& decls, const Typing::DepGroups& groups) {
  return funGroups(firstFunctions(decls, [&](size_t i) { return ppPrime(env, decls[i]); }), groups);
}

// Each declaration is printed once, and that document serves both the checksum and its section of
// the output. The sections follow a fixed order, with the declarations of each in source order
// when all functions form one block.
Doc ppPrimeModule(const TEnv& env, const AModule& m) {
  Docs printed, types, funs, boxes, exprs;
  printed.reserve(m.decls.size());
  int64_t sum = 0;
  for (const DeclP& d : m.decls) {
    const Doc doc = ppPrime(env, d);
    printed.push_back(doc);
    // Counts every declaration, also one that falls into no section below.
    sum += checksum(doc);
    if (isTypeDecl(d) && !isFunTypeD(d)) types.push_back(doc);
    if (isFunDecl(d)) funs.push_back(doc);
    if (isBoxD(d)) boxes.push_back(doc);
    if (isExprD(d)) exprs.push_back(doc);
  }
  // The switch decides between one block holding all functions and one block per dependency group.
  const bool oneBlock = orvo::experimentalSwitch(true);
  const size_t blocks = oneBlock ? 1 : funs.size();
  // The type of main is given only when the program has an expression declaration.
  const Doc mainType =
      exprs.empty()
          ? text("")
          : above(text("-- type of main"),
                  besideBlank(text("-- val main ::"), text(TrafosAux::showTyOpt(orvo::envLookup(env, "main")))));
  // printed has exactly one entry per declaration in the same order, so index i means the same
  // declaration in both lists.
  const Doc functions =
      oneBlock ? inBraces(funs)
               : funGroups(firstFunctions(m.decls, [&](size_t i) { return printed[i]; }), nonRecFunGroups(m.decls));
  const Doc expressions = exprs.empty() ? text("") : above(text("-- Expression:"), column(punctuate(semi(), exprs)));
  return column({
      text(""),
      text("-- " + std::to_string(m.decls.size()) + " declarations in total"),
      text("-- " + std::to_string(funs.size()) + " function declarations, split into " + std::to_string(blocks) +
           " letrec blocks"),
      text("-- checksum: " + std::to_string(sum)),
      text("program"),
      column(types),
      mainType,
      text("-- Functions"),
      functions,
      text("-- Boxes"),
      column(punctuate(semi(), boxes)),
      expressions,
  });
}

}  // namespace Pretty
