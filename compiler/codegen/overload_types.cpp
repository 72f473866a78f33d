/*
 * Settles the type variables at which overloaded operators are applied, judging by how the
 * definitions that hold them are used. A walk over the program, with a scope from names to
 * definition types, records the types each variable meets at uses and the operators whose first
 * operand has a variable type. For each such variable the recorded types are then followed through
 * further variables to base types: a single kind enters a substitution, several kinds stop the
 * compilation unless only comparisons are involved. One last rebuild applies the substitution.
 * Variables are told apart by TName alone across the whole program.
 */
#include "codegen/overload_types.h"

#include <iterator>
#include <map>
#include <set>
#include <unordered_set>

#include "syntax/annotations.h"
#include "syntax/env.h"
#include "syntax/fatal.h"
#include "syntax/prim_env.h"
#include "syntax/subst.h"
#include "syntax/traversal.h"
#include "typing/under_subst.h"

namespace orvo {

using namespace AbsSyn;
using TypeDefs::TName;
using TypeDefs::TypeP;

namespace {

// The letter by which an operator's code is chosen for a base type.
std::optional<char> kindLetter(const TypeP& t) {
  const TypeDefs::Tcon* c = TypeDefs::asTcon(t);
  if (!c) return std::nullopt;
  switch (c->tag.kind) {
    case TypeDefs::TagKind::Tbool: return 'b';
    case TypeDefs::TagKind::Tchar: return 'c';
    case TypeDefs::TagKind::Tfloat: return 'f';
    // Int and nat share a letter, so uses at both still count as one kind.
    case TypeDefs::TagKind::Tint:
    case TypeDefs::TagKind::Tnat: return 'i';
    case TypeDefs::TagKind::Tstring: return 's';
    case TypeDefs::TagKind::Tword: return 'w';
    default: return std::nullopt;
  }
}

std::string kindName(char letter) {
  static const std::map<char, std::string> names = {{'b', "bool"}, {'c', "char"},   {'f', "float"}, {'i', "int"},
                                                    {'s', "string"}, {'w', "word"}};
  return names.at(letter);
}

// The size argument of a type, such as 32 for an int with the single argument size 32, or 0 when
// there is none. A sized type therefore wins over an unsized one in collectKinds.
int64_t sizeOf(const TypeP& t) {
  const TypeDefs::Tcon* c = TypeDefs::asTcon(t);
  const TypeDefs::Tcon* s = c && c->args.size() == 1 ? TypeDefs::asTcon(c->args.front()) : nullptr;
  return s && s->tag.kind == TypeDefs::TagKind::Tsize ? s->tag.size : 0;
}

bool isComparison(const std::string& prim) {
  static const std::unordered_set<std::string> names = {"==", "!=", ">", ">=", "<", "<="};
  return names.count(prim) != 0;
}

// Built on the first call and kept, since application asks for it at many nodes.
const std::unordered_set<std::string>& overloadedOperators() {
  static const std::unordered_set<std::string> names = [] {
    std::unordered_set<std::string> out;
    for (const auto& entry : primOverloadedOps()) out.insert(entry.first);
    return out;
  }();
  return names;
}

// A name in scope: a definition with its type, or a name a pattern binds
// (nothing), which hides a definition of the same name.
using Scope = Env<std::string, std::optional<TypeP>>;

// f(name, parameters, body) for each clause that d defines.
template <class F>
void eachClause(const DeclP& d, F f) {
  if (const auto* x = as<FunD>(d)) f(x->name, x->params, x->body);
  if (const auto* x = as<MFunD>(d))
    for (const Clause& c : x->clauses) f(x->name, c.first, c.second);
  if (const auto* x = as<ConstantD>(d)) f(x->name, Exps{}, x->value);
  if (const auto* x = as<FunD0>(d)) f(x->name, Exps{}, x->body);
}

// Builds the arrow type from the right: parameters a and b with body c give c, then b -> c, then a
// -> b -> c. A single missing annotation makes the whole type unknown.
std::optional<TypeP> clauseType(const Exps& params, const ExpP& body) {
  std::optional<TypeP> t = getAType(body);
  for (auto p = params.rbegin(); t && p != params.rend(); ++p) {
    std::optional<TypeP> d = getAType(*p);
    t = d ? std::optional<TypeP>(TypeDefs::mkTarrow(*d, *t)) : std::nullopt;
  }
  return t;
}

Scope withDefinitions(Scope s, const Decls& decls) {
  std::set<std::string> named;
  for (const DeclP& d : decls)
    eachClause(d, [&](const std::string& name, const Exps& params, const ExpP& body) {
      // The first clause of a name within decls supplies the type; later clauses are passed over
      // even if the first has none. A name without a type is still entered, so it hides an outer
      // definition.
      if (named.insert(name).second) s = s.insert(name, clauseType(params, body));
    });
  return s;
}

// An as-pattern binds its own name and may bind more inside, so the children are visited for every
// kind of node.
void hidePatternNames(Scope& s, const ExpP& pattern) {
  if (const auto* x = as<IdE>(pattern)) s = s.insert(x->name, std::nullopt);
  if (const auto* x = as<AsE>(pattern)) s = s.insert(x->name, std::nullopt);
  forEachChild(pattern, [&](const ExpP& p) { hidePatternNames(s, p); });
}

Scope withPatterns(Scope s, const Exps& patterns) {
  for (const ExpP& p : patterns) hidePatternNames(s, p);
  return s;
}

// An application of prim whose first argument has the type variable var. The owner and position
// serve the error message.
struct OperatorUse {
  TName var;
  std::string prim, owner, at;
};

// The types each variable of a definition's type takes at the uses of the
// definition, and the overloaded operators applied at a variable type.
class Uses {
 public:
  // The recorded types may themselves be variables of other definitions; collectKinds follows
  // those.
  std::map<TName, std::vector<TypeP>> instances;
  std::vector<OperatorUse> operators;

