// The abstract syntax of Orvo programs, from the parser to code generation.
// Every node is immutable and shared through Rc; equality is structural and
// ignores annotation sets. Variants are declared in their fixed order: the
// index of a node's variant is its tag, fromEnum gives its kind number.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "syntax/annot_types.h"
#include "syntax/rc.h"

namespace AbsSyn {

// Declared ahead because the structs below hold handles to nodes that are not yet complete; a
// variant alias could not be declared ahead this way.
struct Exp;
struct Decl;
struct Type;
using ExpP = orvo::Rc<Exp>;
using DeclP = orvo::Rc<Decl>;
using TypeP = orvo::Rc<Type>;
using Exps = std::vector<ExpP>;
using Decls = std::vector<DeclP>;
using Names = std::vector<std::string>;

// A number with its unit text, as written (5 "ms").
using Amount = std::pair<int64_t, std::string>;
// A name with an optional index expression, as the raw declarations hold it.
using IndexedName = std::pair<std::string, std::optional<ExpP>>;
// One rule: pattern and result.
using Match = std::pair<ExpP, ExpP>;
using Matches = std::vector<Match>;
// One function clause: argument patterns and body.
using Clause = std::pair<Exps, ExpP>;
// One exception handler of a box: exception name, pattern, result.
using Handler = std::tuple<std::string, ExpP, ExpP>;
// Box inputs or outputs sharing one declared type.
using PortGroup = std::pair<Names, TypeP>;
// Time bound and two space bounds of a box body (held apart: most bodies
// have none).
using BoundAmounts = std::tuple<std::optional<Amount>, std::optional<Amount>, std::optional<Amount>>;
using Bounds = std::optional<orvo::Rc<BoundAmounts>>;
// An input/output declaration: input?, name, device text, optional (time, name).
using IODevice = std::tuple<bool, std::string, std::string, std::optional<std::pair<Amount, std::string>>>;

// ---------------------------------------------------------------- source types

struct BoolT {
  // Needed even without fields: std::variant can be compared only if all its alternatives can, and
  // Type's own equality rests on that.
  bool operator==(const BoolT&) const = default;
};
struct CharT {
  bool operator==(const CharT&) const = default;
};
struct WordT {
  int64_t size;
  bool operator==(const WordT&) const = default;
};
struct NatT {
  int64_t size;
  bool operator==(const NatT&) const = default;
};
struct IntT {
  int64_t size;
  bool operator==(const IntT&) const = default;
};
// type2atype puts 0 here for an unsized float, whereas unsized int, nat and word get 32.
struct FloatT {
  int64_t size;
  bool operator==(const FloatT&) const = default;
};
// Holds one domain, so int->int->bool is a FunT whose range is again a FunT.
struct FunT {
  TypeP domain, range;
  bool operator==(const FunT&) const = default;
};
struct VarT {
  std::string name;
  bool operator==(const VarT&) const = default;
};
struct ConT {
  std::string name;
  std::vector<TypeP> args;
  bool operator==(const ConT&) const = default;
};
struct ListT {
  TypeP element;
  bool operator==(const ListT&) const = default;
};
struct TupleT {
  std::vector<TypeP> components;
  bool operator==(const TupleT&) const = default;
};
// A nested vector is a VectorT whose element is a VectorT, with the outermost size in the outer
// node.
struct VectorT {
  int64_t size;
  TypeP element;
  bool operator==(const VectorT&) const = default;
};
// An absent size differs from size 0 under equality, so test the optional before reading it.
struct StringT {
  std::optional<int64_t> size;
  bool operator==(const StringT&) const = default;
};
// The size is still an expression here, where VectorT needs a number. Being the last alternative
// of TypeNode, it gets kind number 14.
struct MacroVectorT {
  ExpP size;
  TypeP element;
  bool operator==(const MacroVectorT&) const = default;
};

using TypeNode = std::variant<BoolT, CharT, WordT, NatT, IntT, FloatT, FunT, VarT, ConT, ListT, TupleT, VectorT,
                              StringT, MacroVectorT>;
struct Type {
  TypeNode v;
  bool operator==(const Type&) const = default;
};

// ---------------------------------------------------------------- links

struct LPInitial {
  ExpP value;
  bool operator==(const LPInitial&) const = default;
};
struct LPTrace {
  bool operator==(const LPTrace&) const = default;
};
// Holds the same data as LPTimeout; the alternative alone tells the two apart, so code must branch
// on LinkProp before reading bound.
struct LPWithin {
  Amount bound;
  bool operator==(const LPWithin&) const = default;
};
struct LPTimeout {
  Amount bound;
  bool operator==(const LPTimeout&) const = default;
};
using LinkProp = std::variant<LPInitial, LPTrace, LPWithin, LPTimeout>;
using LinkProps = std::vector<LinkProp>;

struct ConnectL {
  std::string box, port;
  LinkProps props;
  // The defaulted comparison includes this field, so links differing in annotations alone are
  // equal just because Annots compares that way.
  Annots annots;
  bool operator==(const ConnectL&) const = default;
};
struct StreamL {
  std::string name;
  LinkProps props;
  Annots annots;
  bool operator==(const StreamL&) const = default;
};
using Link = std::variant<ConnectL, StreamL>;
using Links = std::vector<Link>;

// The raw counterpart of ConnectL: box and port may each carry an index expression, and there is
// no annotation set.
struct MConnectL {
  IndexedName box, port;
  LinkProps props;
  bool operator==(const MConnectL&) const = default;
};
struct MStreamL {
  IndexedName name;
  LinkProps props;
  bool operator==(const MStreamL&) const = default;
};
using MLink = std::variant<MConnectL, MStreamL>;
using MLinks = std::vector<MLink>;

// ---------------------------------------------------------------- box bodies

struct UnfairB {
  Matches rules;
  Bounds bounds;
  std::vector<Handler> handlers;
  Decls decls;
  bool operator==(const UnfairB&) const = default;
};
struct FairB {
  Matches rules;
  Bounds bounds;
  std::vector<Handler> handlers;
  Decls decls;
  bool operator==(const FairB&) const = default;
};
struct RFairB {
  // Two separate lists: moving a rule from one to the other gives an unequal body, and a pass over
  // the rules has to visit both.
  Matches rules, rules2;
  Bounds bounds;
  std::vector<Handler> handlers;
  Decls decls;
  bool operator==(const RFairB&) const = default;
};
using Body = std::variant<UnfairB, FairB, RFairB>;

// The arguments are types, unlike those of ConstrE and ConstrD, which are expressions.
struct Constr {
  std::string name;
  std::vector<TypeP> args;
  bool operator==(const Constr&) const = default;
};

enum class CallConv { CCallConv, StdCallConv, CPlusPlusConv, JVMConv, DotNetConv };
enum class CallSafety { SafeCall, UnsafeCall };

// ---------------------------------------------------------------- expressions

struct ApE {
  std::string name;
  Exps args;
  bool operator==(const ApE&) const = default;
};
// Match and Clause hold patterns as ExpP, which is why a pattern form stands among the
// expressions.
struct AsE {
  std::string name;
  ExpP pattern;
  bool operator==(const AsE&) const = default;
};
struct BoolE {
  bool value;
  bool operator==(const BoolE&) const = default;
};
struct CharE {
  char32_t value;
  bool operator==(const CharE&) const = default;
};
// Single precision, so 0.1 is held as the nearest float. Equality follows float rules: 0.0 equals
// -0.0, and two separately built NaN nodes differ.
struct FloatE {
  float value;
  bool operator==(const FloatE&) const = default;
};
// IntE, NatE and WordE share one representation but not equality: IntE 5 and NatE 5 are different
// alternatives and compare unequal.
struct IntE {
  int64_t value;
  bool operator==(const IntE&) const = default;
};
struct NatE {
  int64_t value;
  bool operator==(const NatE&) const = default;
};
struct WordE {
  int64_t value;
  bool operator==(const WordE&) const = default;
};
struct TupleE {
  Exps components;
  bool operator==(const TupleE&) const = default;
};
struct VectorE {
  Exps elements;
  bool operator==(const VectorE&) const = default;
};
struct StringE {
  std::string value;
  bool operator==(const StringE&) const = default;
};
// Number and unit text are compared as they stand, without conversion: 1 "ms" and 1000 "us" are
// unequal.
struct TimeE {
  Amount value;
  bool operator==(const TimeE&) const = default;
};
// The rarer expressions hold their larger parts behind handles, so that
// every expression node stays small.
struct SpaceE {
  orvo::Rc<Amount> value, second;
  bool operator==(const SpaceE&) const = default;
};
// Brackets stay in the tree, so (x) and x are unequal, and code that looks for a certain form has
// to step through inner first.
struct BrackE {
  ExpP inner;
  bool operator==(const BrackE&) const = default;
};
// Same parts as TypeE, but a separate alternative with its own kind number: 8 here, 25 there.
struct CoerceE {
  ExpP exp;
  TypeP target;
  bool operator==(const CoerceE&) const = default;
};
struct TypeE {
  ExpP exp;
  TypeP type;
  bool operator==(const TypeE&) const = default;
};
struct IdE {
  std::string name;
  bool operator==(const IdE&) const = default;
};
struct IfE {
  ExpP cond, then_, else_;
  bool operator==(const IfE&) const = default;
};
// Rules are kept and compared in order; the same rules in another order make an unequal node.
struct CaseE {
  ExpP scrutinee;
  Matches rules;
  bool operator==(const CaseE&) const = default;
};
struct LetE {
  Decls decls;
  ExpP body;
  bool operator==(const LetE&) const = default;
};
struct RaiseE {
  std::string exn;
  ExpP arg;
  bool operator==(const RaiseE&) const = default;
};
struct ProfileE {
  ExpP exp;
  bool operator==(const ProfileE&) const = default;
};
struct TraceE {
  ExpP first, second;
  bool operator==(const TraceE&) const = default;
};
struct VerifyE {
  ExpP exp;
  bool operator==(const VerifyE&) const = default;
};
struct ConsumeE {
  bool operator==(const ConsumeE&) const = default;
};
struct NoMatchE {
  bool operator==(const NoMatchE&) const = default;
};
struct WildE {
  bool operator==(const WildE&) const = default;
};
// The bound is an expression, unlike the fixed Amount of LPWithin. An absent exn is distinct from
// an empty name.
struct WithinE {
  ExpP exp, bound;
  std::optional<std::string> exn;
  bool operator==(const WithinE&) const = default;
};
// Even without an index this is unequal to an IdE of the same name, so code that handles
// identifiers must test for both.
struct MIdE {
  IndexedName name;
  bool operator==(const MIdE&) const = default;
};
struct MacroE {
  ExpP exp;
  bool operator==(const MacroE&) const = default;
};
// Carries two numbers besides the name and arguments; they count in equality, so equal calls with
// different numbers are unequal nodes.
struct ApETC {
  orvo::Rc<std::string> name;
  int64_t third, fourth;
  Exps args;
  bool operator==(const ApETC&) const = default;
};
struct UndefE {
  bool operator==(const UndefE&) const = default;
};
// Each clause brings its own pattern list, so the number of parameters has to be read from a
// clause; an empty list of clauses gives none.
struct FnE {
  std::vector<Clause> clauses;
  bool operator==(const FnE&) const = default;
};
struct InStreamE {
  std::string name;
  bool operator==(const InStreamE&) const = default;
};
struct OutStreamE {
  orvo::Rc<std::string> first, second;
  bool operator==(const OutStreamE&) const = default;
};
// Integer-indexed elements with their index range (lowest index first).
struct EVectorE {
  int64_t low;
  Exps elements;
  bool operator==(const EVectorE&) const = default;
};
struct ETupleE {
  Exps components;
  bool operator==(const ETupleE&) const = default;
};
struct EListE {
  Exps elements;
  bool operator==(const EListE&) const = default;
};
struct ConstrE {
  std::string constr;
  Exps args;
  bool operator==(const ConstrE&) const = default;
};
// Same data as ConstrE under another alternative: as<ConstrE> gives null for this node.
struct EConstrE {
  std::string constr;
  Exps args;
  bool operator==(const EConstrE&) const = default;
};
// Has the fields of LetE, yet is<LetE> is false for it; a pass that treats both alike must name
// both.
struct GLetE {
  Decls decls;
  ExpP body;
  bool operator==(const GLetE&) const = default;
};

using ExpNode = std::variant<ApE, AsE, BoolE, CharE, FloatE, IntE, NatE, WordE, TupleE, VectorE, StringE, TimeE, SpaceE,
                             BrackE, CoerceE, TypeE, IdE, IfE, CaseE, LetE, RaiseE, ProfileE, TraceE, VerifyE, ConsumeE,
                             NoMatchE, WildE, WithinE, MIdE, MacroE, ApETC, UndefE, FnE, InStreamE, OutStreamE,
                             EVectorE, ETupleE, EListE, ConstrE, EConstrE, GLetE>;

// A variant is at least as large as its largest alternative, so a bulky field added to one form
// enlarges all expressions. A new alternative also needs a kind number at the same position in
// absyn.cpp.
struct Exp {
  ExpNode v;
  Annots annots;  // every variant's last field
  bool operator==(const Exp&) const = default;
};

// ---------------------------------------------------------------- declarations

struct BoxD {
  std::string name;
  // A group lists several names under one type, so the number of ports is the sum over the groups:
  // a, b of int and c of bool make two groups but three ports.
  std::vector<PortGroup> inputs, outputs;
  Names exns;
  orvo::Rc<Body> body;
  Annots annots;
  bool operator==(const BoxD&) const = default;
};
struct ConstantD {
  std::string name;
  ExpP value;
  bool operator==(const ConstantD&) const = default;
};
struct ExnD {
  std::string name;
  TypeP argType;
  bool operator==(const ExnD&) const = default;
};
struct ExportD {
  Names names;
  bool operator==(const ExportD&) const = default;
};
struct ExprD {
  ExpP exp;
  bool operator==(const ExprD&) const = default;
};
// Holds a single clause, with params as patterns; several clauses under one name take an MFunD.
struct FunD {
  std::string name;
  Exps params;
  ExpP body;
  bool operator==(const FunD&) const = default;
};
struct FunTypeD {
  std::string name;
  TypeP type;
  bool operator==(const FunTypeD&) const = default;
};
struct ImportD {
  std::string module;
  Names names;
  bool operator==(const ImportD&) const = default;
};
struct InitialD {
  std::string name;
  // A list of pairs, not a map: it keeps the order and does not itself rule out the same name
  // twice.
  std::vector<std::pair<std::string, ExpP>> values;
  bool operator==(const InitialD&) const = default;
};
// StreamD, PortD, FifoD, InterruptD and MMapD hold the same tuple. The alternative is the sole
// record of the device kind, while the direction is the tuple's first component.
struct StreamD {
  orvo::Rc<IODevice> dev;
  Annots annots;
  bool operator==(const StreamD&) const = default;
};
struct PortD {
  orvo::Rc<IODevice> dev;
  Annots annots;
  bool operator==(const PortD&) const = default;
};
struct FifoD {
  orvo::Rc<IODevice> dev;
  Annots annots;
  bool operator==(const FifoD&) const = default;
};
struct InterruptD {
  orvo::Rc<IODevice> dev;
  Annots annots;
  bool operator==(const InterruptD&) const = default;
};
struct MMapD {
  orvo::Rc<IODevice> dev;
  Annots annots;
  bool operator==(const MMapD&) const = default;
};
struct OperationD {
  std::string name, external;
  TypeP type;
  bool operator==(const OperationD&) const = default;
};
// An absent count differs from 0. The number is final here, whereas RawReplD still holds an
// expression.
struct ReplD {
  std::string first, second;
  std::optional<int64_t> count;
  bool operator==(const ReplD&) const = default;
};
// A Link contains strings and a property list; two of them inline would enlarge all declarations,
// hence the handles.
struct SingleWireD {
  orvo::Rc<Link> from, to;
  bool operator==(const SingleWireD&) const = default;
};
struct TypeD {
  std::string name;
  TypeP type;
  bool operator==(const TypeD&) const = default;
};
struct TraceD {
  std::string first, second;
  bool operator==(const TraceD&) const = default;
};
struct UnionD {
  std::string name;
  Names params;
  std::vector<Constr> constrs;
  bool operator==(const UnionD&) const = default;
};
struct WireD {
  std::string box;
  Links inputs, outputs;
  bool operator==(const WireD&) const = default;
};
struct ForeignImpD {
  CallConv conv;
  // Optional, so an import that states no safety stays distinct from one marked SafeCall.
  std::optional<CallSafety> safety;
  std::string entity, name;
  TypeP type;
  bool operator==(const ForeignImpD&) const = default;
};
struct ForeignExpD {
  CallConv conv;
  std::string entity, name;
  TypeP type;
  bool operator==(const ForeignExpD&) const = default;
};
// The limits are expressions, so the number of repetitions is unknown until they are evaluated.
// The body is one declaration, and an absent extra differs from an empty list.
struct ForWireD {
  std::string var;
  ExpP from, to;
  std::optional<Exps> extra;
  DeclP body;
  bool operator==(const ForWireD&) const = default;
};
// Field for field a BoxD, but is<BoxD> is false for it, so code that collects boxes passes over
// templates unless it names them.
struct TemplateD {
  std::string name;
  std::vector<PortGroup> inputs, outputs;
  Names exns;
  orvo::Rc<Body> body;
  Annots annots;
  bool operator==(const TemplateD&) const = default;
};
struct WireMacD {
  std::string name;
  Names params;
  DeclP body;
  bool operator==(const WireMacD&) const = default;
};
// The body is an expression, where that of WireMacD is a declaration.
struct MacroD {
  std::string name;
  Names params;
  ExpP body;
  bool operator==(const MacroD&) const = default;
};
// The raw counterpart of InitialD: the name, and the name in each pair, may carry an index
// expression.
struct RawInitialD {
  IndexedName name;
  std::vector<std::pair<IndexedName, ExpP>> values;
  bool operator==(const RawInitialD&) const = default;
};
struct RawTraceD {
  IndexedName first, second;
  bool operator==(const RawTraceD&) const = default;
};
struct RawReplD {
  IndexedName first, second;
  std::optional<ExpP> count;
  bool operator==(const RawReplD&) const = default;
};
// Links here are MLinks, so ends may still be indexed; WireD takes plain names throughout.
struct RawWireD {
  IndexedName box;
  MLinks inputs, outputs;
  bool operator==(const RawWireD&) const = default;
};
struct RawSingleWireD {
  orvo::Rc<MLink> from, to;
  bool operator==(const RawSingleWireD&) const = default;
};
struct RawWireMacD {
  std::string name;
  Names params;
  DeclP body;
  bool operator==(const RawWireMacD&) const = default;
};
struct RawWireMacAppD {
  IndexedName macro;
  MLinks args;
  bool operator==(const RawWireMacAppD&) const = default;
};
struct RawMacroD {
  IndexedName name;
  Names params;
  ExpP body;
  bool operator==(const RawMacroD&) const = default;
};
// Each clause has its own patterns and body, and their order counts in equality.
struct MFunD {
  std::string name;
  std::vector<Clause> clauses;
  bool operator==(const MFunD&) const = default;
};
// Lets a DeclP express absence without being null; test for it with is<NoDecl>.
struct NoDecl {
  bool operator==(const NoDecl&) const = default;
};
struct ConstrD {
  std::string constr;
  Exps args;
  bool operator==(const ConstrD&) const = default;
};
// Has no parameter list at all, and is unequal to a FunD whose params are empty.
struct FunD0 {
  std::string name;
  ExpP body;
  bool operator==(const FunD0&) const = default;
};

using DeclNode =
    std::variant<BoxD, ConstantD, ExnD, ExportD, ExprD, FunD, FunTypeD, ImportD, InitialD, StreamD, PortD, FifoD,
                 InterruptD, MMapD, OperationD, ReplD, SingleWireD, TypeD, TraceD, UnionD, WireD, ForeignImpD,
                 ForeignExpD, ForWireD, TemplateD, WireMacD, MacroD, RawInitialD, RawTraceD, RawReplD, RawWireD,
                 RawSingleWireD, RawWireMacD, RawWireMacAppD, RawMacroD, MFunD, NoDecl, ConstrD, FunD0>;

// Has no annotation field of its own, unlike Exp; the alternatives that need one, such as BoxD and
// TemplateD, carry it themselves.
struct Decl {
  DeclNode v;
  bool operator==(const Decl&) const = default;
};

struct AModule {
  std::string name;
  Decls decls;
  bool operator==(const AModule&) const = default;
};

// ---------------------------------------------------------------- construction

// A node from its value or from one of its variant's alternatives, which is
// moved once, into the node.
template <class N>
ExpP mkExp(N&& n, Annots a = Annots()) {
  // An lvalue n is copied, an rvalue moved. The lambda captures by reference, so it has to run
  // before this call returns.
  return ExpP::madeBy([&] { return Exp{ExpNode(std::forward<N>(n)), std::move(a)}; });
}
template <class N>
DeclP mkDecl(N&& n) {
  return DeclP::madeBy([&] { return Decl{DeclNode(std::forward<N>(n))}; });
}
template <class N>
TypeP mkType(N&& n) {
  return TypeP::madeBy([&] { return Type{TypeNode(std::forward<N>(n))}; });
}
// The shared fieldless values.
const DeclP& noDecl();
const TypeP& boolT();
const TypeP& charT();

// Variant access: the node as variant V, or null.
template <class V>
const V* as(const ExpP& e) {
  // The pointer leads into the node and is valid just as long as some handle keeps that node
  // alive. The handle must not be null.
  return std::get_if<V>(&e->v);
}
template <class V>
const V* as(const DeclP& d) {
  return std::get_if<V>(&d->v);
}
template <class V>
const V* as(const TypeP& t) {
  return std::get_if<V>(&t->v);
}
// Whether the node holds one of the variants Vs.
template <class... Vs, class N>
bool is(const orvo::Rc<N>& n) {
  // True if one or more match, as in is<IntE, NatE>(e); with no variants named it is false. Asking
  // for a type that is no alternative of the node does not compile.
  return (std::holds_alternative<Vs>(n->v) || ...);
}

// Kind numbers shown in messages (fixed table, not the variant position).
int fromEnum(const Exp& e);
int fromEnum(const Decl& d);
// Computed as variant position plus one, without a table, so reordering TypeNode changes these
// numbers.
int fromEnum(const Type& t);
// The handle forms dereference at once and so need a handle that holds a node.
inline int fromEnum(const ExpP& e) { return fromEnum(*e); }
inline int fromEnum(const DeclP& d) { return fromEnum(*d); }
inline int fromEnum(const TypeP& t) { return fromEnum(*t); }

// The enumeration interface's reverse direction exists only to fail.
[[noreturn]] void toEnumExp(int);
[[noreturn]] void toEnumDecl(int);
[[noreturn]] void toEnumType(int);

}  // namespace AbsSyn
