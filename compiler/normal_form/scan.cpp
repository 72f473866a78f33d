#include "normal_form/scan.h"

#include <algorithm>

#include <iostream>
#include <string>
#include <unordered_set>

#include "backend/builtin_costs.h"
#include "builtins/empty_reads.h"
#include "normal_form/literal_counts.h"
#include "normal_form/live_functions.h"
#include "normal_form/primitive_calls.h"
#include "printer/builtin_names.h"
#include "printer/fixed_types.h"
#include "printer/fun_types.h"
#include "printer/lifted_marking.h"
#include "printer/pretty.h"
#include "printer/show_annot.h"
#include "printer/source_types.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/one_of.h"
#include "syntax/queries.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/subst.h"
#include "syntax/traversal.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "trafo_state/recording.h"

namespace Trafos {

using namespace AbsSyn;
using namespace TraMonad;
using orvo::fatal;
using ShowAnnot::ashow;
using TrafosAux::showTy;
using TypeDefs::TypeP;
using TypeDefs::tyText;

namespace {

// The place of a definition: that of its first part with a place (a
// parameter, else its body).
std::string definitionPosition(const DeclP& d) {
  std::string found;
  auto visit = [&](auto& self, const ExpP& e) -> void {
    if (!found.empty()) return;
    if (std::string at = getALex(e); at != "?:?")
      found = at;
    else
      forEachChild(e, [&](const ExpP& child) { self(self, child); });
  };
  forEachChild(d, [&](const ExpP& e) { visit(visit, e); });
  return found.empty() ? "?:?" : found;
}

// The position of a node in its quoted form.
std::string quotedPosition(const ExpP& e) { return orvo::showString(getALex(e)); }

// A generated tuple or vector appears in the traces as the printer writes it.
std::string pretty(const ExpP& e) { return Pretty::renderDoc(Pretty::pp(e)); }

// The walk of one scan, with the names of the top-level constants made
// into a set once.
class Scan {
 public:
  explicit Scan(TraM& m) : m_(m), constants_(m.state.topLevelConstants.begin(), m.state.topLevelConstants.end()) {}

  // A live function whose type keeps a type variable stops the path once
  // its body is scanned (where a builtin it applies at an open type is
  // named first), before anything is generated for it.
  std::optional<FunctionNames> program(const AModule& p) {
    program_ = &p;
    for (const DeclP& d : p.decls) {
      counts_.clear();
      ownerName_ = is<BoxD, ConstantD, FunD, MFunD, FunD0>(d) ? nameofD(d) : "";
      owner_ = ownerName_.empty() ? "a top-level expression" : (is<BoxD>(d) ? "box '" : "'") + ownerName_ + "'";
      function_ = isFunDecl(d);
      if (const FunD0* v = as<FunD0>(d))
        constant(v->name, v->body);
      else
        decl(d);
      if (function_) refusePolymorphic(definitionPosition(d));
    }
    program_ = nullptr;
    return liveNames_;
  }

  void decl(const DeclP& d) {
    std::visit(orvo::overloaded{
                   [&](const BoxD& x) { box(x); },
                   [&](const ConstantD& x) { constant(x.name, x.value); },
                   [&](const ExnD& x) { setCurrFct(m_, x.name); },
                   [&](const ExprD& x) {
                     setCurrFct(m_, "EXPR");
                     setFctFlag(m_, true);
                     exp(x.exp);
                   },
                   [&](const FunD& x) {
                     setCurrFct(m_, x.name);
                     exp(x.body);
                   },
                   [&](const FunTypeD& x) {
                     setCurrFct(m_, x.name);
                     type(x.type);
                   },
                   [&](const TypeD& x) {
                     setCurrFct(m_, x.name);
                     type(x.type);
                   },
                   [&](const UnionD& x) {
                     setCurrFct(m_, x.name);
                     for (const Constr& c : x.constrs)
                       for (const AbsSyn::TypeP& t : c.args) type(t);
                   },
                   [&](const WireD& x) { setCurrFct(m_, x.box); },
                   [&](const MFunD& x) { clauses(x); },
                   [&](const FunD0& x) { exp(x.body); },
                   [&](const TemplateD&) { fatal("scanit (BoxD id ins outs ids body a)"); },
                   [&](const MacroD& x) { fatal("scanit: hit MacroD " + x.name); },
                   [&](const RawMacroD& x) {
                     fatal("scanit: hit RawMacroD " +
                           orvo::showPair(
                               orvo::showString(x.name.first),
                               orvo::showMaybe(x.name.second ? std::optional(ashow(*x.name.second)) : std::nullopt)));
                   },
                   [&](const auto&) {},
               },
               d->v);
  }

