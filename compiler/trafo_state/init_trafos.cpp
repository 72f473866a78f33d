/*
 * Runs the transformation of a whole program. It first checks that the functions have types, then
 * records the tuple, wire and list types the program uses in the state. From that state it derives
 * the generated declarations, builds a new type environment that covers them, and fixes all
 * declarations against it. The result is both stored in the state and returned. The order matters,
 * as each stage reads what the ones before it left.
 */
#include "trafo_state/init_trafos.h"

#include <string>
#include <vector>

#include "printer/fun_types.h"
#include "printer/generated_types.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "trafo_state/builtin_report.h"
#include "trafo_state/case_types.h"
#include "trafo_state/derived_types.h"
#include "trafo_state/fix_types.h"
#include "trafo_state/fixed_decls.h"
#include "trafo_state/new_tenv.h"
#include "trafo_state/recording.h"
#include "trafo_state/required_builtins.h"
#include "trafo_state/unique_wire_names.h"
#include "trafo_state/vector_types.h"
#include "trafo_state/wire_forms.h"
#include "trafo_state/wire_mapping.h"

namespace TraMonad {

using namespace AbsSyn;
using Typing::TEnv;

namespace {

void checkFunctionTypes(const TEnv& te, const Decls& decls) {
  // Missing functions are gathered first, so that one message names them all instead of stopping
  // at the first.
  std::string lines;
  for (const DeclP& d : decls) {
    const char* kind = is<FunD>(d) ? "FunD" : is<MFunD>(d) ? "MFunD" : nullptr;
    if (kind && !te.find(nameofD(d))) lines += std::string("unknown type for ") + kind + " " + nameofD(d) + "\n";
  }
  if (!lines.empty()) orvo::fatal("init_trafos: missing types for some FunD/MFunD:\n" + lines);
}

// The kind's two trace texts.
std::pair<const char*, const char*> argTupleTexts(const DeclP& d) {
  if (is<ConstantD>(d)) return {"%% ConstantD: argTypesOpt for x = '", "%% ConstantD: : argTypesOpt="};
  if (is<FunD>(d)) return {"%% FunD: argTypesOpt for x = '", "%% FunD: argTypesOpt="};
  if (is<MFunD>(d)) return {"%% MFunD: argTypesOpt for x = '", "%% MFunD: argTypesOpt="};
  return {"%% FunD0: argTypesOpt for x = '", "%% FunD0: : argTypesOpt="};
}

// The non-function, non-size components of each argument type of every
// function, where any are left.
void recordArgTuples(TraM& m, const TEnv& te, const Decls& decls) {
  for (const DeclP& d : decls) {
    if (!isFunDecl(d)) continue;
    const std::string& x = nameofD(d);
    // Named parts, not a structured binding: the traces' lambdas read them.
    const auto texts = argTupleTexts(d);
    const auto& first = texts.first;
    const auto& second = texts.second;
    orvo::debugTrace([&] { return first + x + "'"; }, 0);
    std::vector<std::vector<TypeP>> lists;
    for (const TypeP& a : TrafosAux::argTypesOpt(orvo::envLookup(te, x))) {
      // An argument (int, int -> int) leaves [int]. Size components and empty lists are kept out,
      // since get_required_tuples_and_wires stops the run when it meets one in the recorded
      // tuples.
      std::vector<TypeP> kept;
      for (const TypeP& c : TrafosAux::tupleComponentTys(a))
        if (!TypeDefs::isArrowTy(c) && !TypeDefs::isSizeTy(c)) kept.push_back(c);
      if (!kept.empty()) lists.push_back(std::move(kept));
    }
    orvo::debugTrace(
        [&] {
          std::string out = second;
          for (size_t i = 0; i < lists.size(); ++i) {
            if (i) out += ",";
            for (const TypeP& t : lists[i]) out += TypeDefs::tyText(t);
          }
          return out;
        },
        0);
    for (const std::vector<TypeP>& l : lists) addTupleTy(m, l);
  }
}

// The carried types of every box's input wires.
void recordInputTuples(TraM& m) {
  // The walk goes over a local copy, as addTupleTy works on the state in the meantime.
  orvo::Env<std::string, WireList> wires = m.state.allWires;
  wires.forEach([&](const std::string&, const WireList& ws) {
    // The carried types keep the order of the wires: inputs carrying int, a size and bool give the
    // tuple [int, bool].
    std::vector<TypeP> carried;
    for (const auto& w : ws)
      if (TypeP t = unwrapWireTy(w.second); !TypeDefs::isSizeTy(t)) carried.push_back(t);
    addTupleTy(m, carried);
  });
}

// The order of the calls is the order of the declarations in the output. Builtins are emitted on
// request only, coercion functions in any case.
Decls derivedDecls(TraM& m, const TrafoOptions& args, const BuiltinGenerator& gen) {
  Decls out;
  auto append = [&](const Decls& ds) { out.insert(out.end(), ds.begin(), ds.end()); };
  append(mkAllNWires(m));
  append(mkBundleTys(m));
  append(mkTupleTys(m));
  append(mkListTys(m));
  append(mkVectorTys(m));
  if (args.emitBuiltins) append(required_builtin_fcts(m, gen));
  append(mkCoercionFcts(m, gen));
  return out;
}

}  // namespace

std::pair<TEnv, AModule> init_trafos(TraM& m, const TrafoOptions& args, const BuiltinGenerator& gen, const TEnv& te,
                                     const AModule& program) {
  const Decls& decls = program.decls;
  reportBuiltinFcts(m.state.builtinFcts);
  // Comes before the recording passes, so a program with an untyped function stops before they
  // touch the state.
  checkFunctionTypes(te, decls);
  recordArgTuples(m, te, decls);
  mkWireMapping(m, program);
  for (const DeclP& d : decls)
    if (isWireD(d)) mkUniqueWireNames(m, d);
  // Reads allWires, so it has its place after the wire passes above.
  recordInputTuples(m);
  recordCaseTypes(m, program);
  // The recording passes have to be finished here: a tuple or list type recorded later would get
  // no declaration.
  Decls derived = derivedDecls(m, args, gen);
  // Before the exceptions leave the environment.
  Decls raising = raiseDecls(decls, te);

  // A copy, since unitDecls returns a shared constant list and the other declarations are appended
  // to this one.
  Decls leading = unitDecls();
  leading.insert(leading.end(), raising.begin(), raising.end());
  leading.insert(leading.end(), derived.begin(), derived.end());
  // The program's own unions followed by the leading declarations. This list only feeds the new
  // environment; in the output the program's unions come from decls, so they do not appear twice.
  Decls ds;
  for (const DeclP& d : decls)
    if (isUnionD(d)) ds.push_back(d);
  ds.insert(ds.end(), leading.begin(), leading.end());
  // With liftFcts off, an empty list is passed in place of the recorded lifted functions.
  TEnv env = transformedTEnv(te, decls, ds, args.liftFcts ? m.state.liftedFcts : PList<std::string>());

  orvo::debugTrace([] { return std::string(".. fixing AST now ..."); }, 0);
  // Works on the new environment, not on te, and holds a reference to it. One fixer for both loops
  // means the lifted functions are read once.
  TypeFixer fixer(env);
  AModule fixed{program.name, {}};
  fixed.decls.reserve(leading.size() + decls.size());
  // Leading declarations are fixed as well, since functions such as raiseException are among them.
  for (const DeclP& d : leading) fixed.decls.push_back(fixer.decl(d));
  for (const DeclP& d : decls) fixed.decls.push_back(fixer.decl(d));

  // The state keeps the same environment and module that the caller gets back.
  m.state.trasTEnv = env;
  m.state.trasAST = orvo::Shared<const AModule>::make(fixed);
  return {env, fixed};
}

}  // namespace TraMonad
