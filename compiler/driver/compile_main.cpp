/*
 * Takes a typed program through let-normal form, the scan, builtin generation, boxing and lifting,
 * then prints the result or hands it to the analysis. Up to init_trafos the program and its
 * environment travel inside a TraMonad state; after that, contexts and declarations are passed
 * from step to step explicitly. The steps depend on their order: the type fixes come from the
 * scan, the builtin table is built from the fixed program, and lifting starts from the bindings
 * that boxing leaves open. Dumps between the steps only read the values and do not change them.
 */
#include "driver/compile_main.h"

#include <iostream>

#include "boxing/boxify.h"
#include "builtins/mk_builtin_fct.h"
#include "builtins/mk_to_fct_decls.h"
#include "builtins/needed_builtins.h"
#include "driver/build_info.h"
#include "driver/run_analysis.h"
#include "driver/tc_dumps.h"
#include "driver/with_types.h"
#include "normal_form/rnm.h"
#include "normal_form/scan.h"
#include "normal_form/type_fixes.h"
#include "printer/pretty.h"
#include "printer/show_annot.h"
#include "printer/tenv_text.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_text.h"
#include "trafo_state/bundle_types.h"
#include "trafo_state/init_trafos.h"

namespace orvo {

using namespace AbsSyn;

namespace {

// The builtins' generation: the dependency table's closure, the compiler's
// table of forms and the conversion functions.
// The generators over the compiler's table, which must outlive them.
TraMonad::BuiltinGenerator compilerBuiltinGenerator(const Builtins::BuiltinTable& table) {
  return {
      [](const TraMonad::BuiltinUse& u) { return Builtins::neededBuiltinFcts(u.first, u.second); },
      [&table](const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& t) {
        return Builtins::mkBuiltinFct(table, name, scheme, t);
      },
      Builtins::mkToFctDecls,
  };
}

// "fromList [(\"f\",([],int)),...]", in ascending key order.
std::string envMapText(const Typing::TEnv& env) {
  std::vector<std::string> items;
  env.forEach([&](const std::string& name, const Typing::TypeScheme& s) {
    items.push_back(showPair(showString(name), TrafosAux::showTypeScheme(s)));
  });
  return "fromList " + showList(items);
}

std::string namesText(const TraMonad::PList<std::string>& names) {
  std::vector<std::string> items;
  for (const std::string& n : names) items.push_back(showString(n));
  return showList(items);
}

std::string builtinsText(const TraMonad::PList<TraMonad::BuiltinUse>& uses) {
  std::vector<std::string> items;
  for (const auto& u : uses) items.push_back(showPair(showString(u.first), TypeDefs::tyText(u.second)));
  return showList(items);
}

// The initial state: the program, its environment and substitution, and
// the names of its constants in declaration order.
TraMonad::TRAS initialState(const Typing::TEnv& tenv, const AModule& program, const TypeDefs::TSubst& subst) {
  TraMonad::TRAS s = TraMonad::initialTRAS();
  // Walking backwards while pushing to the front leaves the list in declaration order: for
  // constants a and b it is [b] first, then [a,b].
  for (auto d = program.decls.rbegin(); d != program.decls.rend(); ++d)
    if (is<ConstantD>(*d)) s.topLevelConstants = s.topLevelConstants.pushFront(nameofD(*d));
  s.trasAuxEnv = subst;
  s.trasTEnv = tenv;
  s.trasAST = Shared<const AModule>::make(program);
  return s;
}

// The scanned environment with "HASCONSTANTS" over the names the scan found
// reading constants.
Typing::TEnv withHasConstants(const TraMonad::TRAS& scanned) {
  debugTrace([&] { return "== adding HASCONSTANTS to TEnv: " + namesText(scanned.hasConstants); }, 0);
  // The names are carried as the quantified variables of the entry's scheme, so a reader finds
  // them in vars; the type is Tint whatever the names are. The insertion yields a new environment,
  // and the scanned state keeps the one without the entry.
  std::vector<TypeDefs::TName> names;
  for (const std::string& n : scanned.hasConstants) names.push_back(TypeDefs::mkIdName(n));
  return scanned.trasTEnv.insert("HASCONSTANTS", {names, TypeDefs::mkTcon(TypeDefs::TagKind::Tint)});
}

void printDecls(const Decls& decls) {
  for (const DeclP& d : decls) std::cout << ShowAnnot::ashow(d) << "\n";
}

// A dump of declarations between a heading and a frame of dashes.
void printFramed(const std::string& heading, const Decls& decls) {
  // The heading has to end inside an open parenthesis, because the revision and the closing
  // parenthesis are added here.
  std::cout << heading << compilerRevision << ") ---------------\n\n";
  printDecls(decls);
  std::cout << "\n" << std::string(50, '-') << "\n\n";
}

}  // namespace

Typing::TEnv analysisTypeEnv(const TypeEnvs& envs, const TypeDefs::TSubst& final) {
  const Typing::TEnv settled = envMapWithKey(
      [&](const std::string&, const Typing::TypeScheme& s) {
        // A scheme's own quantified variables are left out of the substitution, so a polymorphic
        // entry stays polymorphic even when the final substitution binds a variable of the same
        // name.
        return Typing::TypeScheme{s.vars, TypeDefs::applySubstExcept(final, s.vars, s.type)};
      },
      envs.checker);
  // Only the checker's entries were substituted; the declared types go in as they are.
  return envUnion(envs.declared, settled);
}

AModule letNormalProgram(const Trafos::Letnf<AModule>& normal) {
  // A leftover binding belongs to no declaration, so returning the program alone would silently
  // lose its expression. The message shows each one with its name.
  if (!normal.first.empty()) {
    std::vector<std::string> shown;
    for (const auto& [name, e] : normal.first) shown.push_back(showPair(showString(name), ShowAnnot::ashow(e)));
    fatal("PANIC: non-empty binding list after letnf" + showList(shown));
  }
  return normal.second;
}

BoxingPass programBoxing() {
  return [](const Typing::TEnv& context, const AModule& program) {
    return Trafos::boxify(context, std::nullopt, program);
  };
}

void compileMain(const Args& args, const std::string& source, const Typing::TEnv& tenv,
                 const Typing::DepGroups& groups, const AModule& program, const TypeDefs::TSubst& subst,
                 const BoxingPass& boxing) {
  // The later dumps need both showAST and verbose; the one after letnf needs doInfer as well.
  const bool dumps = args.showAST && args.verbose;
  if (args.debug)
    std::cout << "--- User type env at start of doInferenceWith:\n"
              << TrafosAux::auxListCaf(tenv) << std::string(22, '-') << "\n\n"
              << "--- SCCs:" << Pretty::renderDoc(Pretty::ppSCCs(Pretty::prettyPrintDecl, tenv, groups)) << "\n";
  const TraMonad::TRAS initial = initialState(tenv, program, subst);
  // Read from the inside out: the program is renamed starting from an empty scope, the renamed
  // program is brought into let-normal form, and the pair that results is unpacked.
  const AModule normal = letNormalProgram(Trafos::letnf(Trafos::rnm(Trafos::Scope(), *initial.trasAST)));
  if (dumps && args.doInfer) {
    std::cout << "-- AST after letnf (version" << compilerRevision << ") ---------------\n";
    printDecls(normal.decls);
    std::cout << std::string(50, '-') << "\n";
  }
  // Only the program is replaced in the copy; the constant names, the environment and the
  // substitution stay as the initial state set them.
  TraMonad::TRAS normalState = initial;
  normalState.trasAST = Shared<const AModule>::make(normal);
  auto [live, scanned] =
      TraMonad::runTraMonad(normalState, [&](TraMonad::TraM& m) { return Trafos::scanit(m, normal); });
  // The scan's first result is optional. Without it nothing is dropped and the let-normal program
  // goes on whole; with it, the scanned environment helps to decide which polymorphic declarations
  // go.
  const AModule translated = live ? Trafos::withoutDeadPolymorphic(scanned.trasTEnv, normal, *live) : normal;
  // The fixed program replaces the one in the state, so every later read of trasAST sees the types
  // the scan settled.
  scanned.trasAST = Shared<const AModule>::make(Trafos::withTypeFixes(translated, scanned.subst));
  // The count appears on every run, on standard error, which keeps it out of the program text on
  // standard output.
  std::cerr << "Number of type fixes: " << scanned.subst.size() << std::endl;
  set_tsubst(scanned.subst);
  if (args.verbose) {
    const std::string rule = "-- " + std::string(75, '=') + "\n";
    std::cout << rule << "##'' scanit-constructed local substitution: " << showFinalSubst(scanned.subst) << "\n"
              << rule;
  }
  // The extended environment is kept beside the state, not in it: init_trafos receives it as an
  // argument of its own.
  const Typing::TEnv withConstants = withHasConstants(scanned);
  if (args.verbose)
    std::cout << "#### te after adding constants, local subst etc " << envMapText(withConstants) << "\n"
              << "## CompileMain sees these topLevelConstants from TraMonad: " << namesText(scanned.topLevelConstants)
              << "\n"
              << "## CompileMain sees these hasConstants from TraMonad: " << namesText(scanned.hasConstants) << "\n"
              << "## CompileMain sees these lifted functions: " << namesText(scanned.liftedFcts) << "\n"
              << "## CompileMain sees these builtin functions: " << builtinsText(scanned.builtinFcts) << "\n";
  // The unions are collected from the declarations after the type fixes, so this has to follow the
  // replacement of trasAST.
  const Builtins::CanonUnions unions = Builtins::canonUnions(scanned.trasAST->decls);
  const Builtins::BuiltinTable table = Builtins::compilerBuiltinTable(unions);
  // This reference points into the module that the scanned state holds, so trasAST must not be
  // replaced again before init_trafos has run.
  const AModule& scannedProgram = *scanned.trasAST;  // a lambda may not capture a structured binding
  // Only the value of the run is kept. The final state is dropped, so whatever the later steps
  // need has to be in the context or the prepared program.
  const auto [context, prepared] = TraMonad::runTraMonad(scanned, [&](TraMonad::TraM& m) {
                                     return TraMonad::init_trafos(m, {args.emitBuiltins, args.liftFcts},
                                                                  compilerBuiltinGenerator(table), withConstants,
                                                                  scannedProgram);
                                   }).first;
  if (dumps) printFramed("-- AST after init_trafos (version", prepared.decls);
  const Boxed boxed = boxifyModule(boxing, context, prepared);
  if (dumps) printFramed("-- AST after boxifyModule (version", boxed.program.decls);
  // The copies are made from the prepared declarations, not the boxed ones, since each copy is
  // marked first and then boxed on its own. The context and the open bindings do come from the
  // boxing step.
  const Lifted lifted = liftFctsAfterBoxifyIterated(boxing, boxed.context, prepared.decls, boxed.bindings);
  if (dumps) {
    std::cout << "-- lifted fcts (liftFctsAfterBoxifyIterated) " << lifted.decls.size()
              << " lifted fcts in total---------------\n";
    printDecls(lifted.decls);
  }
  const AModule transformed = assembleTransformedProgram(boxed.program, lifted.decls);
  // The environment is adjusted last because it needs both the final declarations and the context
  // that lifting has extended with the types of the copies.
  const Typing::TEnv finalEnv = TraMonad::fixTEnv_after_trafos_but_before_printing(transformed, lifted.context);
  if (dumps) {
    std::cout << "-- AST after trafos (version" << compilerRevision << "); " << transformed.decls.size()
              << " declarations in total ---------------\n";
    printDecls(transformed.decls);
    std::cout << "-- User TEnv (tenv_final) is:" << TrafosAux::auxListCaf(finalEnv) << "\n";
  }
  // Types are printed unless the debug switch asks for the plain program.
  const Typing::TEnv printing = addWithTypes(!args.debug, dropWithTypes(args.debug, finalEnv));
  // The text grows faster than the program (every annotation is printed in
  // full): it is written as it is rendered, never held.
  auto render = [&](Pretty::Sink& out) { Pretty::renderDoc(Pretty::ppPrimeModule(printing, transformed), out); };
  // Both branches use the same renderer. The analysis receives it as a callback next to the
  // declaration count, and the plain path calls it between a heading and a closing rule.
  if (args.analyseThis) {
    runAnalysis(args, source, transformed.decls.size(), render);
  } else {
    // A piece is only a view of the text, so it is written out before put returns and is not
    // stored.
    struct Out final : Pretty::Sink {
      void put(std::string_view piece) override { std::cout << piece; }
    } out;
    std::cout << geekNormalFormHeading(transformed.decls.size()) << "\n";
    render(out);
    std::cout << "\n" << std::string(50, '-') << "\n";
  }
  if (args.verbose) std::cout << "-- done; " << transformed.decls.size() << " declarations in final AST\n";
}

}  // namespace orvo
