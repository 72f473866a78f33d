/*
 * Walks a declaration's syntax tree and turns it into the string keys the dependency graph is
 * built from: those it defines and those it refers to. declUses and buses each start with an empty
 * Uses, whose mutually recursive methods append to one list while descending from declarations
 * through bodies, links and expressions to types. Names are not resolved here, so a key may stand
 * for a local variable or for something nothing defines, and the graph drops a key that has no
 * node. The order of the appends is part of the result, because edges follow the order of first
 * use.
 */
#include "typing/dep_uses.h"

#include <set>
#include <string>

#include "typing/dependency.h"

namespace Typing {

using namespace AbsSyn;

namespace {

// Several declarations can carry this one key, so it does not identify a declaration.
const std::string anonymous = "_";

// Appends the uses of one node kind to a list, in order.
struct Uses {
  Names out;

  void add(const std::string& key) { out.push_back(key); }

  // A constructor goes ahead of its arguments: a ConT named Pair over ConT A and ConT B gives
  // Type.Pair, Type.A, Type.B. Function, list, tuple and vector types add no key of their own,
  // just those of their parts.
  void type(const TypeP& t) {
    std::visit(orvo::overloaded{
                   [&](const ConT& c) {
                     add("Type." + c.name);
                     for (const TypeP& a : c.args) type(a);
                   },
                   [&](const FunT& f) {
                     type(f.domain);
                     type(f.range);
                   },
                   [&](const ListT& l) { type(l.element); },
                   [&](const TupleT& tt) {
                     for (const TypeP& c : tt.components) type(c);
                   },
                   [&](const VectorT& v) { type(v.element); },
                   [](const auto&) {},
               },
               t->v);
  }

  // Reads the second half of a group, its type; the first half adds no key.
  void ports(const std::vector<PortGroup>& groups) {
    for (const PortGroup& g : groups) type(g.second);
  }

  void exps(const Exps& es) {
    for (const ExpP& e : es) exp(e);
  }

  // A case match: the names its pattern binds are no uses.
  void match(const Match& m) {
    // With nothing excluded, a plain identifier in the pattern counts as bound.
    Names bound = usedNames({}, {m.first});
    std::set<std::string> pv(bound.begin(), bound.end());
    // The filter may touch this match alone. The same name used earlier outside it is already in
    // out and has to stay, so the match is collected into a list of its own first.
    Uses inner;
    inner.exp(m.second);
    inner.exp(m.first);
    // For the pattern Cons(x, y) with the body f(x), inner holds f, x, Cons, x, y; x and y are
    // bound, so f and Cons are passed on. A prefixed key such as Type.x differs from the plain
    // name x and is kept.
    for (std::string& k : inner.out)
      if (!pv.contains(k)) out.push_back(std::move(k));
  }

  void exp(const ExpP& e) {
    std::visit(orvo::overloaded{
                   [&](const ApE& x) {
                     // Functions and union constructors share the unprefixed name space in
                     // declKeys, so applying a constructor, in a pattern too, leads to its union.
                     add(x.name);
                     exps(x.args);
                   },
                   [&](const ApETC& x) {
                     add(x.name);
                     exps(x.args);
                   },
                   [&](const IdE& x) { add(x.name); },
                   // The name is bound, not used; its pattern can apply constructors.
                   [&](const AsE& x) { exp(x.pattern); },
                   [&](const TupleE& x) { exps(x.components); },
                   [&](const VectorE& x) { exps(x.elements); },
                   [&](const BrackE& x) { exp(x.inner); },
                   [&](const ProfileE& x) { exp(x.exp); },
                   [&](const VerifyE& x) { exp(x.exp); },
                   [&](const CoerceE& x) {
                     exp(x.exp);
                     type(x.target);
                   },
                   [&](const TypeE& x) {
                     exp(x.exp);
                     type(x.type);
                   },
                   [&](const IfE& x) {
                     exp(x.cond);
                     exp(x.then_);
                     exp(x.else_);
                   },
                   [&](const CaseE& x) {
                     exp(x.scrutinee);
                     for (const Match& m : x.rules) match(m);
                   },
                   [&](const LetE& x) {
                     // The names that local declarations define are not taken out of the list,
                     // neither here nor from the body.
                     for (const DeclP& d : x.decls) decl(d);
                     exp(x.body);
                   },
                   [&](const RaiseE& x) {
                     add("Exn." + x.exn);
                     exp(x.arg);
                   },
                   [&](const WithinE& x) {
                     // The exception is optional; when present its key goes ahead of those of the
                     // two expressions.
                     if (x.exn) add("Exn." + *x.exn);
                     exp(x.exp);
                     exp(x.bound);
                   },
                   [](const auto&) {},
               },
               e->v);
  }

  // Patterns are walked as plain expressions, without the filter of match, so the names they bind
  // are added as well. The handlers below are treated the same way.
  void rules(const Matches& rs) {
    for (const Match& r : rs) {
      exp(r.first);
      exp(r.second);
    }
  }

  void handlers(const std::vector<Handler>& hs) {
    for (const auto& [x, p, e] : hs) {
      add("Exn." + x);
      exp(p);
      exp(e);
    }
  }

  void props(const LinkProps& ps) {
    for (const LinkProp& p : ps)
      if (const auto* i = std::get_if<LPInitial>(&p)) exp(i->value);
  }

  // A stream link uses the stream itself, whose key is its plain name.
  void links(const Links& ls) {
    for (const Link& l : ls)
      std::visit(orvo::overloaded{
                     [&](const ConnectL& c) {
                       add("Box." + c.box);
                       props(c.props);
                     },
                     [&](const StreamL& s) {
                       add(s.name);
                       props(s.props);
                     },
                 },
                 l);
  }