  void body(const Body& b) {
    std::visit(
        [&](const auto& x) {
          for (const Match& r : x.rules) rule(r);
          if constexpr (std::is_same_v<std::decay_t<decltype(x)>, RFairB>)
            for (const Match& r : x.rules2) rule(r);
        },
        b);
  }

  void rule(const Match& r) { exp(r.second); }

  void type(const AbsSyn::TypeP& t) {
    std::visit(
        orvo::overloaded{
            [&](const FunT& x) {
              type(x.domain);
              type(x.range);
            },
            [&](const ConT& x) {
              for (const AbsSyn::TypeP& a : x.args) type(a);
            },
            [&](const ListT& x) {
              type(x.element);
              TypeP e = TrafosAux::atype2type(x.element);
              orvo::debugTrace([&] { return "%%%% found list '" + tyText(e) + "'; added to lists"; }, 0);
              addListTy(m_, e);
            },
            [&](const TupleT& x) {
              std::vector<TypeP> cs;
              for (const AbsSyn::TypeP& c : x.components) type(c);
              for (const AbsSyn::TypeP& c : x.components) cs.push_back(TrafosAux::atype2type(c));
              orvo::debugTrace(
                  [&] {
                    std::string shown;
                    for (const TypeP& c : cs) shown += tyText(c);
                    return "%%%% found tuple '" + shown + "'; added to tuples";
                  },
                  0);
              addTupleTy(m_, cs);
            },
            [&](const VectorT& x) {
              TypeP e = TrafosAux::atype2type(x.element);
              addVectorTy(m_, mkSizedVectorTy(x.size, e));
              // A vector of words also needs the vector of integers
              // of the same width.
              if (const TypeDefs::Tcon* w = TypeDefs::asTcon(e); w && w->tag.kind == TypeDefs::TagKind::Tword)
                addVectorTy(m_, mkSizedVectorTy(x.size, TypeDefs::mkTcon(TypeDefs::TagKind::Tint, w->args)));
            },
            [&](const MacroVectorT& x) { addVectorTy(m_, mkSizedVectorTy(1, TrafosAux::atype2type(x.element))); },
            [&](const auto&) {},
        },
        t->v);
  }

  void exp(const ExpP& e) {
    std::visit(
        orvo::overloaded{
            [&](const ApE& x) { call(e, x); },
            [&](const ApETC& x) { tailCall(e, x); },
            [&](const IdE& x) { identifier(e, x.name); },
            [&](const CoerceE& x) { coercion(e, x); },
            [&](const TupleE& x) { tuple(e, x.components, [&] { return ashow(e); }); },
            [&](const ETupleE& x) { tuple(e, x.components, [&] { return pretty(e); }); },
            [&](const VectorE& x) { vector(e, x.elements, [&] { return ashow(e); }); },
            [&](const EVectorE& x) { vector(e, x.elements, [&] { return pretty(e); }); },
            [&](const ConsumeE&) {
              lifts(e, ": scanit: currFct not set when ConsumeE", "' as lifted because of a ConsumeE in its body");
            },
            [&](const NoMatchE&) {
              lifts(e, ": scanit: currFct not set when NoMatchE", "' as lifted because of a NoMatchE in its body");
            },
            [&](const WildE&) {
              lifts(e, ": scanit: currFct not set when WildE", "' as lifted because of a WildE in its body");
            },
            [&](const IfE& x) {
              bool flag = getFctFlag(m_);
              setFctFlag(m_, false);
              exp(x.cond);
              setFctFlag(m_, flag);
              exp(x.then_);
              exp(x.else_);
            },
            [&](const CaseE& x) {
              refuseOpenScrutinee(x.scrutinee);
              withFrame(m_, [&](TraM&) {
                for (const Match& alt : x.rules) {
                  size_t mark = counts_.enter();
                  counts_.hide(alt.first);
                  rule(alt);
                  counts_.leave(mark);
                }
              });
            },
            [&](const LetE& x) { let(x.decls, x.body); },
            [&](const GLetE& x) { let(x.decls, x.body); },
            [&](const FnE& x) {
              for (const Clause& c : x.clauses) {
                size_t mark = counts_.enter();
                for (const ExpP& p : c.first) pattern(p);
                exp(c.second);
                counts_.leave(mark);
              }
            },
            [&](const EListE&) {
              fatal("PANIC: scanit: unknown expression '" + ashow(e) + "'; noone expects the Spanish Inquisition");
            },
            [&]<class V>(const V&) {
              if constexpr (orvo::OneOf<V, AsE, RaiseE, BrackE, TypeE, ProfileE, VerifyE, MacroE, TraceE, WithinE,
                                        ConstrE, EConstrE>)
                children(e);
            },
        },
        e->v);
  }

