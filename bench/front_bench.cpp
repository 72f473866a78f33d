// Times the phases of the front end, then the type checker, the printer's
// dump of dependency groups and whole typed program, and the renaming,
// let-normal form, first scan, set-up, data-type reduction, boxing, lifting
// iteration, assembly and live-name pruning of the resource analysis, on a
// generated pipeline program of N stages: each stage a type synonym, a
// constant, a function of two clauses with its signature, a box and the
// single wire to the next stage.
//
//   front_bench N            one line of figures for N stages
//   front_bench --source N   the program itself
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "builtins/mk_builtin_fct.h"
#include "builtins/needed_builtins.h"
#include "driver/compile_main.h"
#include "driver/lift_iteration.h"
#include "driver/tenv_from_ast.h"
#include "driver/with_types.h"
#include "frontend/cleanup.h"
#include "frontend/parser.h"
#include "macros/expand_macros.h"
#include "macros/macro_env.h"
#include "macros/replicas.h"
#include "macros/synonyms.h"
#include "macros/wire_macros.h"
#include "normal_form/letnf.h"
#include "normal_form/live_names.h"
#include "normal_form/rnm.h"
#include "normal_form/scan.h"
#include "printer/mfun_info.h"
#include "printer/pretty.h"
#include "printer/show_annot.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"
#include "trafo_state/bundle_types.h"
#include "trafo_state/init_trafos.h"
#include "translation/translate.h"
#include "typing/global_decls.h"