  // The local declarations of a body count as its uses too.
  void body(const Body& b) {
    // RFairB has an arm of its own for its second rule list, which goes between the first list and
    // the handlers. The other kinds share the generic arm, so a new kind of body must have rules,
    // handlers and decls to compile.
    std::visit(orvo::overloaded{
                   [&](const RFairB& x) {
                     rules(x.rules);
                     rules(x.rules2);
                     handlers(x.handlers);
                     for (const DeclP& d : x.decls) decl(d);
                   },
                   [&](const auto& x) {
                     rules(x.rules);
                     handlers(x.handlers);
                     for (const DeclP& d : x.decls) decl(d);
                   },
               },
               b);
  }

  void device(const IODevice& dev) {
    // The fourth element may be unset; when set, the second half of its pair is the exception's
    // name.
    if (const auto& exn = std::get<3>(dev)) add("Exn." + exn->second);
  }

  // A declaration's own keys are not left out: a recursive function lists its own name, which
  // depOrder reads as a self use and so makes even a group of one node cyclic.
  void decl(const DeclP& d) {
    std::visit(orvo::overloaded{
                   [&](const BoxD& x) {
                     body(*x.body);
                     for (const std::string& n : x.exns) add("Exn." + n);
                     ports(x.inputs);
                     ports(x.outputs);
                   },
                   [&](const ConstantD& x) { exp(x.value); },
                   [&](const ExnD& x) { type(x.argType); },
                   [&](const ExportD& x) {
                     for (const std::string& n : x.names) add(n);
                   },
                   [&](const ExprD& x) { exp(x.exp); },
                   [&](const FunD& x) {
                     exps(x.params);
                     exp(x.body);
                   },
                   [&](const FunTypeD& x) {
                     // declKeys gives a FunTypeD no name of its own. Using the function's name is
                     // what orders it after the declaration of that name, unless the two are in
                     // one cycle; InitialD and WireD depend on their box in the same way.
                     add(x.name);
                     type(x.type);
                   },
                   [&](const InitialD& x) {
                     add("Box." + x.name);
                     for (const auto& v : x.values) exp(v.second);
                   },
                   [&](const StreamD& x) { device(*x.dev); },
                   [&](const PortD& x) { device(*x.dev); },
                   [&](const FifoD& x) { device(*x.dev); },
                   [&](const InterruptD& x) { device(*x.dev); },
                   [&](const MMapD& x) { device(*x.dev); },
                   [&](const OperationD& x) { type(x.type); },
                   [&](const ReplD& x) { add("Box." + x.first); },
                   [&](const SingleWireD& x) {
                     links({*x.from, *x.to});
                   },
                   [&](const TypeD& x) { type(x.type); },
                   [&](const UnionD& x) {
                     for (const Constr& c : x.constrs)
                       for (const TypeP& t : c.args) type(t);
                   },
                   [&](const WireD& x) {
                     add("Box." + x.box);
                     links(x.inputs);
                     links(x.outputs);
                   },
                   [&](const ForeignImpD& x) { type(x.type); },
                   [&](const ForeignExpD& x) {
                     add(x.name);
                     type(x.type);
                   },
                   [&](const MFunD& x) {
                     for (const Clause& c : x.clauses) {
                       exps(c.first);
                       exp(c.second);
                     }
                   },
                   [&](const FunD0& x) { exp(x.body); },
                   [](const auto&) {},
               },
               d->v);
  }
};

}  // namespace

// The spelling must match that of Uses exactly, prefix included, or a use finds no node. A UnionD
// named T with constructors A and B gives Type.T, A, B and so three nodes for one declaration.
// ReplD defines its second name and uses its first. An ImportD without names gives an empty list
// and therefore no node.
Names declKeys(const DeclP& d) {
  return std::visit(orvo::overloaded{
                        [](const BoxD& x) { return Names{"Box." + x.name}; },
                        [](const ConstantD& x) { return Names{x.name}; },
                        [](const FunD& x) { return Names{x.name}; },
                        [](const MFunD& x) { return Names{x.name}; },
                        [](const FunD0& x) { return Names{x.name}; },
                        [](const ExnD& x) { return Names{"Exn." + x.name}; },
                        [](const ImportD& x) { return x.names; },
                        [](const StreamD& x) { return Names{std::get<1>(*x.dev)}; },
                        [](const PortD& x) { return Names{std::get<1>(*x.dev)}; },
                        [](const FifoD& x) { return Names{std::get<1>(*x.dev)}; },
                        [](const InterruptD& x) { return Names{std::get<1>(*x.dev)}; },
                        [](const MMapD& x) { return Names{std::get<1>(*x.dev)}; },
                        [](const OperationD& x) { return Names{"Box." + x.name}; },
                        [](const ReplD& x) { return Names{"Box." + x.second}; },
                        [](const TypeD& x) { return Names{"Type." + x.name}; },
                        [](const UnionD& x) {
                          Names keys{"Type." + x.name};
                          for (const Constr& c : x.constrs) keys.push_back(c.name);
                          return keys;
                        },
                        [](const ForeignImpD& x) { return Names{x.name}; },
                        [](const auto&) { return Names{anonymous}; },
                    },
                    d->v);
}

Names declUses(const DeclP& d) {
  Uses u;
  u.decl(d);
  // A member of a local variable is not moved implicitly on return; without std::move the whole
  // list would be copied.
  return std::move(u.out);
}

// Starts at the body, so the exception list and port types that decl adds for a BoxD are not
// included.
Names buses(const Body& b) {
  Uses u;
  u.body(b);
  return std::move(u.out);
}

}  // namespace Typing
