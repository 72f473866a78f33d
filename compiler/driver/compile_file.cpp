/*
 * Takes one source through reading, type checking and optional resource analysis to a dump or to
 * output files. The front end's program goes to the type checker, whose result serves the
 * analysis, the dumps and the code generator, while the C stubs are made from the front end's
 * program directly. The analysis comes before the dump modes, and showAST is tested before
 * showComp, so with both set only the program is shown.
 */
#include "driver/compile_file.h"

#include <iostream>

#include "backend/stub_file.h"
#include "driver/compile_main.h"
#include "driver/build_info.h"
#include "driver/front_end.h"
#include "driver/level_check.h"
#include "driver/read_imports.h"
#include "driver/run_cpp.h"
#include "driver/tc_dumps.h"
#include "driver/write_file.h"
#include "printer/show_annot.h"
#include "syntax/fatal.h"

namespace orvo {

namespace {

const char* showBool(bool b) { return b ? "True" : "False"; }

// Written only in verbose runs, before type checking starts.
void printSetup(const Args& args) {
  std::cout << "-- SETUP: lifting functions enabled? " << showBool(args.liftFcts) << "\n"
            << "-- SETUP: emitting builtin fcts enabled? " << showBool(args.emitBuiltins) << "\n"
            << "-- SETUP: float index for builtins enabled? " << showBool(args.floatIndex) << "\n"
            << "-- SETUP: tail calls? " << showBool(args.tailCalls) << "\n";
}

}  // namespace

void compileFile(const std::string& source, const std::string& text, const std::string& outputFile,
                 const Args& args) {
  // With doCPP set, text is not used: the preprocessor's result goes through readImports instead
  // of readProgram.
  AbsSyn::AModule front =
      frontEnd(args, {"", args.doCPP ? readImports({}, {preprocess(source)}) : readProgram(source, text)});
  if (args.verbose) printSetup(args);
  if (args.showAST && args.doInfer && args.verbose)
    std::cout << "-- AST after expansions (version" << compilerRevision << ") (" << front.decls.size()
              << " declarations)--------------------\n"
              << ShowAnnot::ashow(front) << "\n"
              << std::string(45, '-') << "\n";
  // Without type checking the front end's program fills both program fields and there are no
  // types, so later steps can read the same structure in either case.
  const Typing::GlobalTcResult checked = args.doTC ? Typing::t_global_decls(args.floatIndex, front, args.verbose)
                                                   : Typing::GlobalTcResult{{}, front, std::nullopt, front};
  if (args.doInfer && args.verbose) std::cout << "-- omitting SCC-extraction for now (TODO TODO TODO TODO TODO )\n";
  if (args.showAST && args.doInfer && args.verbose) printTypedProgram(checked);
  if (args.doInfer) {
    // After the front end's dumps, which a run with -a shows untyped too.
    if (!args.doTC) fatal("the resource analysis (-r, -R) needs the types of the program: it cannot be run with --nt");
    // These environments are built from the checker's result, which is why the test for doTC must
    // come first.
    const TypeEnvs envs = typeEnvs(args, checked);
    if (args.verbose) printTypeEnvs(envs);
    // The analysis does not replace compilation: when this call returns, the run goes on to a dump
    // or the output files.
    compileMain(args, source, analysisTypeEnv(envs, finalSubst(checked)), checked.groups, checked.program,
                finalSubst(checked));
  }
  // This dump shows checked.program, whereas code is generated from checked.inSource. Returning
  // here means no code is generated after it and no file is written.
  if (args.showAST) {
    std::cout << ShowAnnot::ashow(checked.program) << "\n";
    return;
  }
  if (args.showComp) {
    showCompiledCode(levelCheckAndCompile(checked.inSource, args));
    return;
  }
  // Both texts are made before either file is written, so a failure leaves
  // neither file behind.
  const std::string output = outputText(levelCheckAndCompile(checked.inSource, args), args);
  // Stubs come from the program before type checking, so they do not depend on doTC.
  const std::string stubs = stubFileText(front);
  writeFile(outputFile, output);
  // The name is fixed and relative to the working directory, whatever outputFile says, so runs in
  // one directory share this file.
  writeFile("orvostubs.c", stubs);
}

}  // namespace orvo
