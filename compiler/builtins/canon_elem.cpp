/*
 * Builds, for a type, an expression tree that denotes one fixed value of it. canon dispatches on
 * the type's kind and recurses through the vector, tuple, list and union builders, which bind each
 * component to a fresh name in a let and apply a constructor to references to those names. They
 * share a Context whose stack of unions under construction keeps a recursive union from being
 * expanded without end. canonUnions prepares the map of unions from the declarations, and a type
 * with no canonical value ends in a fatal error.
 */
#include "builtins/canon_elem.h"

#include <algorithm>

#include "builtins/gen_trees.h"
#include "printer/builtin_fct_names.h"
#include "printer/gen_let.h"
#include "printer/red_ty.h"
#include "printer/source_types.h"
#include "printer/type_texts.h"
#include "syntax/fatal.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"

namespace Builtins {

using namespace AbsSyn;
using namespace TypeDefs;
using TrafosAux::NameMode;
using TypeDefs::TypeP;

namespace {

// Marked noreturn, so callers such as canon can end a path here without returning an expression.
[[noreturn]] void noCanonElem(const TypeP& t) {
  orvo::fatal("PANIC: canon_elem: no canonical elem defined for type " +
              TrafosAux::showTyOpt(Typing::TypeScheme{{}, t}));
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The unions of the program and those whose element is being made.
struct Context {
  // Held by reference: a Context lives only for one outer call, within the lifetime of the
  // caller's map.
  const CanonUnions& unions;
  std::vector<std::string> making;
};

ExpP canon(const TypeP& t, Context& cx);

// Looks for the names anywhere inside t, through arrows and type arguments, but does not open the
// definitions of other unions it meets. A type that is neither arrow nor constructor names
// nothing.
bool namesOneOf(const TypeP& t, const std::vector<std::string>& names) {
  if (const Tarrow* a = asTarrow(t)) return namesOneOf(a->domain, names) || namesOneOf(a->range, names);
  const Tcon* c = asTcon(t);
  if (!c) return false;
  if (c->tag.kind == TagKind::Tdata && std::find(names.begin(), names.end(), c->tag.name) != names.end()) return true;
  return std::any_of(c->args.begin(), c->args.end(), [&](const TypeP& a) { return namesOneOf(a, names); });
}

// Yields nullopt both for an unknown name and for a union with no usable constructor; canon then
// goes on to its fatal error for types without arguments.
std::optional<ExpP> canonUnion(const TypeP& t, const std::string& name, Context& cx) {
  auto u = cx.unions.find(name);
  if (u == cx.unions.end()) return std::nullopt;
  const Constructors& cs = u->second;
  // A constructor without fields wins even when declared after ones with fields, as it needs no
  // recursion.
  auto chosen = std::find_if(cs.begin(), cs.end(), [](const auto& c) { return c.second.empty(); });
  // Pushed before the second search so that the union itself counts as being made. With
  // constructors A of T and B of int in a union T, A is passed over and the result is B applied to
  // 99.
  cx.making.push_back(name);
  if (chosen == cs.end())
    chosen = std::find_if(cs.begin(), cs.end(), [&](const auto& c) {
      return std::none_of(c.second.begin(), c.second.end(), [&](const TypeP& f) { return namesOneOf(f, cx.making); });
    });
  std::optional<ExpP> out;
  if (chosen != cs.end()) {
    NameSupply y("?v_");
    std::vector<std::pair<std::string, ExpP>> bindings;
    Exps refs;
    for (const TypeP& f : chosen->second) {
      bindings.emplace_back(y.next(), canon(f, cx));
      refs.push_back(idE(bindings.back().first, f));
    }
    out = TrafosAux::mkGLetE(bindings, conE(chosen->first, std::move(refs), t));
  }
  // Popped so that the same union can be made again beside this one, as for both components of a
  // tuple T * T.
  cx.making.pop_back();
  return out;
}

// The number of elements comes from shape alone, whose sizes must not be empty; count is only
// bound to a name. For size 3 the let has six bindings: the 1, the count, three elements and the
// result.
ExpP vectorLet(const TypeP& v, const TrafosAux::VectorShape& shape, ExpP count, Context& cx) {
  const TypeP element = baseTy(v);
  NameSupply locals("v");
  Decls bindings;
  bindings.push_back(bindE(locals.next(), intE(1, intTy())));
  bindings.push_back(bindE(locals.next(), std::move(count)));
  Exps refs;
  const Annots refTy = typed(shape.element);
  // Size 0 skips the loop and leaves the constructor applied to no references.
  for (int64_t i = 0; i < shape.sizes.front(); ++i) {
    std::string x = locals.next();
    bindings.push_back(bindE(x, canon(element, cx)));
    refs.push_back(idE(x, refTy));
  }
  const std::string res = locals.next();
  bindings.push_back(bindE(res, conE(TrafosAux::vecConName(shape, NameMode::Stop), std::move(refs), v)));
  return gletE(std::move(bindings), idE(res, v), v);
}

ExpP canonVector(const TypeP& t, const std::vector<TypeP>& args, Context& cx) {
  orvo::debugTrace(
      [&] {
        auto elemTys = std::count_if(args.begin(), args.end(), [](const TypeP& a) { return !isSizeTy(a); });
        return "@@@@ canon_elem of " + tyText(t) + " no. of elem tys " + std::to_string(elemTys);
      },
      0);
  TrafosAux::VectorShape shape = TrafosAux::vectorShape(t);
  return vectorLet(t, shape, intE(shape.sizes.front(), intTy()), cx);
}

ExpP canonTuple(const TypeP& t, const std::vector<TypeP>& components, Context& cx) {
  NameSupply y("?v_");
  std::vector<std::pair<std::string, ExpP>> bindings;
  Exps refs;
  for (const TypeP& c : components) {
    bindings.emplace_back(y.next(), canon(c, cx));
    refs.push_back(idE(bindings.back().first, c));
  }
  // The constructor's name is derived from the component types, so components must be in the same
  // order as the references.
  return TrafosAux::mkGLetE(bindings, conE(TrafosAux::genName("?T", components, NameMode::Stop), std::move(refs), t));
}

// The list of one canonical element.
ExpP canonList(const TypeP& t, const TypeP& element, Context& cx) {
  NameSupply y("?v_");
  std::string head = y.next();
  ExpP first = canon(element, cx);
  std::string tail = y.next();
  // Both constructors are named after the element type but typed with the whole list type t. An
  // int list becomes a let of 99 and nil, with cons of the two as its body.
  ExpP nil = conE(TrafosAux::nilName(element, NameMode::Stop), {}, t);
  ExpP cons = conE(TrafosAux::consName(element, NameMode::Stop), {idE(head, element), idE(tail, t)}, t);
  return TrafosAux::mkGLetE({{head, first}, {tail, nil}}, cons);
}

}  // namespace

ExpP canonVectorLet(const TypeP& v, const TrafosAux::VectorShape& shape, ExpP count, const CanonUnions& unions) {
  Context cx{unions, {}};
  return vectorLet(v, shape, std::move(count), cx);
}

ExpP canon_elem(const TypeP& t, const CanonUnions& unions) {
  Context cx{unions, {}};
  return canon(t, cx);
}

// Reads only the declarations directly in decls. Unions with parameters are left out, matching
// canon, which looks up a union only when the type has no arguments.
CanonUnions canonUnions(const Decls& decls) {
  CanonUnions out;
  for (const DeclP& d : decls) {
    const auto* u = as<UnionD>(d);
    if (!u || !u->params.empty()) continue;
    // Creates the entry even for a union without constructors; canonUnion then finds the name but
    // no constructor to choose.
    Constructors& cs = out[u->name];
    for (const Constr& c : u->constrs) {
      std::vector<TypeP> fields;
      for (const AbsSyn::TypeP& f : c.args) fields.push_back(TrafosAux::atype2type(f));
      cs.emplace_back(c.name, std::move(fields));
    }
  }
  return out;
}

namespace {

ExpP canon(const TypeP& t, Context& cx) {
  const Tcon* c = asTcon(t);
  if (!c) noCanonElem(t);
  switch (c->tag.kind) {
    case TagKind::Tbool:
      return mkExp(BoolE{false}, typed(t));
    case TagKind::Tchar:
      return mkExp(CharE{U'z'}, typed(t));
    case TagKind::Tfloat:
      return mkExp(FloatE{99.9f}, typed(t));
    case TagKind::Tint:
      return mkExp(IntE{99}, typed(t));
    case TagKind::Tnat:
      return mkExp(NatE{99}, typed(t));
    case TagKind::Tword:
      return mkExp(WordE{99}, typed(t));
    case TagKind::Tstring:
      return mkExp(StringE{"z"}, typed(t));
    default:
      break;
  }
  // Must come before the check for missing arguments, since a union without parameters has none
  // either and would stop there.
  if (c->tag.kind == TagKind::Tdata && c->args.empty())
    if (std::optional<ExpP> u = canonUnion(t, c->tag.name, cx)) return *u;
  // Past this line args is not empty, which args.front() below relies on for the list's element.
  if (c->args.empty()) orvo::fatal("PANIC: canon_elem applied to type '" + tyText(t) + "' which has no element types");
  switch (c->tag.kind) {
    case TagKind::Tvector:
      return canonVector(t, c->args, cx);
    case TagKind::Ttuple:
      return canonTuple(t, c->args, cx);
    case TagKind::Tdata:
      if (startsWith(c->tag.name, "?tuple")) return canonTuple(t, c->args, cx);
      if (startsWith(c->tag.name, "?list")) return canonList(t, c->args.front(), cx);
      if (startsWith(c->tag.name, "?vector")) return canonVector(t, c->args, cx);
      // A list as the program has it: as the generated list it reduces to.
      if (c->tag.name == "list") return canon(TrafosAux::redTy(t), cx);
      noCanonElem(t);
    default:  // time, space, sizes
      noCanonElem(t);
  }
}

}  // namespace

}  // namespace Builtins