 private:
  // Outside the visit's template branch, so that the traversal is made once.
  void children(const ExpP& e) {
    forEachChild(e, [&](const ExpP& child) { exp(child); });
  }

  void constant(const std::string& name, const ExpP& value) {
    setCurrFct(m_, name);
    setFctFlag(m_, true);
    exp(value);
  }

  void box(const BoxD& x) {
    setTrasFlag(m_);
    orvo::debugTrace([&] { return "$$$$ scanit: BoxD: " + x.name; }, 0);
    setCurrFct(m_, x.name);
    // One entry per wire: a group's type once for each of its names.
    auto perWire = [](const std::vector<PortGroup>& groups) {
      std::vector<AbsSyn::TypeP> types;
      for (const auto& [names, t] : groups) types.insert(types.end(), names.size(), t);
      return types;
    };
    std::vector<AbsSyn::TypeP> ins = perWire(x.inputs), outs = perWire(x.outputs);
    for (const AbsSyn::TypeP& t : ins) type(t);
    for (const AbsSyn::TypeP& t : outs) type(t);
    auto internal = [](const std::vector<AbsSyn::TypeP>& ts) {
      std::vector<TypeP> out;
      out.reserve(ts.size());
      for (const AbsSyn::TypeP& t : ts) out.push_back(TrafosAux::atype2type(t));
      return out;
    };
    std::vector<TypeP> inTys = internal(ins), outTys = internal(outs);
    for (const TypeP& t : inTys) addWireTy(m_, t);
    for (const TypeP& t : outTys) addWireTy(m_, t);
    addBundleTy(m_, inTys);
    addBundleTy(m_, outTys);
    setFctFlag(m_, true);
    body(*x.body);
    setFctFlag(m_, false);
    clearCurrFct(m_);
    clearTrasFlag(m_);
  }

  void clauses(const MFunD& x) {
    orvo::debugTrace([&] { return "__!+ scanit: entering fct '" + x.name + "'"; }, 0);
    setCurrFct(m_, x.name);
    for (const auto& [patterns, result] : x.clauses) {
      size_t mark = counts_.enter();
      setFctFlag(m_, false);
      for (const ExpP& p : patterns) pattern(p);
      setFctFlag(m_, true);
      exp(result);
      counts_.leave(mark);
    }
  }

  // A parameter's pattern, whose names hide the literal counts outside.
  void pattern(const ExpP& p) {
    inPattern_ = true;
    exp(p);
    inPattern_ = false;
    counts_.hide(p);
  }

  void let(const Decls& decls, const ExpP& body) {
    withFrame(m_, [&](TraM&) {
      size_t mark = counts_.enter();
      bool flag = getFctFlag(m_);
      setFctFlag(m_, false);
      for (const DeclP& d : decls) {
        decl(d);
        if (const FunD0* v = as<FunD0>(d)) counts_.bind(v->name, v->body);
      }
      setFctFlag(m_, flag);
      exp(body);
      counts_.leave(mark);
    });
  }

  void args(const Exps& xs) {
    for (const ExpP& x : xs) exp(x);
  }

