/*
 * Builds the option table once and renders it as usage text. Each row carries a plain function
 * that takes an options record by value and returns the changed one, so the updates can be
 * chained, and a later option overrides an earlier one on the same field. usageInfo lays out the
 * rows in two passes with the help of the column functions, and usageText keeps one finished text
 * for the whole process.
 */
#include "driver/option_table.h"

#include <algorithm>

#include "driver/build_info.h"

namespace orvo {

namespace {

using Arg = std::optional<std::string>;

// The update of an option that sets one switch.
template <bool Args::*field, bool value>
Args set(Args a, const Arg&) {
  // The field is a template argument, so set<&Args::help, true> is an ordinary function that fits
  // the update pointer. The second parameter is there for that shared signature alone.
  a.*field = value;
  return a;
}

std::string levelHelp() {
  std::string names;
  // The separator is added once names has content, so the list gets no leading blank.
  for (OrvoLevel l : allLevels) names += (names.empty() ? "" : " ") + showLevel(l);
  return "define Orvo level; one of " + names;
}

std::vector<OptionSpec> makeTable() {
  const ArgKind none = ArgKind::None;
  // Fields are given by position: letters, long name, kind, argument name, help, update and, where
  // needed, commandLineOnly, which is false when left out. The lambdas must stay without captures,
  // because update is a plain function pointer. The order of the rows is the order of the usage
  // text.
  return {
      {"?h", "help", none, "", "show usage information", set<&Args::help, true>},
      {"l", "level", ArgKind::Required, "level", levelHelp(),
       [](Args a, const Arg& arg) {
         a.compileLevel = LevelRequest::named(arg.value_or(""));
         return a;
       }},
      {"v", "verbose", none, "", "be verbose", set<&Args::verbose, true>},
      {"V", "version", none, "", "only show version", set<&Args::version, true>},
      {"D", "debug", none, "", "print lots of debugging information", set<&Args::debug, true>},
      {"a", "ast", none, "", "show AST after parsing", set<&Args::showAST, true>},
      {"b", "bytecode", none, "", "generate bytecode", set<&Args::bytecode, true>},
      {"c", "oam", none, "", "show compiled OAM code", set<&Args::showComp, true>},
      {"d", "disassemble", none, "", "disassemble", set<&Args::disassemble, true>},
      {"C", "cpp", none, "", "pass .orvo file through cpp pre-processor first", set<&Args::doCPP, true>},
      {"t", "typecheck", none, "", "perform type-checking on .orvo code", set<&Args::doTC, true>},
      {"", "nt", none, "", "no type-checking of .orvo code", set<&Args::doTC, false>},
      {"", "nc", none, "", "no name-pass", set<&Args::doNP, false>},
      {"", "il", none, "", "ignore Orvo level", set<&Args::ignoreLevel, true>},
      {"", "nC", none, "", "no costing (unrelated to resource inference)", set<&Args::doCosts, false>},
      {"r", "rax5-gen", none, "",
       "resource-analysis: emits .rax5 code (to stdout); needs to be passed through space-analysis/rax5 to be "
       "analysed",
       set<&Args::doInfer, true>},
      {"R", "resource-analysis", ArgKind::Optional, "resource",
       "resource-analysis: perform resource analysis on specified resource",
       [](Args a, const Arg& arg) {
         // Asking for an analysis also switches on the generation that -r selects. Without an
         // argument the resource is \"H\"; --resource-analysis=X stores \"X\".
         a.doInfer = true;
         a.analyseThis = arg.value_or("H");
         return a;
       }},
      {"", "rax5-prg", ArgKind::Required, "analysis program", "resource-analysis: analysis executable",
       [](Args a, const Arg& arg) {
         a.rax5prg = arg;
         return a;
       },
       true},
      {"", "rax5-opts", ArgKind::Required, "options",
       "resource-analysis: additional options passed through to rax5, ie. the inference, proper",
       [](Args a, const Arg& arg) {
         a.rax5opts = arg;
         return a;
       }},
      {"H", "zop-hacks", none, "", "for .rax5: HACKS, currently MANDATORY (tries to fix type annotations)",
       set<&Args::zop_hack, true>},
      {"X", "experimental", none, "",
       "for .rax5: experimental features; generate .rax5 that can be processed more speedily; use at your own risk!",
       set<&Args::experimental, true>},
      {"", "vecdef-hack", none, "", "for .rax5: translate a vecdef to a mkVector without init fct",
       set<&Args::vecdef_hack, true>},
      {"F", "floatIndex", none, "", "for .rax5: Float-index: use float as index type to lists and vectors",
       set<&Args::floatIndex, true>},
      {"", "nF", none, "", "for .rax5: no-Float-index: use int as index type to lists and vectors",
       set<&Args::floatIndex, false>},
      {"", "nB", none, "", "for .rax5: no-Builtins: do not generate .rax5 code for builtin fcts (length, ...)",
       set<&Args::emitBuiltins, false>},
      {"", "nL", none, "",
       "for .rax5: no-Lifting: do not lift functions that generate tuples, to ones generating bundles, if used in a "
       "box",
       set<&Args::liftFcts, false>},
      {"", "nT", none, "",
       "for .rax5: no-tail-calls: no tail-call annotations in rax5; this does not affect .oam code-gen!",
       set<&Args::tailCalls, false>},
      {"", "nX", none, "",
       "for .rax5: no experimental features; generates 1 huge letrec block of all functions in the .rax5 file)",
       set<&Args::experimental, false>},
      {"", "tuka", none, "",
       "for .rax5: canonical options for resource inference; currently -C -H -r --nF --nc --nX --vecdef-hack",
       [](Args a, const Arg&) {
         // A preset that overwrites these ten fields whatever came before: it undoes an earlier
         // --nt, --nB or --nL, while options after it can still change single fields. tailCalls is
         // left alone, so --nT works on either side of it.
         a.doCPP = true;
         a.doTC = true;
         a.doNP = false;
         a.doInfer = true;
         a.floatIndex = false;
         a.emitBuiltins = true;
         a.liftFcts = true;
         a.zop_hack = true;
         a.experimental = false;
         a.vecdef_hack = true;
         return a;
       }},
  };
}

// Each letter is an alternative spelling and repeats the argument: \"?h\" gives \"-?, -h\", \"l\"
// gives \"-l level\" and \"R\" gives \"-R[resource]\". Without letters the result is empty, and
// usageInfo fills the column with blanks.
std::string shortColumn(const OptionSpec& o) {
  std::string col;
  for (char c : o.shortLetters) {
    if (!col.empty()) col += ", ";
    col += std::string("-") + c;
    if (o.kind == ArgKind::Required) col += " " + o.argName;
    if (o.kind == ArgKind::Optional) col += "[" + o.argName + "]";
  }
  return col;
}

std::string longColumn(const OptionSpec& o) {
  std::string col = "--" + o.longName;
  // The level option becomes \"--level=level\"; for an optional argument the equals sign moves
  // inside the brackets, as in \"--resource-analysis[=resource]\".
  if (o.kind == ArgKind::Required) col += "=" + o.argName;
  if (o.kind == ArgKind::Optional) col += "[=" + o.argName + "]";
  return col;
}

// width must be at least s.size(), because the unsigned subtraction would otherwise wrap to a huge
// count. usageInfo ensures this by passing the maximum over the same strings.
std::string padded(std::string s, size_t width) { return s.append(width - s.size(), ' '); }

}  // namespace

const std::vector<OptionSpec>& optionTable() {
  // Built on the first call and never changed, so references and pointers to its rows stay valid.
  static const std::vector<OptionSpec> table = makeTable();
  return table;
}

std::string usageInfo(const std::string& header, const std::vector<const OptionSpec*>& options) {
  size_t shortWidth = 0, longWidth = 0;
  // The widths must be known before the first line is written. For the rows help and level alone,
  // the short columns take 6 and 8 characters and the long ones 6 and 13, so both lines are padded
  // to 8 and 13.
  for (const OptionSpec* o : options) {
    shortWidth = std::max(shortWidth, shortColumn(*o).size());
    longWidth = std::max(longWidth, longColumn(*o).size());
  }
  std::string text = header + "\n";
  for (const OptionSpec* o : options)
    text +=
        "  " + padded(shortColumn(*o), shortWidth) + "  " + padded(longColumn(*o), longWidth) + "  " + o->help + "\n";
  return text;
}

const std::string& usageText() {
  static const std::string text = [] {
    std::vector<const OptionSpec*> all;
    for (const OptionSpec& o : optionTable()) all.push_back(&o);
    return usageInfo(std::string("\nUsage: poamc [options] <file>") + "\n poamc version " + compilerRevision +
                         "\n branch " + branchName + "\n trafos version " + trafosVersion + "\n tramonad version " +
                         tramonadVersion + "\n built" + buildDate + "\nAvailable options:",
                     all);
  }();
  return text;
}

}  // namespace orvo
