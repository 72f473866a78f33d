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

// The longest result is 0x and sixteen digits, which fits buf with its terminator, so snprintf
// never cuts it and its return value is the exact length to append. A value of -1 gives
// 0xFFFFFFFFFFFFFFFF.
void putHexWord(std::string& out, int64_t v) {
  char buf[24];
  out.append(buf, std::snprintf(buf, sizeof buf, "0x%" PRIX64, static_cast<uint64_t>(v)));
}

namespace {

// Gives putDecl the two-parameter shape that putJoined calls, and fixes the annotated display for
// declarations inside a let.
void putLocalDecl(std::string& out, const DeclP& d) { putDecl(out, d, true); }

// An absent signal is still written, as showMaybe's text for an empty optional, so the marker
// follows each bracketed expression whether or not it has a signal.
void putRax5Signal(std::string& out, const ExpP& e) {
  const auto signal = getARax5Signal(e);
  putTexts(out, "<<Rax5: ",
           orvo::showMaybe(
               signal ? std::optional(orvo::showPair(std::to_string(signal->first), orvo::showString(signal->second)))
                      : std::nullopt),
           ">>");
}

// The expression follows "Just " without parentheses of its own, unlike Haskell's show, which
// would bracket a compound argument.
void putMaybeExp(std::string& out, const std::optional<ExpP>& e) {
  if (!e) {
    putText(out, "Nothing");
    return;
  }
  putText(out, "Just ");
  putExp(out, *e);
}

}  // namespace

// Only the first AType annotation counts. A node without one still gets a suffix, <<Nothing>>, so
// untyped nodes stay visible in the annotated display.
void putTypeSuffix(std::string& out, const Annots& annots) {
  const AType* type = firstAnnot<AType>(annots);
  if (!type) {
    putText(out, "<<Nothing>>");
    return;
  }
  putTexts(out, "<<Just ", TypeDefs::tyText(type->type), ">>");
}

std::string typeSuffix(const Annots& annots) { return shown(putTypeSuffix, annots); }

std::string typeSuffix(const ExpP& e) { return typeSuffix(e->annots); }

// Nothing is put between the two halves: 10 and "ms" give 10ms.
void putAmount(std::string& out, const Amount& a) {
  putNumber(out, a.first);
  out += a.second;
}

std::string showAmount(const Amount& a) { return shown(putAmount, a); }

// Follows the second argument of each ":" node until the chain ends. 1:2:[] is a list literal; 1:x
// is not when x is an identifier, since the chain then ends in something other than an empty "[]".
// The loop keeps the stack flat for long lists, but each call costs time linear in the chain.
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
  // The check above guarantees that each tail is an ApE, so as<ApE> needs no null test here, and
  // that only the closing "[]" has no arguments. 1:2:[] gives the elements 1 and 2, and a lone
  // "[]" gives none.
  for (const ApE* ap = as<ApE>(e); !ap->args.empty(); ap = as<ApE>(ap->args[1])) out.push_back(ap->args[0]);
  return out;
}

void putMatches(std::string& out, const Matches& rules) {
  // Requests the patterns and bodies of all rules before the first is shown, so that their memory
  // fetches can overlap.
  for (const Match& m : rules) {
    __builtin_prefetch(m.first.get());
    __builtin_prefetch(m.second.get());
  }
  for (size_t i = 0; i < rules.size(); ++i) {
    // Each rule ends its own line, so the bar stands alone on a line between two rules: "p -> a",
    // "|", "q -> b". No rules give no text.
    if (i) putText(out, "|\n");
    putExp(out, rules[i].first);
    putText(out, " -> ");
    putExp(out, rules[i].second);
    out += '\n';
  }
}

std::string showMatches(const Matches& rules) { return shown(putMatches, rules); }

// Returns the bare name, without the type suffix that ashow would add. Any other node kind is
// fatal, so callers must already know that they hold an identifier.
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
void putEnclosed(std::string& out, std::string_view open, const Exps& xs, std::string_view sep,
                 std::string_view close) {
  putText(out, open);
  // putJoined calls its function with two arguments, and a default argument is lost when a
  // function is passed on, so putExp stands in for put.
  putJoined(out, xs, sep, putExp);
  putText(out, close);
}

