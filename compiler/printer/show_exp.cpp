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

void putTypeSuffix(std::string& out, const Annots& annots) {
  const auto type = getAType(annots);
  if (!type) {
    out += "<<Nothing>>";
    return;
  }
  out += "<<Just ";
  out += TypeDefs::tyText(*type);
  out += ">>";
}

}  // namespace

std::string typeSuffix(const Annots& annots) {
  std::string out;
  putTypeSuffix(out, annots);
  return out;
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
  std::string out;
  for (size_t i = 0; i < rules.size(); ++i) {
    if (i) out += "|\n";
    putExp(out, rules[i].first);
    out += " -> ";
    putExp(out, rules[i].second);
    out += '\n';
  }
  return out;
}

std::string idOfIdE(const ExpP& e) {
  if (const auto* id = as<IdE>(e)) return id->name;
  orvo::fatal("PANIC: expected IdE but found " + ashow(e));
}

std::string show(const ExpP& e) { return ashow(e); }

namespace {

// The display of e appended to out, so that a deep tree is shown in time
// linear in its size. notList: e is known not to be a list literal (the
// rest of a ":" chain that is not one).
void put(std::string& out, const ExpP& e, bool notList = false);

// open, the elements joined by sep, then close.
void putEnclosed(std::string& out, const char* open, const Exps& xs, const char* sep, const char* close) {
  out += open;
  for (size_t i = 0; i < xs.size(); ++i) {
    if (i) out += sep;
    put(out, xs[i]);
  }
  out += close;
}

void put(std::string& out, const ExpP& e, bool notList) {
  // The node's type suffix, appended where its display puts it.
  auto t = [&out, &e] { putTypeSuffix(out, e->annots); };
  auto text = [&out, &t](std::string_view s) {
    out += s;
    t();
  };
  // A constructor: its name alone, or with its arguments and the suffix.
  auto constr = [&](const std::string& name, const Exps& args) {
    out += name;
    if (args.empty()) return;
    putEnclosed(out, " ", args, " ", "");
    t();
  };
  std::visit(
      orvo::overloaded{
          [&](const ApE& x) {
            if (!notList && isListExp(e)) {
              putEnclosed(out, "[", mklist(e), ",", "]");
              t();
            } else if (x.args.size() == 2 && isBuiltinOp(x.name)) {
              out += "(";
              put(out, x.args[0]);
              out += ' ';
              out += x.name;
              out += ' ';
              put(out, x.args[1], x.name == ":");
              out += ')';
              t();
            } else {
              out += '(';
              out += x.name;
              out += ' ';
              putEnclosed(out, "", x.args, " ", ")");
              t();
            }
          },
          [&](const AsE& x) {
            out += orvo::showString(x.name);
            out += '@';
            put(out, x.pattern);
            t();
          },
          [&](const BoolE& x) { text(x.value ? "True" : "False"); },
          [&](const CharE& x) { text(orvo::showChar(x.value)); },
          [&](const FloatE& x) { text(orvo::showFloat(x.value)); },
          [&](const IntE& x) { text(std::to_string(x.value)); },
          [&](const NatE& x) { text(std::to_string(x.value)); },
          [&](const WordE& x) { text(hexWord(x.value)); },
          [&](const TupleE& x) {
            putEnclosed(out, "(", x.components, ",", ")");
            t();
          },
          [&](const VectorE& x) {
            putEnclosed(out, "<<", x.elements, ",", ">>");
            t();
          },
          [&](const StringE& x) { text(orvo::showString(x.value)); },
          [&](const TimeE& x) { text(showAmount(x.value)); },
          [&](const SpaceE& x) { text(showAmount(*x.value) + ".." + showAmount(*x.second)); },
          [&](const BrackE& x) {
            out += "(";
            put(out, x.inner);
            out += ')';
            t();
            out += "<<Rax5: " + rax5Signal(e) + ">>";
          },
          [&](const CoerceE& x) {
            put(out, x.exp);
            out += " as " + show(x.target);
            t();
          },
          [&](const TypeE& x) {
            put(out, x.exp);
            out += "::" + show(x.type);
            t();
          },
          [&](const IdE& x) { text(x.name); },
          [&](const IfE& x) {
            out += "if ";
            put(out, x.cond);
            out += " then ";
            put(out, x.then_);
            out += " else ";
            put(out, x.else_);
            t();
          },
          [&](const CaseE& x) {
            out += "case ";
            put(out, x.scrutinee);
            out += " of\n" + showMatches(x.rules);
            t();
          },
          [&](const LetE& x) {
            out += "let " + decls(x.decls) + " in ";
            put(out, x.body);
            t();
          },
          [&](const RaiseE& x) {
            out += "raise " + orvo::showString(x.exn) + " ";
            put(out, x.arg);
            t();
          },
          [&](const ProfileE& x) {
            out += "profile ";
            put(out, x.exp);
            t();
          },
          [&](const TraceE&) { out += "unknown expression"; },
          [&](const VerifyE& x) {
            out += "verify ";
            put(out, x.exp);
            t();
          },
          [&](const ConsumeE&) { text("_*"); },
          [&](const NoMatchE&) { text("*"); },
          [&](const WildE&) { text("_"); },
          [&](const WithinE& x) {
            put(out, x.exp);
            out += " within ";
            put(out, x.bound);
            if (x.exn) out += " raising " + *x.exn;
            t();
          },
          [&](const MIdE& x) {
            out += "(" + orvo::showString(x.name.first) + "," + maybeExp(x.name.second) + ")";
            t();
          },
          [&](const MacroE& x) {
            put(out, x.exp);
            t();
          },
          [&](const ApETC& x) {
            out += "(@TC@ " + *x.name + " " + std::to_string(x.third) + " " + std::to_string(x.fourth) + " ";
            putEnclosed(out, "", x.args, " ", ")");
            t();
          },
          [&](const UndefE&) { text("?"); },
          [&](const FnE& x) { text("FnE~" + std::to_string(x.clauses.size())); },
          [&](const InStreamE& x) { text("<<input: " + x.name + ">>"); },
          [&](const OutStreamE& x) { text("<<output: " + *x.second + " to: " + *x.first + ">>"); },
          [&](const EVectorE& x) {
            putEnclosed(out, "<<", x.elements, ",", ">>");
            t();
          },
          [&](const ETupleE& x) {
            putEnclosed(out, "(", x.components, ",", ")");
            t();
          },
          [&](const EListE& x) {
            putEnclosed(out, "[", x.elements, ",", "]");
            t();
          },
          [&](const ConstrE& x) { constr(x.constr, x.args); },
          [&](const EConstrE& x) { constr(x.constr, x.args); },
          [&](const GLetE& x) {
            out += "glet " + decls(x.decls) + " in ";
            put(out, x.body);
            t();
          },
      },
      e->v);
}

}  // namespace

void putExp(std::string& out, const ExpP& e) { put(out, e); }

std::string ashow(const ExpP& e) {
  std::string out;
  put(out, e);
  return out;
}

}  // namespace ShowAnnot