  // An internal error naming what the application lacks.
  [[noreturn]] static void missing(const std::string& what, const ExpP& app) {
    fatal("PANIC: scanit: " + what + " in '" + ashow(app) + "'");
  }

  // The curried type from the arguments' types to the application's.
  static TypeP callType(const ExpP& app, const Exps& xs, const TypeP& result) {
    std::vector<TypeP> ts;
    ts.reserve(xs.size());
    for (const ExpP& x : xs) {
      std::optional<TypeP> t = getAType(x);
      if (!t) missing("the type of an argument", app);
      ts.push_back(*t);
    }
    return mkArrowTy(ts, result);
  }

  static bool isSequenceBuiltin(const std::string& name) {
    return TrafosAux::isVectorBuiltin(name) || TrafosAux::isListBuiltin(name);
  }

  // The list a cons cell or an empty list builds needs its data type; an
  // empty list the checker left at a type variable (a clause's pattern)
  // names none.
  void recordList(const std::string& name, const TypeP& t) {
    if ((name == ":" || TrafosAux::isNilName(name)) && isListTy(t)) addListTy(m_, baseTy(t));
  }

  void call(const ExpP& e, const ApE& x) {
    std::optional<TypeP> t = getAType(e);
    if (!t) fatal("PANIC: scanit: ApE: call to '" + x.name + "' has unknown type in '" + ashow(e) + "'");
    if (TrafosAux::isNilName(x.name)) refuseOpenValue(e, *t, TypeDefs::asTvar);
    recordList(x.name, *t);
    if (isStringPrimitive(x.name, x.args)) return args(x.args);
    if (isSequenceBuiltin(x.name)) return builtinCall(e, x, *t);
    if (!orvo::isBuiltinName(x.name) && !TrafosAux::isNilName(x.name) && !startsUpper(x.name)) {
      orvo::debugTrace([&] { return "##%% scanit: ApE: counting call to " + x.name + " for no_of_return_labels"; }, 0);
      ++m_.state.no_of_return_labels;
    }
    if (getFctFlag(m_) && getTrasFlag(m_)) addLiftedFct(m_, x.name);
    args(x.args);
  }

  void builtinCall(const ExpP& e, const ApE& x, const TypeP& t) {
    TypeP ty = TypeDefs::applySubst(m_.state.subst, callType(e, x.args, t));
    if (TrafosAux::hasNoFreshTyVars(ty)) {
      recordBuiltin(e, x.name, ty);
      return args(x.args);
    }
    refusePolymorphicUse(e, x.name, ty);
    std::optional<TypeP> fixed =
        TrafosAux::fixTypeOfBuiltinFct(e, ty, x.args.empty() ? std::nullopt : counts_.of(x.args.front()));
    if (!fixed) {
      refuseOpen(e, x.name, ty);
      return args(x.args);
    }
    const TypeP& f = *fixed;
    orvo::debugTrace(
        [&] {
          return "##**: scanit: ApE: found builtin function '" + x.name + "' in expression '" + ashow(e) +
                 "' with polymorphic type\n  " + showTy(ty) + "\nfixed type to type\n   " + tyText(f);
        },
        0);
    const TypeP& res = TrafosAux::resType(ty);
    const TypeDefs::Tcon* v = TypeDefs::asTcon(res);
    bool vector = v && v->tag.kind == TypeDefs::TagKind::Tvector && v->args.size() == 2;
    if (const TypeDefs::Tvar* r = TypeDefs::asTvar(res)) {
      addSubst(m_, r->name, TrafosAux::resType(f));
    } else if (const TypeDefs::Tvar* size = vector ? TypeDefs::asTvar(v->args[0]) : nullptr) {
      std::optional<int64_t> n = get_size(TrafosAux::resType(f));
      if (!n) missing("the size of the fixed result type", e);
      addSubst(m_, size->name, TypeDefs::mkTcon(TypeDefs::mkTsize(*n)));
      addVectorTy(m_, mkSizedVectorTy(*n, v->args[1]));
    } else if (const TypeDefs::Tvar* element = vector ? TypeDefs::asTvar(v->args[1]) : nullptr) {
      std::vector<TypeP> as = TrafosAux::argTypes(ty);
      if (as.size() < 2) missing("the second argument type", e);
      TypeP t2 = TrafosAux::resType(as[1]);
      addSubst(m_, element->name, t2);
      addVectorTy(m_, TypeDefs::mkTcon(v->tag, {v->args[0], t2}));
    } else {
      fatal("PANIC: scanit: ApE: expected type variable in a fixable polymorphic type of '@' in expression " +
            ashow(e) + " of type " + showTy(ty));
    }
    recordBuiltin(e, x.name, f);
    args(x.args);
  }