// The elements of a list literal in brackets, read along its ":" chain.
void putList(std::string& out, const ExpP& e) {
  // Requires that isListExp(e) holds, because the tails are dereferenced without a test. Elements
  // show their own type suffixes, but the inner ":" nodes and the closing "[]" do not; the caller
  // adds the suffix of the outermost node.
  out += '[';
  const ApE* first = as<ApE>(e);
  for (const ApE* ap = first; !ap->args.empty(); ap = as<ApE>(ap->args[1])) {
    if (ap != first) out += ',';
    put(out, ap->args[0]);
  }
  out += ']';
}

// One node's display: a member for each node kind.
struct NodePut {
  std::string& out;
  // The whole node is kept because each operator() receives only the variant's content, while the
  // type suffix needs the node's annotations.
  const ExpP& e;
  // Read only by the ApE display, to skip a list test whose answer is already known.
  bool notList;

  // The node's type suffix, appended where its display puts it.
  void t() const { putTypeSuffix(out, e->annots); }
  template <class... Parts>
  void text(const Parts&... parts) const {
    putTexts(out, parts...);
    t();
  }
  void enclosed(std::string_view open, const Exps& xs, std::string_view sep, std::string_view close) const {
    putEnclosed(out, open, xs, sep, close);
    t();
  }
  // prefix, then the display of inner.
  void prefixed(std::string_view prefix, const ExpP& inner) const {
    putText(out, prefix);
    put(out, inner);
    t();
  }
  // The display of inner, then suffix and the type.
  void suffixed(const ExpP& inner, std::string_view suffix, const TypeP& type) const {
    // Two types can appear here: the one written in the source, put by putType, and then the
    // node's annotated type from t().
    put(out, inner);
    putText(out, suffix);
    putType(out, type);
    t();
  }
  // A constructor: its name alone, or with its arguments and the suffix.
  void constr(const std::string& name, const Exps& args) const {
    out += name;
    if (args.empty()) return;
    // The opening blank separates the name from its first argument, so C with a and b reads "C a
    // b", without parentheses.
    enclosed(" ", args, " ", "");
  }
  // keyword, the declarations and " in ", then the body.
  void let(std::string_view keyword, const Decls& ds, const ExpP& body) const {
    putText(out, keyword);
    putJoined(out, ds, ";", putLocalDecl);
    prefixed(" in ", body);
  }

