// The display of expressions (and patterns).
#include <cinttypes>
#include <cstdio>

#include "printer/show_annot.h"
#include "printer/show_put.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"
#include "syntax/type_text.h"

namespace ShowAnnot {

using namespace AbsSyn;

namespace {

void putLocalDecl(std::string& out, const DeclP& d) { putDecl(out, d, true); }

// A word is an unsigned machine word: a negative value stands for its
// two's-complement bit pattern.
void putHexWord(std::string& out, int64_t v) {
  char buf[24];
  out.append(buf, std::snprintf(buf, sizeof buf, "0x%" PRIX64, static_cast<uint64_t>(v)));
}

void putRax5Signal(std::string& out, const ExpP& e) {
  out += "<<Rax5: ";
  if (const auto signal = getARax5Signal(e))
    putTexts(out, "Just ", orvo::showPair(std::to_string(signal->first), orvo::showString(signal->second)));
  else
    out += "Nothing";
  out += ">>";
}

void putMaybeExp(std::string& out, const std::optional<ExpP>& e) {
  if (!e) {
    out += "Nothing";
    return;
  }
  out += "Just ";
  putExp(out, *e);
}

}  // namespace

void putTypeSuffix(std::string& out, const Annots& annots) {
  const AType* type = firstAnnot<AType>(annots);
  if (!type) {
    out += "<<Nothing>>";
    return;
  }
  putTexts(out, "<<Just ", TypeDefs::tyText(type->type), ">>");
}

std::string typeSuffix(const Annots& annots) { return shown(putTypeSuffix, annots); }

std::string typeSuffix(const ExpP& e) { return typeSuffix(e->annots); }

void putAmount(std::string& out, const Amount& a) {
  putNumber(out, a.first);
  out += a.second;
}

std::string showAmount(const Amount& a) { return shown(putAmount, a); }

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

void putMatches(std::string& out, const Matches& rules) {
  for (size_t i = 0; i < rules.size(); ++i) {
    if (i) out += "|\n";
    putExp(out, rules[i].first);
    out += " -> ";
    putExp(out, rules[i].second);
    out += '\n';
  }
}

std::string showMatches(const Matches& rules) { return shown(putMatches, rules); }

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

void putElement(std::string& out, const ExpP& e) { put(out, e); }

// open, the elements joined by sep, then close.
void putEnclosed(std::string& out, const char* open, const Exps& xs, const char* sep, const char* close) {
  out += open;
  putJoined(out, xs, sep, putElement);
  out += close;
}

// The elements of a list literal in brackets, read along its ":" chain.
void putList(std::string& out, const ExpP& e) {
  out += '[';
  const char* sep = "";
  for (const ApE* ap = as<ApE>(e); !ap->args.empty(); ap = as<ApE>(ap->args[1])) {
    out += sep;
    sep = ",";
    put(out, ap->args[0]);
  }
  out += ']';
}

void put(std::string& out, const ExpP& e, bool notList) {
  // The node's type suffix, appended where its display puts it.
  auto t = [&out, &e] { putTypeSuffix(out, e->annots); };
  auto text = [&out, &t](const auto&... parts) {
    putTexts(out, parts...);
    t();
  };
  auto number = [&out, &t](int64_t n) {
    putNumber(out, n);
    t();
  };
  // A constructor: its name alone, or with its arguments and the suffix.
  auto constr = [&](const std::string& name, const Exps& args) {
    out += name;
    if (args.empty()) return;
    putEnclosed(out, " ", args, " ", "");
    t();
  };
  // keyword, the declarations and " in ", then the body.
  auto let = [&](const char* keyword, const Decls& ds, const ExpP& body) {
    out += keyword;
    putJoined(out, ds, ";", putLocalDecl);
    out += " in ";
    put(out, body);
    t();
  };
  std::visit(
      orvo::overloaded{
          [&](const ApE& x) {
            if (!notList && isListExp(e)) {
              putList(out, e);
            } else if (x.args.size() == 2 && isBuiltinOp(x.name)) {
              out += '(';
              put(out, x.args[0]);
              putTexts(out, ' ', x.name, ' ');
              put(out, x.args[1], x.name == ":");
              out += ')';
            } else {
              putTexts(out, '(', x.name, ' ');
              putEnclosed(out, "", x.args, " ", ")");
            }
            t();
          },
          [&](const AsE& x) {
            putTexts(out, orvo::showString(x.name), '@');
            put(out, x.pattern);
            t();
          },
          [&](const BoolE& x) { text(x.value ? "True" : "False"); },
          [&](const CharE& x) { text(orvo::showChar(x.value)); },
          [&](const FloatE& x) { text(orvo::showFloat(x.value)); },
          [&](const IntE& x) { number(x.value); },
          [&](const NatE& x) { number(x.value); },
          [&](const WordE& x) {
            putHexWord(out, x.value);
            t();
          },
          [&](const TupleE& x) {
            putEnclosed(out, "(", x.components, ",", ")");
            t();
          },
          [&](const VectorE& x) {
            putEnclosed(out, "<<", x.elements, ",", ">>");
            t();
          },
          [&](const StringE& x) { text(orvo::showString(x.value)); },
          [&](const TimeE& x) {
            putAmount(out, x.value);
            t();
          },
          [&](const SpaceE& x) {
            putAmount(out, *x.value);
            out += "..";
            putAmount(out, *x.second);
            t();
          },
          [&](const BrackE& x) {
            out += '(';
            put(out, x.inner);
            out += ')';
            t();
            putRax5Signal(out, e);
          },
          [&](const CoerceE& x) {
            put(out, x.exp);
            out += " as ";
            putType(out, x.target);
            t();
          },
          [&](const TypeE& x) {
            put(out, x.exp);
            out += "::";
            putType(out, x.type);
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
            out += " of\n";
            putMatches(out, x.rules);
            t();
          },
          [&](const LetE& x) { let("let ", x.decls, x.body); },
          [&](const RaiseE& x) {
            putTexts(out, "raise ", orvo::showString(x.exn), ' ');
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
          [&](const NoMatchE&) { text('*'); },
          [&](const WildE&) { text('_'); },
          [&](const WithinE& x) {
            put(out, x.exp);
            out += " within ";
            put(out, x.bound);
            if (x.exn) putTexts(out, " raising ", *x.exn);
            t();
          },
          [&](const MIdE& x) {
            putTexts(out, '(', orvo::showString(x.name.first), ',');
            putMaybeExp(out, x.name.second);
            out += ')';
            t();
          },
          [&](const MacroE& x) {
            put(out, x.exp);
            t();
          },
          [&](const ApETC& x) {
            putTexts(out, "(@TC@ ", *x.name, ' ');
            putNumber(out, x.third);
            out += ' ';
            putNumber(out, x.fourth);
            out += ' ';
            putEnclosed(out, "", x.args, " ", ")");
            t();
          },
          [&](const UndefE&) { text('?'); },
          [&](const FnE& x) {
            out += "FnE~";
            putNumber(out, x.clauses.size());
            t();
          },
          [&](const InStreamE& x) { text("<<input: ", x.name, ">>"); },
          [&](const OutStreamE& x) { text("<<output: ", *x.second, " to: ", *x.first, ">>"); },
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
          [&](const GLetE& x) { let("glet ", x.decls, x.body); },
      },
      e->v);
}

}  // namespace

void putExp(std::string& out, const ExpP& e) { put(out, e); }

std::string ashow(const ExpP& e) { return shown(putExp, e); }

}  // namespace ShowAnnot
