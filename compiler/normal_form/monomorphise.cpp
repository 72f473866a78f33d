/*
 * Chooses the typed primitive for a two-operand operator from the type annotations on its
 * operands. monomorphise checks the shape of the application, returns comparisons unchanged, finds
 * the class of the first operand and requires the second to match it. The op2 function of that
 * class then makes the new name by adding a suffix, and isTypedOperatorName recognises such names
 * by splitting the suffix off again.
 */
#include "normal_form/monomorphise.h"

#include <set>

#include "normal_form/node_texts.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/prim_env.h"
#include "syntax/show_value.h"
#include "syntax/state.h"

namespace Trafos {

using namespace AbsSyn;
using TypeDefs::TagKind;
using TypeDefs::TypeP;

namespace {

bool isOverloaded(const std::string& f) {
  static const std::set<std::string> names = [] {
    std::set<std::string> out;
    for (const auto& entry : orvo::primOverloadedOps()) out.insert(entry.first);
    return out;
  }();
  return names.contains(f);
}

bool isComparison(const std::string& f) {
  static const std::set<std::string> names{"==", "!=", ">", ">=", "<", "<="};
  return names.contains(f);
}

std::string suffixed(const std::string& f, const char* suffix, const char* typeWord) {
  if (!isOverloaded(f)) orvo::fatal("PANIC: op2" + std::string(typeWord) + ": '" + f + "' is not a " + typeWord + " bin-op");
  return f + suffix;
}

// The operand class of a type: its tag, when one with a typed primitive.
std::optional<TagKind> operandClass(const TypeP& t) {
  // Only the constructor's tag decides the class, not its arguments, so two ints of different
  // widths fall in the same one. A type variable or a function type has no class.
  const TypeDefs::Tcon* c = TypeDefs::asTcon(t);
  if (!c) return std::nullopt;
  switch (c->tag.kind) {
    case TagKind::Tint:
    case TagKind::Tnat:
    case TagKind::Tword:
    case TagKind::Tfloat:
      return c->tag.kind;
    default:
      return std::nullopt;
  }
}

struct ClassNames {
  const char* word;
  std::string (*name)(const std::string&);
};

ClassNames classNames(TagKind k) {
  switch (k) {
    case TagKind::Tint:
      return {"int", op2int};
    case TagKind::Tnat:
      return {"nat", op2nat};
    case TagKind::Tword:
      return {"word", op2word};
    // The argument comes from operandClass, which yields four tags, so the one left for this
    // branch is Tfloat.
    default:
      return {"float", op2float};
  }
}

std::string illegalOperand(const TypeP& t, const char* which, const std::string& shown, const std::string& expected) {
  return "monomorphise: illegal type annotation '" + TrafosAux::showTy(t) + "' for " + which +
         " argument to a primitive in '" + shown + "' (expected type " + expected + ")";
}

}  // namespace

bool isTypedPrimitiveOp(const std::string& f) { return f == "/" || isOverloaded(f); }

bool isTypedOperatorName(const std::string& name) {
  static const std::set<std::string> suffixes{".i", ".n", ".w", ".f"};
  // The last dot splits the name, and something must stand before it: "+.i" gives "+" and ".i",
  // while ".i" alone is rejected.
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && dot > 0 && suffixes.contains(name.substr(dot)) &&
         isTypedPrimitiveOp(name.substr(0, dot));
}

std::string op2int(const std::string& f) { return suffixed(f, ".i", "int"); }
std::string op2nat(const std::string& f) { return suffixed(f, ".n", "nat"); }
std::string op2word(const std::string& f) { return suffixed(f, ".w", "word"); }

std::string op2float(const std::string& f) {
  // These tests come before the table lookup: div and mod stop with their own message, and "/" is
  // accepted whether or not the table lists it.
  if (f == "div" || f == "mod") orvo::fatal("op2int: '" + f + "' not defined for floats");
  if (f == "/") return "/.f";
  if (!isOverloaded(f)) orvo::fatal("PANIC: op2float: '" + f + "' is not a float bin-op");
  return f + ".f";
}

ExpP monomorphise(const Typing::TEnv& env, const TypeP&, const ExpP& e) {
  const auto* ap = as<ApE>(e);
  // Both operands must be variables, so a literal operand stops here even when it has a type.
  if (!ap || ap->args.size() != 2 || !is<IdE>(ap->args[0]) || !is<IdE>(ap->args[1]))
    orvo::fatal("PANIC " + quotedPos(e) + ": monomorphise: illegal expression: " + printed(env, e));
  std::optional<TypeP> t1 = getAType(ap->args[0]), t2 = getAType(ap->args[1]);
  if (!t1 || !t2)
    orvo::fatal("monomorphise: unknown type of an argument to a primitive builtin: '" + printed(env, e) + "'");
  // Standing after the annotation test, this still stops a comparison with an untyped operand.
  // Typed operands are not compared with each other, and the node comes back as it is.
  if (isComparison(ap->name))
    return orvo::debugTrace(
        [&] { return "__ omitting monomorphisation for comparison operator '" + orvo::showString(ap->name) + "'"; },
        e);
  std::optional<TagKind> first = operandClass(*t1);
  if (!first) orvo::fatal(illegalOperand(*t1, "first", printed(env, e), "float or int"));
  ClassNames names = classNames(*first);
  // An operand without a class differs from the first one's too, so an int plus a list is reported
  // here, with "int" as the expected type.
  if (operandClass(*t2) != first) orvo::fatal(illegalOperand(*t2, "second", printed(env, e), names.word));
  // Only the name changes; the annotations are carried over so that what was recorded on the
  // application stays with the new node.
  return mkExp(ApE{names.name(ap->name), ap->args}, e->annots);
}

}  // namespace Trafos