  // The builtin at its fixed type, and the vector it gives: no written type
  // need name that vector. A builtin whose code reads the elements of an
  // empty vector stops the path: the indexing it calls has no element to
  // give.
  void recordBuiltin(const ExpP& e, const std::string& name, const TypeP& t) {
    if (std::optional<TypeP> empty = Builtins::emptyVectorIndexed(name, t))
      fatal(getALex(e) + ": '" + name + "' in " + owner_ + " reads the elements of an empty vector (" + showTy(*empty) +
            "); the resource analysis takes vectors of at least one element");
    const TypeP& result = TrafosAux::resType(t);
    const TypeDefs::Tcon* c = TypeDefs::asTcon(result);
    const bool vector = c && c->tag.kind == TypeDefs::TagKind::Tvector;
    refuseFunctionValues(e, name, t, vector);
    addBuiltinFct(m_, name, t);
    if (vector) addVectorTy(m_, result);
  }

  // A vector builtin that makes a vector of functions, or folds a vector to
  // a function, has no code the analysis can give: a vector is made from a
  // canonical element, and a fold's steps are values.
  void refuseFunctionValues(const ExpP& e, const std::string& name, const TypeP& t, bool vector) const {
    if (!TrafosAux::isVectorBuiltin(name)) return;
    const std::string where = getALex(e) + ": '" + name + "' in " + owner_;
    const TypeP& result = TrafosAux::resType(t);
    if (vector && mentionsArrow(TypeDefs::baseTy(result)))
      fatal(where + " makes a vector of functions (" + showTy(result) +
            "); the resource analysis takes vectors of values only");
    // vecfoldr v z f: the start value z is the fold's result.
    const std::vector<TypeP> args = TrafosAux::argTypes(t);
    if (name == "vecfoldr" && args.size() > 1 && mentionsArrow(args[1]))
      fatal(where + " folds to a function (" + showTy(args[1]) + "); the resource analysis takes folds to values only");
  }

  // The analysis takes monomorphic code only. A builtin applied at a
  // vector of a size left open stops it with a message naming the function,
  // the place and what is open; any other open type is reported and scanned
  // on. The code of a polymorphic function that is not live is translated
  // no further.
  void refuseOpen(const ExpP& e, const std::string& name, const TypeP& ty) {
    if (polymorphicOwner()) return;
    const std::string where = getALex(e) + ": ";
    const TypeDefs::Tcon* result = TypeDefs::asTcon(TrafosAux::resType(ty));
    if (onlySizesOpen(ty) && result && result->tag.kind == TypeDefs::TagKind::Tvector &&
        !TrafosAux::hasNoFreshTyVars(result->args.front()))
      fatal(where + "the resource analysis needs the size of the vector that '" + name + "' makes in " + owner_ + " (" +
            showTy(TrafosAux::resType(ty)) + "): give the count as a literal or the value a type signature");
    std::cerr << "PANIC: scanit: ApE: found builtin function '" << name << "' with polymorphic type " << showTy(ty)
              << " in expression " << ashow(e) << std::endl;
  }

  // Whether the type of the declaration the scan is in keeps a type
  // variable.
  bool polymorphicOwner() const { return isPolymorphic(m_.state.trasTEnv, ownerName_); }

  // A builtin applied at an open type in a live polymorphic function.
  void refusePolymorphicUse(const ExpP& e, const std::string& name, const TypeP& ty) {
    if (polymorphicOwner() && live())
      fatal(getALex(e) + ": " + owner_ + " is polymorphic: '" + name + "' is applied at the type " + showTy(ty) +
            "; the resource analysis needs monomorphic functions");
  }