namespace {

std::string program(long stages) {
  std::string s = "stream input from \"std_in\";\nstream output to \"std_out\";\nwire input to b1.x;\n";
  for (long i = 1; i <= stages; ++i) {
    std::string n = std::to_string(i), t = "T" + n;
    std::string next = i == stages ? "output" : "b" + std::to_string(i + 1) + ".x";
    s += "type " + t + " = int 32;\nconstant c" + n + " = " + n + ";\nf" + n + " :: " + t + " -> " + t + ";\nf" + n +
         " 0 = c" + n + ";\nf" + n + " n = n + c" + n + ";\nbox b" + n + " in x :: " + t + " out y :: " + t +
         "\n  match v -> f" + n + " v;\nwire b" + n + ".y to " + next + ";\n";
  }
  return s;
}

// The builtin core as the set-up calls it; the program converts no types.
TraMonad::BuiltinGenerator coreGenerator() {
  return {[](const TraMonad::BuiltinUse& u) { return Builtins::neededBuiltinFcts(u.first, u.second); },
          [](const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& t) {
            return Builtins::mkBuiltinFct(Builtins::compilerBuiltinTable(), name, scheme, t);
          },
          [](const TypeDefs::TypeP&, const TypeDefs::TypeP&) -> AbsSyn::Decls {
            orvo::fatal("front_bench: the program converts no types");
          }};
}

using Clock = std::chrono::steady_clock;

// The phases in the order the compiler runs them, each timed on its own.
struct Timer {
  std::vector<std::pair<std::string, double>> phases;
  template <class F>
  auto operator()(const std::string& name, F&& f) {
    auto start = Clock::now();
    auto result = f();
    phases.emplace_back(name, std::chrono::duration<double>(Clock::now() - start).count());
    return result;
  }
};

int run(long stages) {
  std::string source = program(stages);
  long lines = 0;
  for (char c : source) lines += c == '\n';
  Timer time;
  size_t shown, printed;
  {
    // As the compiler runs them: every phase's input let go once its output
    // is made.
    using namespace AbsSyn;
    AModule parsed = time("parse", [&] { return Parser::parseSource(source); });
    MacroEnv macros = macroEnv(parsed.decls);
    AModule m = time("synonyms", [&] {
      AModule expanded = expandTySyns(parsed);
      parsed = {};
      return expanded;
    });
    m = time("macros", [&] { return expandMacros(m); });
    m = time("wiring", [&] {
      AModule wired = expandWireMacros(macros, m);
      macros = {};
      return wired;
    });
    m = time("replicas+wires", [&] { return expandReplicas(m); });
    m = time("cleanup", [&] { return cleanupModule(m); });
    m.decls = time("clauses", [&] { return TrafosAux::auxMFunInfo(m.decls); });
    shown = time("show", [&] { return ShowAnnot::ashow(m).size(); });
    Typing::GlobalTcResult typed = time("types", [&] { return Typing::t_global_decls(false, m, false); });
    // The printer as the driver uses it: the declared types, then the
    // checker's.
    const Typing::TEnv env =
        orvo::envUnion(orvo::mkTEnvFromAST(m), typed.state ? typed.state->typeEnv : Typing::TEnv());
    printed = time(
        "ppSCCs", [&] { return Pretty::renderDoc(Pretty::ppSCCs(Pretty::prettyPrintDecl, env, typed.groups)).size(); });
    printed += time("pp'Module", [&] {
      return Pretty::renderDoc(Pretty::ppPrimeModule(orvo::addWithTypes(true, env), typed.program)).size();
    });
    m = time("rnm", [&] { return Trafos::rnm(Trafos::Scope(), typed.program); });
    m = time("letnf", [&] {
      // Without the deprecation line of every constant.
      std::ostringstream warnings;
      std::streambuf* stderrBuffer = std::cerr.rdbuf(warnings.rdbuf());
      AModule normal = Trafos::letnf(m).second;
      std::cerr.rdbuf(stderrBuffer);
      return normal;
    });
    TraMonad::TRAS scanned = time("scanit", [&] {
      TraMonad::TRAS s = TraMonad::initialTRAS();
      s.trasTEnv = typed.state->typeEnv;
      for (auto d = m.decls.rbegin(); d != m.decls.rend(); ++d)
        if (is<ConstantD>(*d)) s.topLevelConstants = s.topLevelConstants.pushFront(nameofD(*d));
      return TraMonad::runTraMonad(s, [&](TraMonad::TraM& st) { Trafos::scanit(st, m); }).second;
    });
    auto prepared = time("init_trafos", [&] {
      Typing::TEnv env = scanned.trasTEnv.insert("HASCONSTANTS", {{}, TypeDefs::mkTcon(TypeDefs::TagKind::Tint)});
      return TraMonad::runTraMonad(scanned, [&](TraMonad::TraM& st) {
               return TraMonad::init_trafos(st, {}, coreGenerator(), env, m);
             })
          .first;
    });
    time("redDT", [&] { return Trafos::redDT(prepared.first, prepared.second).decls.size(); });
    // Boxing, then the lifting iteration and the assembly as the driver runs them.
    orvo::Boxed boxed =
        time("boxify", [&] { return orvo::boxifyModule(orvo::programBoxing(), prepared.first, prepared.second); });
    orvo::Lifted lifted = time("lifting", [&] {
      return orvo::liftFctsAfterBoxifyIterated(orvo::programBoxing(), boxed.context, prepared.second.decls,
                                               boxed.bindings);
    });
    AModule assembled = time("assemble", [&] { return orvo::assembleTransformedProgram(boxed.program, lifted.decls); });
    time("final tenv", [&] {
      return TraMonad::fixTEnv_after_trafos_but_before_printing(prepared.second, prepared.first).size();
    });
    m = time("liveNames", [&] { return Trafos::liveNamesStep(m); });
    time("free", [&] {
      assembled = AModule{};
      lifted = {};
      boxed = {};
      prepared = {};
      scanned = {};
      m = AModule{};
      typed = {};
      return 0;
    });
  }
  double total = 0;
  for (const auto& [name, seconds] : time.phases) total += seconds;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  double peak = static_cast<double>(usage.ru_maxrss) * 1024.0;
  std::printf("%8ld stages %8ld lines %6.1f MB source |", stages, lines, source.size() / 1e6);
  for (const auto& [name, seconds] : time.phases) std::printf(" %s %.3f", name.c_str(), seconds);
  std::printf(" | total %.3f s, %.0f lines/s, peak %.0f MB (%.1f x source), %zu bytes shown, %zu printed\n", total,
              static_cast<double>(lines) / total, peak / 1e6, peak / static_cast<double>(source.size()), shown,
              printed);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 2 && args[0] == "--source") {
      std::cout << program(std::stol(args[1]));
      return 0;
    }
    if (args.size() == 1) return run(std::stol(args[0]));
  } catch (const orvo::Fatal& f) {
    std::cerr << "front_bench: " << f.what() << "\n";
    return 1;
  }
  std::cerr << "usage: front_bench [--source] STAGES\n";
  return 2;
}
