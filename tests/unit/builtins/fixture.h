// Helpers of the builtin-generation tests: type builders, the text of a
// closure, and a dispatch table whose generators record how they were reached.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../typing/terms.h"
#include "builtins/builtin_table.h"
#include "builtins/needed_builtins.h"
#include "printer/type_texts.h"

namespace builtinterms {

using namespace tcterms;
using Builtins::BuiltinUse;

inline TypeP sizedInt(int64_t n) { return sized(TagKind::Tint, n); }
inline TypeP fn(std::vector<TypeP> types) {
  TypeP result = types.back();
  types.pop_back();
  return mkArrowTy(types, result);
}

// What body writes to standard error with the debug switch on. Runs in a
// child process, since the switches stay on once set.
template <class F>
std::string traceOf(F&& body) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    orvo::setDebugSwitch();
    std::ostringstream written;
    std::cerr.rdbuf(written.rdbuf());
    try {
      body();
    } catch (...) {
      _exit(2);
    }
    std::string text = written.str();
    bool whole = write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    _exit(whole ? 0 : 1);
  }
  close(pipeEnds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : text + "<child failed>";
}

// "name :: type" for each pair, one a line.
inline std::string usesText(const std::vector<BuiltinUse>& uses) {
  std::string out;
  for (const BuiltinUse& u : uses) out += u.first + " :: " + TrafosAux::showTy(u.second) + "\n";
  return out;
}

// One generator call: the form's builtin and form, and the three arguments.
struct Reached {
  std::string builtin;
  Builtins::Form form;
  std::string name;
  Typing::TypeScheme scheme;
  TypeP instance;
};

// The compiler's guards, with generators that append to *log and return no
// declaration.
inline Builtins::BuiltinTable recordingTable(std::vector<Reached>* log) {
  return Builtins::builtinTable([log](const std::string& builtin, Builtins::Form form) -> Builtins::Generator {
    return [=](const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
      log->push_back({builtin, form, name, scheme, instance});
      return AbsSyn::Decls{};
    };
  });
}

}  // namespace builtinterms
