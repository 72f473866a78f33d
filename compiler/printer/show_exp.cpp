// The display of expressions (and patterns).
#include <cinttypes>
#include <cstdio>

#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"
#include "syntax/type_text.h"

namespace ShowAnnot {

using namespace AbsSyn;

namespace {

std::string commas(const Exps& xs) {
  return showWithSep([](const ExpP& e) { return ashow(e); }, ",", xs);
}

std::string decls(const Decls& ds) {
  return showWithSep([](const DeclP& d) { return ashow(d); }, ";", ds);
}

// A word is an unsigned machine word: a negative value stands for its
// two's-complement bit pattern.
std::string hexWord(int64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%" PRIX64, static_cast<uint64_t>(v));
  return buf;
}

std::string rax5Signal(const ExpP& e) {
  const auto signal = getARax5Signal(e);
  return signal ? "Just " + orvo::showPair(std::to_string(signal->first), orvo::showString(signal->second)) : "Nothing";
}

std::string maybeExp(const std::optional<ExpP>& e) { return e ? "Just " + ashow(*e) : "Nothing"; }

std::string constr(const std::string& name, const Exps& args, const std::string& suffix) {
  return args.empty() ? name : name + " " + ashow(args) + suffix;
}

}  // namespace

std::string typeSuffix(const Annots& annots) {
  const auto type = getAType(annots);
  return type ? "<<Just " + TypeDefs::tyText(*type) + ">>" : "<<Nothing>>";
}

std::string typeSuffix(const ExpP& e) { return typeSuffix(e->annots); }

std::string showAmount(const Amount& a) { return std::to_string(a.first) + a.second; }

bool isListExp(const ExpP& e) {
  for (const Exp* n = e.get();;) {
    const auto* ap = std::get_if<ApE>(&n->v);
    if (!ap) return false;
    if (ap->name == "[]") return ap->args.empty();
    if (ap->name != ":" || ap->args.size() != 2) return false;
    n = ap->args[1].get();
  }
}

Exps mklist(const ExpP& e) {
  if (!isListExp(e)) orvo::fatal("PANIC: mklist: not a list literal: " + ashow(e));
  Exps out;
  for (const ApE* ap = as<ApE>(e); !ap->args.empty(); ap = as<ApE>(ap->args[1])) out.push_back(ap->args[0]);
  return out;
}

std::string showMatches(const Matches& rules) {
  return showWithSep([](const Match& m) { return ashow(m.first) + " -> " + ashow(m.second) + "\n"; }, "|\n", rules);
}

std::string idOfIdE(const ExpP& e) {
  if (const auto* id = as<IdE>(e)) return id->name;
  orvo::fatal("PANIC: expected IdE but found " + ashow(e));
}

std::string show(const ExpP& e) { return ashow(e); }

std::string ashow(const ExpP& e) {
  const std::string t = typeSuffix(e);
  return std::visit(
      orvo::overloaded{
          [&](const ApE& x) -> std::string {
            if (isListExp(e)) return "[" + commas(mklist(e)) + "]" + t;
            if (x.args.size() == 2 && isBuiltinOp(x.name))
              return "(" + ashow(x.args[0]) + " " + x.name + " " + ashow(x.args[1]) + ")" + t;
            return "(" + x.name + " " + ashow(x.args) + ")" + t;
          },
          [&](const AsE& x) { return orvo::showString(x.name) + "@" + ashow(x.pattern) + t; },
          [&](const BoolE& x) { return (x.value ? "True" : "False") + t; },
          [&](const CharE& x) { return orvo::showChar(x.value) + t; },
          [&](const FloatE& x) { return orvo::showFloat(x.value) + t; },
          [&](const IntE& x) { return std::to_string(x.value) + t; },
          [&](const NatE& x) { return std::to_string(x.value) + t; },
          [&](const WordE& x) { return hexWord(x.value) + t; },
          [&](const TupleE& x) { return "(" + commas(x.components) + ")" + t; },
          [&](const VectorE& x) { return "<<" + commas(x.elements) + ">>" + t; },
          [&](const StringE& x) { return orvo::showString(x.value) + t; },
          [&](const TimeE& x) { return showAmount(x.value) + t; },
          [&](const SpaceE& x) { return showAmount(x.value) + ".." + showAmount(x.second) + t; },
          [&](const BrackE& x) { return "(" + ashow(x.inner) + ")" + t + "<<Rax5: " + rax5Signal(e) + ">>"; },
          [&](const CoerceE& x) { return ashow(x.exp) + " as " + show(x.target) + t; },
          [&](const TypeE& x) { return ashow(x.exp) + "::" + show(x.type) + t; },
          [&](const IdE& x) { return x.name + t; },
          [&](const IfE& x) {
            return "if " + ashow(x.cond) + " then " + ashow(x.then_) + " else " + ashow(x.else_) + t;
          },
          [&](const CaseE& x) { return "case " + ashow(x.scrutinee) + " of\n" + showMatches(x.rules) + t; },
          [&](const LetE& x) { return "let " + decls(x.decls) + " in " + ashow(x.body) + t; },
          [&](const RaiseE& x) { return "raise " + orvo::showString(x.exn) + " " + ashow(x.arg) + t; },
          [&](const ProfileE& x) { return "profile " + ashow(x.exp) + t; },
          [&](const TraceE&) -> std::string { return "unknown expression"; },
          [&](const VerifyE& x) { return "verify " + ashow(x.exp) + t; },
          [&](const ConsumeE&) { return "_*" + t; },
          [&](const NoMatchE&) { return "*" + t; },
          [&](const WildE&) { return "_" + t; },
          [&](const WithinE& x) {
            return ashow(x.exp) + " within " + ashow(x.bound) + (x.exn ? " raising " + *x.exn : "") + t;
          },
          [&](const MIdE& x) { return "(" + orvo::showString(x.name.first) + "," + maybeExp(x.name.second) + ")" + t; },
          [&](const MacroE& x) { return ashow(x.exp) + t; },
          [&](const ApETC& x) {
            return "(@TC@ " + x.name + " " + std::to_string(x.third) + " " + std::to_string(x.fourth) + " " +
                   ashow(x.args) + ")" + t;
          },
          [&](const UndefE&) { return "?" + t; },
          [&](const FnE& x) { return "FnE~" + std::to_string(x.clauses.size()) + t; },
          [&](const InStreamE& x) { return "<<input: " + x.name + ">>" + t; },
          [&](const OutStreamE& x) { return "<<output: " + x.second + " to: " + x.first + ">>" + t; },
          [&](const EVectorE& x) { return "<<" + commas(x.elements) + ">>" + t; },
          [&](const ETupleE& x) { return "(" + commas(x.components) + ")" + t; },
          [&](const EListE& x) { return "[" + commas(x.elements) + "]" + t; },
          [&](const ConstrE& x) { return constr(x.constr, x.args, t); },
          [&](const EConstrE& x) { return constr(x.constr, x.args, t); },
          [&](const GLetE& x) { return "glet " + decls(x.decls) + " in " + ashow(x.body) + t; },
      },
      e->v);
}

}  // namespace ShowAnnot
