/*
 * Renders the options record as one line of text. showArgs first turns all fields into name and
 * value pairs, using showBool and showText, and then joins them.
 */
#include "driver/args.h"

#include <utility>
#include <vector>

#include "syntax/show_value.h"

namespace orvo {

namespace {

std::string showBool(bool b) { return b ? "True" : "False"; }

// The text is quoted before showMaybe, so a present value appears as a string literal within the
// optional form.
std::string showText(const std::optional<std::string>& t) {
  return showMaybe(t ? std::optional<std::string>(showString(*t)) : std::nullopt);
}

}  // namespace

std::string showArgs(const Args& a) {
  // The table is written by hand in the order of the struct, so a new option must be added here
  // too. All values are computed before any text is joined, including the level, which may have to
  // be parsed.
  const std::pair<const char*, std::string> fields[] = {
      {"bytecode", showBool(a.bytecode)},
      {"disassemble", showBool(a.disassemble)},
      {"showAST", showBool(a.showAST)},
      {"showComp", showBool(a.showComp)},
      {"doCPP", showBool(a.doCPP)},
      {"doTC", showBool(a.doTC)},
      {"doNP", showBool(a.doNP)},
      {"doInfer", showBool(a.doInfer)},
      {"analyseThis", showText(a.analyseThis)},
      {"doCosts", showBool(a.doCosts)},
      {"ignoreLevel", showBool(a.ignoreLevel)},
      {"floatIndex", showBool(a.floatIndex)},
      {"emitBuiltins", showBool(a.emitBuiltins)},
      {"liftFcts", showBool(a.liftFcts)},
      {"tailCalls", showBool(a.tailCalls)},
      {"zop_hack", showBool(a.zop_hack)},
      {"experimental", showBool(a.experimental)},
      {"vecdef_hack", showBool(a.vecdef_hack)},
      {"debug", showBool(a.debug)},
      {"filename", showText(a.filename)},
      {"rax5prg", showText(a.rax5prg)},
      {"rax5opts", showText(a.rax5opts)},
      {"compileLevel", showLevel(a.compileLevel.level())},
      {"help", showBool(a.help)},
      {"verbose", showBool(a.verbose)},
      {"version", showBool(a.version)},
  };
  std::string out = "Args {";
  for (const auto& [name, value] : fields) {
    // The opening text "Args {" is 6 characters long, so the first field gets no comma and later
    // ones do.
    if (out.size() > 6) out += ", ";
    out += std::string(name) + " = " + value;
  }
  return out + "}";
}

}  // namespace orvo