  void definitions(const Decls& decls, const Scope& s, const std::string& owner) {
    for (const DeclP& d : decls)
      eachClause(d, [&](const std::string&, const Exps& params, const ExpP& body) {
        exp(body, withPatterns(s, params), owner);
      });
  }

  void rules(const Matches& rules, const Scope& s, const std::string& owner) {
    for (const Match& m : rules) exp(m.second, withPatterns(s, {m.first}), owner);
  }

  void exp(const ExpP& e, const Scope& s, const std::string& owner) {
    if (const auto* x = as<IdE>(e)) {
      // A definition mentioned without arguments, for instance passed to another function, is
      // matched with its whole type.
      if (const TypeP* t = defined(s, x->name))
        if (std::optional<TypeP> u = getAType(e)) match(*t, *u);
      return;
    }
    // The applied name is a plain string and not a child expression, so the general walk at the
    // end would miss this use.
    if (const auto* x = as<ApE>(e)) {
      application(e, x->name, x->args, s, owner);
      return;
    }
    if (const auto* x = as<ApETC>(e)) {
      application(e, *x->name, x->args, s, owner);
      return;
    }
    if (const auto* x = as<CaseE>(e)) {
      exp(x->scrutinee, s, owner);
      rules(x->rules, s, owner);
      return;
    }
    if (const auto* x = as<LetE>(e)) return let(x->decls, x->body, s, owner);
    if (const auto* x = as<GLetE>(e)) return let(x->decls, x->body, s, owner);
    forEachChild(e, [&](const ExpP& c) { exp(c, s, owner); });
  }

 private:
  static const TypeP* defined(const Scope& s, const std::string& name) {
    const std::optional<TypeP>* t = s.find(name);
    return t && *t ? &**t : nullptr;
  }

