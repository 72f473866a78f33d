/*
 * Types a box declaration: the wires' written types are converted first, then the body is typed
 * against them, and only then is the box entered in the global and the type environment. The rules
 * of the body are split into one pattern per input for t_box_rules and put back into their written
 * form afterwards. The results of rules and handlers are both unified with the type of the
 * outputs. A fault anywhere stops the compiler before the box is entered.
 */
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "typing/box_rules.h"
#include "typing/convtype.h"
#include "typing/decl_kinds.h"
#include "typing/unify.h"
#include "typing/vector_sizes.h"

namespace Typing {

using namespace AbsSyn;
using TypeDefs::TypeP;

namespace {

using Wires = std::vector<std::pair<std::string, TypeP>>;

// One entry per wire name, each converting its group's type anew.
Wires wireList(TcM& m, const std::vector<PortGroup>& groups) {
  Wires out;
  for (const auto& [names, t] : groups)
    for (const std::string& n : names) out.emplace_back(n, convtype(m, t));
  return out;
}

std::vector<TypeP> typesOf(const Wires& ws) {
  std::vector<TypeP> out;
  for (const auto& w : ws) out.push_back(w.second);
  return out;
}

// With several inputs a rule matches a tuple of one pattern per input;
// with one input its whole left side is the pattern. A box without inputs
// keeps its left sides as written.
std::vector<BoxRule> preparedRules(const std::string& box, size_t inputs, const Matches& rules) {
  std::vector<BoxRule> out;
  for (const auto& [lhs, rhs] : rules) {
    if (inputs <= 1) {
      // The left side is passed on as one pattern even when there are no inputs; t_box_rules then
      // drops it as surplus, and rebuiltRules restores it from the written rule.
      out.emplace_back(Exps{lhs}, rhs);
      continue;
    }
    const TupleE* t = std::get_if<TupleE>(&lhs->v);
    // With two inputs, the left side (a, b) becomes the patterns a and b; a tuple of three, or a
    // left side that is no tuple, stops the compiler.
    if (!t || t->components.size() != inputs)
      orvo::fatal("the rule at " + getALex(lhs) + " of box " + orvo::showString(box) + " must match a tuple of its " +
                  std::to_string(inputs) + " inputs");
    out.emplace_back(t->components, rhs);
  }
  return out;
}

// Undoes preparedRules once the rules are typed. Rule i of typed must come from rule i of written,
// since a box without inputs takes its left side from there.
Matches rebuiltRules(size_t inputs, const Matches& written, const std::vector<BoxRule>& typed) {
  Matches out;
  for (size_t i = 0; i < typed.size(); ++i) {
    const auto& [pats, rhs] = typed[i];
    if (inputs > 1)
      out.emplace_back(mkExp(TupleE{pats}), rhs);
    else
      out.emplace_back(pats.empty() ? written[i].first : pats.front(), rhs);
  }
  return out;
}

// B is the body form being typed, and the same form is returned; its bounds are carried over
// untouched.
template <class B>
B typedBody(TcM& m, const BoxD& box, const B& body, const std::vector<TypeP>& inTys, const TypeP& outTy) {
  if (!body.decls.empty())
    orvo::fatal("box " + orvo::showString(box.name) + ": local declarations in a box are not supported");
  auto [ruleTy, rules] = t_box_rules(m, preparedRules(box.name, inTys.size(), body.rules), inTys);
  auto [handlerTy, handlers] = t_handlers(m, body.handlers);
  B out{rebuiltRules(inTys.size(), body.rules, rules), body.bounds, std::move(handlers), {}};
  const TypeP declared = applyCurrentSubst(m, outTy);
  // The sizes are compared before unify binds anything between the two types, and both are first
  // put under the current substitution so that what typing the rules has settled is seen.
  refuseVectorSizeMismatch(applyCurrentSubst(m, ruleTy), declared);
  unify(m, ruleTy, outTy);
  // Without handlers there is no handler type, and the rules alone are held against the outputs.
  if (handlerTy) {
    refuseVectorSizeMismatch(applyCurrentSubst(m, *handlerTy), declared);
    unify(m, *handlerTy, outTy);
  }
  return out;
}

}  // namespace

DeclP t_box_decl(TcM& m, const BoxD& box) {
  const Wires ins = wireList(m, box.inputs), outs = wireList(m, box.outputs);
  const std::vector<TypeP> inTys = typesOf(ins), outTys = typesOf(outs);
  // A single output stands for itself, while two or more, or none, go through mkTupleTy; the
  // inputs go through it whatever their number.
  const TypeP outTy = outTys.size() == 1 ? outTys.front() : TypeDefs::mkTupleTy(outTys);
  const TypeP boxTy = TypeDefs::mkTarrow(TypeDefs::mkTupleTy(inTys), outTy);
  Body body = std::visit(orvo::overloaded{
                             [](const RFairB&) -> Body { orvo::fatal("unknown box body"); },
                             [&](const auto& b) -> Body { return typedBody(m, box, b, inTys, outTy); },
                         },
                         *box.body);
  tcExtendGlobalEnv(m, box.name, GlBox{ins, outs});
  // The scheme quantifies over no variables, so uses of the box share its one type.
  tcExtendTypeEnv(m, box.name, TypeScheme{{}, boxTy});
  orvo::debugTrace([&] { return "box " + box.name + " :: " + TypeDefs::tyText(boxTy); }, 0);
  return setAType(mkDecl(BoxD{box.name, box.inputs, box.outputs, box.exns, std::move(body), box.annots}), boxTy);
}

}  // namespace Typing