  void operator()(const ApE& x) const {
    prefetchAll(x.args);
    // The list test comes first so that a complete ":" chain is shown in brackets and not as
    // nested infix operators.
    if (!notList && isListExp(e)) {
      putList(out, e);
    } else if (x.args.size() == 2 && isBuiltinOp(x.name)) {
      out += '(';
      put(out, x.args[0]);
      putTexts(out, ' ', x.name, ' ');
      // If this ":" chain is not a list literal, neither is its rest, so the test is skipped
      // there. Without this, each node of 1:2:3:x would scan the remaining chain again and the
      // time would grow quadratically. Under other operators the right operand may well be a list,
      // so it is tested.
      put(out, x.args[1], x.name == ":");
      out += ')';
    } else {
      // Prefix form for everything else: f with a and b gives (f a b). The blank after the name is
      // written even when there are no arguments.
      putTexts(out, '(', x.name, ' ');
      putEnclosed(out, "", x.args, " ", ")");
    }
    t();
  }
  void operator()(const AsE& x) const {
    putTexts(out, orvo::showString(x.name), '@');
    put(out, x.pattern);
    t();
  }
  void operator()(const BoolE& x) const { text(x.value ? "True" : "False"); }
  void operator()(const CharE& x) const { text(orvo::showChar(x.value)); }
  void operator()(const FloatE& x) const { text(orvo::showFloat(x.value)); }
  void operator()(const IntE& x) const { number(x.value); }
  void operator()(const NatE& x) const { number(x.value); }
  void number(int64_t n) const {
    putNumber(out, n);
    t();
  }
  void operator()(const WordE& x) const {
    putHexWord(out, x.value);
    t();
  }
  void operator()(const TupleE& x) const { enclosed("(", x.components, ",", ")"); }
  void operator()(const VectorE& x) const { enclosed("<<", x.elements, ",", ">>"); }
  void operator()(const StringE& x) const { text(orvo::showString(x.value)); }
  void operator()(const TimeE& x) const {
    putAmount(out, x.value);
    t();
  }
  void operator()(const SpaceE& x) const {
    putAmount(out, *x.value);
    putText(out, "..");
    putAmount(out, *x.second);
    t();
  }
  void operator()(const BrackE& x) const {
    out += '(';
    put(out, x.inner);
    out += ')';
    t();
    putRax5Signal(out, e);
  }
  void operator()(const CoerceE& x) const { suffixed(x.exp, " as ", x.target); }
  void operator()(const TypeE& x) const { suffixed(x.exp, "::", x.type); }
  void operator()(const IdE& x) const { text(x.name); }
  void operator()(const IfE& x) const {
    putText(out, "if ");
    put(out, x.cond);
    putText(out, " then ");
    put(out, x.then_);
    prefixed(" else ", x.else_);
  }
  void operator()(const CaseE& x) const {
    putText(out, "case ");
    put(out, x.scrutinee);
    putText(out, " of\n");
    putMatches(out, x.rules);
    // putMatches ends with a line break when there are rules, so this suffix then starts a line of
    // its own.
    t();
  }
  void operator()(const LetE& x) const { let("let ", x.decls, x.body); }
  void operator()(const RaiseE& x) const {
    putTexts(out, "raise ", orvo::showString(x.exn), ' ');
    put(out, x.arg);
    t();
  }
  void operator()(const ProfileE& x) const { prefixed("profile ", x.exp); }
  void operator()(const TraceE&) const { putText(out, "unknown expression"); }
  void operator()(const VerifyE& x) const { prefixed("verify ", x.exp); }
  void operator()(const ConsumeE&) const { text("_*"); }
  void operator()(const NoMatchE&) const { text('*'); }
  void operator()(const WildE&) const { text('_'); }
  void operator()(const WithinE& x) const {
    put(out, x.exp);
    putText(out, " within ");
    put(out, x.bound);
    // The raising part appears only when an exception is given, and its name is written as it is,
    // whereas RaiseE passes its name through showString.
    if (x.exn) putTexts(out, " raising ", *x.exn);
    t();
  }
  void operator()(const MIdE& x) const {
    putTexts(out, '(', orvo::showString(x.name.first), ',');
    putMaybeExp(out, x.name.second);
    out += ')';
    t();
  }
  // The macro node leaves no text of its own except its type suffix, which follows the suffix of
  // the inner expression.
  void operator()(const MacroE& x) const { prefixed("", x.exp); }
  void operator()(const ApETC& x) const {
    putTexts(out, "(@TC@ ", *x.name, ' ');
    putNumber(out, x.third);
    out += ' ';
    putNumber(out, x.fourth);
    out += ' ';
    enclosed("", x.args, " ", ")");
  }
  void operator()(const UndefE&) const { text('?'); }
  // Shows only how many clauses there are, not their contents: two clauses give FnE~2 and the type
  // suffix.
  void operator()(const FnE& x) const {
    putText(out, "FnE~");
    putNumber(out, x.clauses.size());
    t();
  }
  void operator()(const InStreamE& x) const { text("<<input: ", x.name, ">>"); }
  void operator()(const OutStreamE& x) const { text("<<output: ", *x.second, " to: ", *x.first, ">>"); }
  void operator()(const EVectorE& x) const { enclosed("<<", x.elements, ",", ">>"); }
  void operator()(const ETupleE& x) const { enclosed("(", x.components, ",", ")"); }
  void operator()(const EListE& x) const { enclosed("[", x.elements, ",", "]"); }
  void operator()(const ConstrE& x) const { constr(x.constr, x.args); }
  void operator()(const EConstrE& x) const { constr(x.constr, x.args); }
  void operator()(const GLetE& x) const { let("glet ", x.decls, x.body); }
};

void put(std::string& out, const ExpP& e, bool notList) {
  // The annotation set is read last, for the type suffix: fetched now, it
  // arrives while the node's parts are shown.
  __builtin_prefetch(&e->annots.list());
  // The visitor must accept every node kind, so a kind added to the variant does not compile until
  // NodePut can display it.
  std::visit(NodePut{out, e, notList}, e->v);
}

}  // namespace

void putExp(std::string& out, const ExpP& e) { put(out, e); }

std::string ashow(const ExpP& e) { return shown(putExp, e); }

}  // namespace ShowAnnot