  // The definitions are entered before their own bodies are walked, so recursive uses and uses
  // among neighbours are found too.
  void let(const Decls& decls, const ExpP& body, const Scope& s, const std::string& owner) {
    Scope inner = withDefinitions(s, decls);
    definitions(decls, inner, owner);
    exp(body, inner, owner);
  }

  void application(const ExpP& e, const std::string& name, const Exps& args, const Scope& s,
                   const std::string& owner) {
    for (const ExpP& a : args) exp(a, s, owner);
    if (const TypeP* t = defined(s, name)) return applied(*t, args, getAType(e));
    // A name still found in scope here is a pattern variable or a definition of unknown type. It
    // hides the builtin operator, so nothing is recorded.
    if (s.find(name) || args.empty() || !overloadedOperators().count(name)) return;
    std::optional<TypeP> operand = getAType(args.front());
    if (const TypeDefs::Tvar* v = operand ? TypeDefs::asTvar(*operand) : nullptr)
      operators.push_back({v->name, name, owner, getALex(e)});
  }

  // The definition's type t at a use: the arguments' types, then the result.
  void applied(TypeP t, const Exps& args, const std::optional<TypeP>& result) {
    // Takes one arrow off the type per argument. A definition of type a -> a -> a applied to two
    // ints records int three times, the result included. With fewer arguments the remaining arrow
    // is matched with the result type; with more than the arrows allow, the walk ends without
    // looking at the result.
    for (const ExpP& a : args) {
      const TypeDefs::Tarrow* arrow = TypeDefs::asTarrow(t);
      if (!arrow) return;
      if (std::optional<TypeP> at = getAType(a)) match(arrow->domain, *at);
      t = arrow->range;
    }
    if (result) match(t, *result);
  }

