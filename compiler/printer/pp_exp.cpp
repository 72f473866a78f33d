// Expressions as documents. Almost every form ends with its type annotation
// beside with a blank, so without types almost every form ends with a blank.
#include <algorithm>

#include "printer/pp_parts.h"
#include "printer/show_annot.h"
#include "printer/show_put.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/max_vars.h"
#include "syntax/queries.h"
#include "syntax/show_value.h"

namespace Pretty {

using namespace AbsSyn;

// The annotation belongs to e, not to d, so a caller passes the node whose type is to be shown; d
// is the finished document without it.
Doc annotated(const TEnv& env, const ExpP& e, const Doc& d) { return besideBlank(d, ppTypeAnnot(env, e)); }

// Also lays out the arguments of applications and the parameters in declarations.
Doc blankRow(const Docs& ds) { return rowBlanks(punctuate(blank(), ds)); }

namespace {

Docs printAll(const TEnv& env, const Exps& xs) {
  Docs out;
  out.reserve(xs.size());
  for (const ExpP& x : xs) out.push_back(ppPrime(env, x));
  return out;
}

Doc commaRow(const TEnv& env, const Exps& xs) { return rowBlanks(punctuate(comma(), printAll(env, xs))); }

// A name, in parentheses when it begins with an upper-case letter.
Doc identifier(const std::string& name) { return startsUpper(name) ? parens(text(name)) : text(name); }

// A float in parentheses only below zero (negative zero and NaN stand bare).
std::string floatText(float f) {
  // The test is on the value, not on the text: -1.5 is put in parentheses and 1.5 is not.
  const std::string s = orvo::showFloat(f);
  return f < 0.0f ? "(" + s + ")" : s;
}

std::string hexWord(int64_t v) { return ShowAnnot::shown(ShowAnnot::putHexWord, v); }

// An argument that is an identifier gets no parentheses here, since identifier already adds them
// to an upper-case name; any other argument is wrapped together with its type annotation. A
// constructor without arguments is itself put in parentheses, as identifier does with an
// upper-case name.
Doc constructorApplication(const TEnv& env, const std::string& c, const Exps& args) {
  if (args.empty()) return parens(text(c));
  Docs printed;
  printed.reserve(args.size());
  for (const ExpP& a : args) printed.push_back(as<IdE>(a) ? ppPrime(env, a) : parens(ppPrime(env, a)));
  return besideBlank(text(c), blankRow(printed));
}

// annot is chosen by the caller because the two forms differ: "let" shows the type annotation of
// its body, "glet" that of the whole expression. The declarations are separated by semicolons and
// hang under the keyword.
Doc letForm(const TEnv& env, const std::string& keyword, const Decls& decls, const ExpP& body, const Doc& annot) {
  Docs printed;
  printed.reserve(decls.size());
  for (const DeclP& d : decls) printed.push_back(ppPrime(env, d));
  return above(hang(text(keyword), 2, column(punctuate(semi(), printed))),
               besideBlank(ppBesideOrAbove(text("in"), ppPrime(env, body)), annot));
}

// The trailing digits of base, and base without them and the one character
// before them (empty when base is not that long).
std::pair<std::string, std::string> splitNumbered(const std::string& base) {
  // Walks back from the end over the digits, so start is the length of the part before them, and
  // equals the whole length when there are none.
  size_t start = base.size();
  while (start > 0 && base[start - 1] >= '0' && base[start - 1] <= '9') --start;
  const std::string digits = base.substr(start);
  // One more than the digits, for the separating character: "f_12" has cut 3 and gives "f" and
  // "12". Without digits one character is still dropped, so "ab" gives "a" and no digits; "12" is
  // shorter than its cut of 3 and gives an empty name.
  const size_t cut = digits.size() + 1;
  return {base.size() >= cut ? base.substr(0, base.size() - cut) : std::string(), digits};
}

// The length is tested first, since the subtraction would wrap round for a string shorter than the
// suffix.
bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The case header over an identifier: the keyword, the number and the name
// that the generated names of lifted and box cases encode.
Doc caseHeader(const TEnv& env, const ExpP& scrutinee, int64_t m) {
  static const std::string lifted = "_I_am_a_lifted_Case", boxed = "_I_am_a_box_Case";
  // Only an identifier can carry an encoded name; any other scrutinee is printed in full after the
  // plain keyword and m, the number found by caseForm.
  const IdE* id = as<IdE>(scrutinee);
  if (!id) return rowBlanks({text("case"), number(m), ppPrime(env, scrutinee), text("of")});
  std::string keyword = "case", name = id->name;
  Doc count = number(m);
  const bool isLifted = endsWith(name, lifted);
  if (isLifted || endsWith(name, boxed)) {
    keyword = isLifted ? "fcase" : "bcase";
    // The suffix is cut off before the split, because the digits stand in front of it. With m = 3,
    // "f_007_I_am_a_lifted_Case" gives "fcase", 7 and f, while "f_007_I_am_a_box_Case" gives
    // "bcase", 3 and f: a box case uses its digits only to decide whether a number is shown.
    const auto [shown, digits] = splitNumbered(name.substr(0, name.size() - (isLifted ? lifted : boxed).size()));
    name = shown;
    // The value of the digits, written without leading zeros.
    const size_t firstNonZero = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    // For "000" no non-zero digit is found and the min above picks the last index, 2, so "0" is
    // kept. For no digits that index is meaningless, so the empty test has to come first.
    count = digits.empty() ? text("") : isLifted ? text(digits.substr(firstNonZero)) : number(m);
  }
  // The shortened name keeps the annotations of the scrutinee, so the type printed beside it stays
  // that of the original identifier.
  const ExpP shownId = mkExp(IdE{name}, scrutinee->annots);
  return rowBlanks({text(keyword), count, ppPrime(env, shownId), text("of")});
}

// The rules are gone through once, both to find the number for the header and to turn each match
// into the clause form that ppMatches takes. A case without rules is fatal.
Doc caseForm(const TEnv& env, const ExpP& e, const CaseE& c) {
  if (c.rules.empty()) orvo::fatal("PANIC: CaseE with empty rule list: CASE " + ShowAnnot::ashow(c.scrutinee));
  int64_t m = 0;
  std::vector<Clause> rules;
  rules.reserve(c.rules.size());
  for (const Match& r : c.rules) {
    // The largest maxVars of all the patterns: 2, 0 and 3 give 3. Starting from 0 keeps it from
    // falling below zero.
    m = std::max(m, maxVars(r.first));
    // The pattern stays whole as a one-element list; unlike in bodyMatchPairs, a tuple is not
    // split into components.
    rules.push_back({{r.first}, r.second});
  }
  // The type of the whole case stands after "esac", apart from the types printed within the rules.
  return column({caseHeader(env, c.scrutinee, m), nest(2, ppMatches(env, rules)), annotated(env, e, text("esac"))});
}

// The type of the whole conditional follows the else part, after the annotation that part prints
// for itself.
Doc conditional(const TEnv& env, const ExpP& e, const IfE& c) {
  return column({hang(text("if"), 2, ppPrime(env, c.cond)), hang(text("then"), 2, ppPrime(env, c.then_)),
                 annotated(env, e, hang(text("else"), 2, ppPrime(env, c.else_)))});
}

// A signal is printed in front of the parentheses: number 4 and name s give <> 4 ; "s" <> and then
// the expression. The signal belongs to the annotations of the bracket, so the caller fetches it
// from there.
Doc bracketed(const TEnv& env, const ExpP& inner, const std::optional<std::pair<int64_t, std::string>>& signal) {
  if (!signal) return parens(ppPrime(env, inner));
  return rowBlanks({text("<>"), number(signal->first), text(";"), text("\"" + signal->second + "\""), text("<>"),
                    parens(ppPrime(env, inner))});
}

// Printed as a pair of the quoted name and the optional index, so a name without an index still
// has both parts.
Doc macroName(const IndexedName& n) {
  const std::optional<std::string> index =
      n.second ? std::optional<std::string>(ShowAnnot::ashow(*n.second)) : std::nullopt;
  return text(orvo::showPair(orvo::showString(n.first), orvo::showMaybe(index)));
}

}  // namespace

// Calls itself for the parts of an expression and adds each node's own annotation on the way out.
// There is no generic branch, so a new kind of expression does not compile until it is given a
// form here, unlike in the printing of declarations.
Doc ppPrime(const TEnv& env, const ExpP& e) {
  const auto ann = [&](const Doc& d) { return annotated(env, e, d); };
  // For forms printed by ashow alone: no annotation is added, and so no trailing blank.
  const auto plain = [&] { return text(ShowAnnot::ashow(e)); };
  return std::visit(
      orvo::overloaded{
          [&](const ApE&) { return ppApplication(env, e); },
          [&](const ApETC&) { return ppApplication(env, e); },
          [&](const AsE& x) {
            return ann(rowBlanks({text(x.name), text("@"), ppPrime(env, x.pattern)}));
          },
          [&](const BoolE& x) { return ann(text(x.value ? "true" : "false")); },
          [&](const CharE& x) { return ann(text(orvo::showChar(x.value))); },
          [&](const FloatE& x) { return ann(text(floatText(x.value))); },
          [&](const IntE& x) { return ann(text(orvo::showIntArg(x.value))); },
          [&](const NatE& x) { return ann(text(orvo::showIntArg(x.value))); },
          [&](const WordE& x) { return ann(text(hexWord(x.value))); },
          [&](const TupleE& x) { return ann(parens(commaRow(env, x.components))); },
          [&](const ETupleE& x) { return ann(parens(commaRow(env, x.components))); },
          [&](const VectorE& x) {
            return ann(row({text("<<"), commaRow(env, x.elements), text(">>")}));
          },
          [&](const EVectorE& x) {
            return ann(row({text("<<"), commaRow(env, x.elements), text(">>")}));
          },
          [&](const StringE& x) {
            return ann(row({text("\""), text(orvo::stringText(x.value)), text("\"")}));
          },
          [&](const TimeE& x) { return ann(besideBlank(number(x.value.first), text(x.value.second))); },
          [&](const BrackE& x) { return ann(bracketed(env, x.inner, getARax5Signal(e))); },
          [&](const CoerceE& x) {
            return ann(rowBlanks({ppPrime(env, x.exp), text("as"), ppPrime(env, x.target)}));
          },
          [&](const TypeE& x) {
            return ann(rowBlanks({ppPrime(env, x.exp), text("::"), ppPrime(env, x.type)}));
          },
          [&](const IdE& x) { return ann(identifier(x.name)); },
          [&](const IfE& x) { return conditional(env, e, x); },
          [&](const CaseE& x) { return caseForm(env, e, x); },
          [&](const LetE& x) { return letForm(env, "let", x.decls, x.body, ppTypeAnnot(env, x.body)); },
          [&](const GLetE& x) { return letForm(env, "glet", x.decls, x.body, ppTypeAnnot(env, e)); },
          [&](const RaiseE& x) {
            // The annotation stands inside the parentheses with the argument, although it is the
            // type of the whole raise expression.
            return besideBlank(text("raise "),
                               parens(rowBlanks({text(x.exn), ppPrime(env, x.arg), ppTypeAnnot(env, e)})));
          },
          [&](const ProfileE& x) { return ann(besideBlank(ppComment(text("profile ")), ppPrime(env, x.exp))); },
          [&](const VerifyE& x) { return ann(besideBlank(text("verify "), ppPrime(env, x.exp))); },
          [&](const WildE&) { return ann(text("_")); },
          [&](const WithinE& x) {
            // The bound is printed by ashow rather than ppPrime, so it does not pass through
            // annotated as the expression before it does.
            Docs parts = {ppPrime(env, x.exp), text("within"), text(ShowAnnot::ashow(x.bound))};
            // The exception is optional; without it the text ends after the bound.
            if (x.exn) parts.insert(parts.end(), {text("raising"), text(*x.exn)});
            return ann(rowBlanks(parts));
          },
          [&](const MIdE& x) { return ann(macroName(x.name)); },
          [&](const MacroE& x) { return besideBlank(ppPrime(env, x.exp), ppTypeAnnot(env, e)); },
          [&](const UndefE&) { return ann(text("?")); },
          [&](const FnE& x) { return ann(besideBlank(text("FnE~"), number(static_cast<int64_t>(x.clauses.size())))); },
          [&](const InStreamE& x) {
            return ann(row({text("<<input:"), text(x.name), text(">>")}));
          },
          [&](const OutStreamE& x) {
            // The second of the pair is printed first: with first s and second v the text starts
            // with <<output:v and ends with s>>.
            return ann(
                row({besideBlank(besideBlank(row({text("<<output:"), text(*x.second)}), text("to: ")), text(*x.first)),
                     text(">>")}));
          },
          [&](const ConstrE& x) { return ann(constructorApplication(env, x.constr, x.args)); },
          [&](const EConstrE& x) { return ann(constructorApplication(env, x.constr, x.args)); },
          [&](const SpaceE&) { return plain(); },
          [&](const TraceE&) { return plain(); },
          [&](const ConsumeE&) { return plain(); },
          [&](const NoMatchE&) { return plain(); },
          [&](const EListE&) { return plain(); },
      },
      e->v);
}

}  // namespace Pretty