  void refusePolymorphic(const std::string& where) {
    if (polymorphicOwner() && live())
      fatal(where + ": " + owner_ + " is polymorphic; the resource analysis needs monomorphic functions");
  }

  // A case over a value whose type nothing fixes (the empty list, a union's
  // constant constructor) stops the path where that type holds a list, a
  // tuple or a vector: the analysis names those by their element types. In
  // a polymorphic function the function is refused.
  void refuseOpenScrutinee(const ExpP& scrutinee) {
    std::optional<TypeP> t = getAType(scrutinee);
    if (!t) return;
    const TypeP ty = TypeDefs::applySubst(m_.state.subst, *t);
    if (opensGeneratedType(ty) && !polymorphicOwner() && live())
      fatal(getALex(scrutinee) + ": nothing fixes the type of the value that a case in " + owner_ + " examines (" +
            showTy(ty) + "); the resource analysis needs monomorphic code: give the value a type signature");
  }

  // A value made in live monomorphic code whose type is open where the
  // analysis needs a type: an empty list that nothing fixes (the checker
  // gives it a type variable, not a list), a tuple or vector over a type
  // nothing fixes. A value in a pattern is matched, not made.
  template <class Open>
  void refuseOpenValue(const ExpP& e, const TypeP& t, Open open) {
    const TypeP ty = TypeDefs::applySubst(m_.state.subst, t);
    if (!inPattern_ && open(ty) && !polymorphicOwner() && live())
      fatal(getALex(e) + ": nothing fixes the type of a value that " + owner_ + " makes (" + showTy(ty) +
            "); the resource analysis needs monomorphic code: give the value a type signature");
  }

  static bool keepsFreshVariable(const TypeP& t) { return !TrafosAux::hasNoFreshTyVars(t); }

  static bool opensGeneratedType(const TypeP& t) {
    if (const TypeDefs::Tarrow* a = TypeDefs::asTarrow(t))
      return opensGeneratedType(a->domain) || opensGeneratedType(a->range);
    const TypeDefs::Tcon* c = TypeDefs::asTcon(t);
    if (!c) return false;
    if ((isListTy(t) || TypeDefs::isTupleTy(t)) && !TrafosAux::hasNoFreshTyVars(t)) return true;
    if (c->tag.kind == TypeDefs::TagKind::Tvector && c->args.size() == 2 && !TrafosAux::hasNoFreshTyVars(c->args[1]))
      return true;
    return std::any_of(c->args.begin(), c->args.end(), opensGeneratedType);
  }

  // Whether the declaration the scan is in is live: a function that
  // something outside it uses, or any other declaration of the program
  // scanned whole.
  bool live() {
    if (!program_) return false;
    if (!function_) return true;
    if (!liveNames_) liveNames_ = liveFunctions(*program_);
    return liveNames_->count(ownerName_) > 0;
  }

  // Whether t is or holds a function type.
  static bool mentionsArrow(const TypeP& t) {
    if (TypeDefs::isArrowTy(t)) return true;
    const TypeDefs::Tcon* c = TypeDefs::asTcon(t);
    return c && std::any_of(c->args.begin(), c->args.end(), mentionsArrow);
  }

  // Whether the only fresh variables of t are vector sizes.
  static bool onlySizesOpen(const TypeP& t) {
    if (const TypeDefs::Tarrow* a = TypeDefs::asTarrow(t)) return onlySizesOpen(a->domain) && onlySizesOpen(a->range);
    if (TrafosAux::isBaseTyCon(t)) return true;
    const TypeDefs::Tcon* c = TypeDefs::asTcon(t);
    if (!c) return TrafosAux::hasNoFreshTyVars(t);
    bool vector = c->tag.kind == TypeDefs::TagKind::Tvector && c->args.size() == 2;
    for (size_t i = vector ? 1 : 0; i < c->args.size(); ++i)
      if (!onlySizesOpen(c->args[i])) return false;
    return true;
  }