  // Matches one way: only variables on the general side are recorded, so a list of a against a
  // list of int records int for a.
  void match(const TypeP& general, const TypeP& use) {
    if (const TypeDefs::Tvar* v = TypeDefs::asTvar(general)) {
      // A variable used at itself, as in a recursive call, says nothing new.
      if (!(general == use)) instances[v->name].push_back(use);
      return;
    }
    if (const TypeDefs::Tarrow* a = TypeDefs::asTarrow(general)) {
      if (const TypeDefs::Tarrow* b = TypeDefs::asTarrow(use)) {
        match(a->domain, b->domain);
        match(a->range, b->range);
      }
      return;
    }
    const TypeDefs::Tcon* a = TypeDefs::asTcon(general);
    const TypeDefs::Tcon* b = TypeDefs::asTcon(use);
    // A use of another shape adds nothing and is not reported here.
    if (!b || !(a->tag == b->tag) || a->args.size() != b->args.size()) return;
    for (size_t i = 0; i < a->args.size(); ++i) match(a->args[i], b->args[i]);
  }
};

// The base types a variable takes through the uses, the widest of each
// kind; other types make it other.
struct Kinds {
  std::map<char, TypeP> widest;
  bool other = false;
};

// Follows chains: if f's variable is used at g's variable, and g is used at int, then f's variable
// gets int as well. The seen set ends cycles, such as two functions that call each other at their
// own variables.
void collectKinds(const Uses& uses, const TName& var, std::set<TName>& seen, Kinds& k) {
  if (!seen.insert(var).second) return;
  auto it = uses.instances.find(var);
  if (it == uses.instances.end()) return;
  for (const TypeP& t : it->second) {
    if (const TypeDefs::Tvar* v = TypeDefs::asTvar(t)) {
      collectKinds(uses, v->name, seen, k);
    } else if (std::optional<char> letter = kindLetter(t)) {
      auto [at, added] = k.widest.emplace(*letter, t);
      // Int 16 followed by int 32 leaves int 32; at equal sizes the first one stays.
      if (!added && sizeOf(t) > sizeOf(at->second)) at->second = t;
    } else {
      k.other = true;
    }
  }
}

// Lists the kinds in the order of their letters: f, i and w give "float, int and word".
[[noreturn]] void refuseKinds(const OperatorUse& op, const Kinds& k) {
  std::string kinds;
  for (auto it = k.widest.begin(); it != k.widest.end(); ++it)
    kinds += (it == k.widest.begin() ? "" : std::next(it) == k.widest.end() ? " and " : ", ") + kindName(it->first);
  fatal("'" + op.prim + "' in " + op.owner + " at " + op.at + " is used at " + kinds +
        ": write a function with a signature for each type");
}

// Works from the bottom up: the children are substituted first, then the node rebuilt from them.
ExpP substituted(const TypeDefs::TSubst& s, const ExpP& e) {
  return Typing::underSubst(s, rebuild(e, [&](const ExpP& c) { return substituted(s, c); }));
}

// Constants are tested first because eachClause would visit them too, and they would be called
// functions.
std::string ownerOf(const DeclP& d) {
  if (const auto* x = as<ConstantD>(d)) return "constant " + x->name;
  std::string name;
  eachClause(d, [&](const std::string& n, const Exps&, const ExpP&) { name = n; });
  return "function " + name;
}

Uses usesOf(const Decls& decls) {
  // All top-level definitions are in scope before any body is walked, so a use may come before its
  // definition.
  const Scope globals = withDefinitions(Scope(), decls);
  Uses uses;
  for (const DeclP& d : decls) {
    if (const auto* x = as<ExprD>(d)) {
      uses.exp(x->exp, globals, "expression");
    } else if (const auto* b = as<BoxD>(d)) {
      std::visit(overloaded{[&](const RFairB&) {},
                            [&](const auto& body) {
                              const std::string owner = "box " + b->name;
                              const Scope inner = withDefinitions(globals, body.decls);
                              uses.definitions(body.decls, inner, owner);
                              uses.rules(body.rules, inner, owner);
                              // The second element of a handler is its pattern, whose names hide
                              // definitions in the third, its body.
                              for (const Handler& h : body.handlers)
                                uses.exp(std::get<2>(h), withPatterns(inner, {std::get<1>(h)}), owner);
                            }},
                 *b->body);
    } else if (as<FunD>(d) || as<MFunD>(d) || as<ConstantD>(d) || as<FunD0>(d)) {
      uses.definitions({d}, globals, ownerOf(d));
    } else {
      forEachChild(d, [&](const ExpP& e) { uses.exp(e, globals, ""); });
    }
  }
  return uses;
}

}  // namespace

Decls settleOverloads(const Decls& decls) {
  const Uses uses = usesOf(decls);
  std::map<TName, std::vector<const OperatorUse*>> byVar;
  std::vector<TName> order;
  for (const OperatorUse& op : uses.operators) {
    // The operators are grouped by variable while order keeps the variables in the order of their
    // first operator, so which conflict is reported first follows the program and not the ordering
    // of TName.
    std::vector<const OperatorUse*>& ops = byVar[op.var];
    if (ops.empty()) order.push_back(op.var);
    ops.push_back(&op);
  }
  TypeDefs::TSubst settled;
  for (const TName& var : order) {
    Kinds k;
    std::set<TName> seen;
    collectKinds(uses, var, seen, k);
    // A use at some other type, or no base type at all, leaves the variable open, even if other
    // uses gave a base type.
    if (k.other || k.widest.empty()) continue;
    if (k.widest.size() == 1) {
      settled = settled.insert(var, k.widest.begin()->second);
      continue;
    }
    // Boxed values compare by their nodes; only arithmetic has one code per kind.
    for (const OperatorUse* op : byVar.at(var))
      if (!isComparison(op->prim)) refuseKinds(*op, k);
  }
  // With nothing to replace, the rebuild is skipped.
  if (settled.size() == 0) return decls;
  Decls out;
  out.reserve(decls.size());
  for (const DeclP& d : decls) out.push_back(rebuild(d, [&](const ExpP& e) { return substituted(settled, e); }));
  return out;
}

}  // namespace orvo