  void tailCall(const ExpP& e, const ApETC& x) {
    std::optional<TypeP> t = getAType(e);
    if (!t) fatal("PANIC: scanit: ApETC: call to '" + *x.name + "' has unknown type");
    if (isSequenceBuiltin(*x.name)) {
      TypeP ty = callType(e, x.args, *t);
      if (!TrafosAux::hasNoFreshTyVars(ty)) {
        refusePolymorphicUse(e, *x.name, ty);
        if (!polymorphicOwner())
          fatal("PANIC: scanit: ApE: found builtin function '" + *x.name + "' with polymorphic type " + showTy(ty));
        return args(x.args);
      }
      addBuiltinFct(m_, *x.name, ty);
      return args(x.args);
    }
    if (getFctFlag(m_) && getTrasFlag(m_)) addLiftedFct(m_, *x.name);
    args(x.args);
  }

  void identifier(const ExpP& e, const std::string& name) {
    if (!m_.state.currFct)
      fatal("PANIC " + quotedPosition(e) + ": scanit: currFct not set when seeing IdE '" + name + "'");
    if (constants_.count(name)) m_.state.hasConstants = m_.state.hasConstants.pushFront(*m_.state.currFct);
  }

  void coercion(const ExpP& e, const CoerceE& x) {
    if (!getAType(e)) fatal("PANIC: Coerce: coerce of expression '" + ashow(x.exp) + "' has unknown type");
    std::optional<TypeP> from = getAType(x.exp);
    if (!from) fatal("PANIC: scanit: no type annotation in CoerceE: " + ashow(e));
    addCoercion(m_, {*from, TrafosAux::atype2type(x.target)});
    exp(x.exp);
  }

  template <class Shown>
  void tuple(const ExpP& e, const Exps& xs, Shown shown) {
    orvo::debugTrace([&] { return "__## scanit: Scanning tuple '" + shown() + "'"; }, 0);
    TypeP t = typeOrNullT(getAType(e));
    const TypeDefs::Tcon* c = TypeDefs::asTcon(t);
    if (!c || c->tag.kind != TypeDefs::TagKind::Ttuple)
      fatal("scanit: TupleE: found non-tuple type annotation '" + tyText(t) + "' with TupleE expression '" + ashow(e) +
            "'");
    refuseOpenValue(e, t, keepsFreshVariable);
    addTupleTy(m_, c->args);
    args(xs);
  }

  template <class Shown>
  void vector(const ExpP& e, const Exps& xs, Shown shown) {
    orvo::debugTrace([&] { return "__## scanit: Scanning vector '" + shown() + "'"; }, 0);
    const TypeP t = typeOrNullT(getAType(e));
    refuseOpenValue(e, t, keepsFreshVariable);
    addVectorTy(m_, t);
    args(xs);
  }

  // A consume, no-match or wildcard in code that runs lifts its function.
  void lifts(const ExpP& e, const char* unset, const char* because) {
    if (!m_.state.currFct) fatal("PANIC " + quotedPosition(e) + unset);
    if (!getFctFlag(m_)) return;
    const std::string& f = *m_.state.currFct;
    orvo::debugTrace(
        [&] { return "__!! " + quotedPosition(e) + ": scanit: marking currFct '" + orvo::showString(f) + because; }, 0);
    addLiftedFct(m_, f);
  }

  TraM& m_;
  std::unordered_set<std::string> constants_;
  LiteralCounts counts_;
  // The top-level declaration the scan is in, and how messages name it.
  std::string ownerName_, owner_ = "a top-level expression";
  // The program scanned whole, and whether the declaration is a function.
  const AModule* program_ = nullptr;
  bool function_ = false, inPattern_ = false;
  // The live functions, found when first asked.
  std::optional<FunctionNames> liveNames_;
};

}  // namespace

std::optional<FunctionNames> scanit(TraM& m, const AModule& p) { return Scan(m).program(p); }
void scanit(TraM& m, const DeclP& d) { Scan(m).decl(d); }
void scanit(TraM& m, const Body& b) { Scan(m).body(b); }
void scanit(TraM& m, const Match& rule) { Scan(m).rule(rule); }
void scanit(TraM& m, const ExpP& e) { Scan(m).exp(e); }
void scanit(TraM& m, const AbsSyn::TypeP& t) { Scan(m).type(t); }

}  // namespace Trafos
