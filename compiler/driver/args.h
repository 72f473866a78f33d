// The options record that steers one run of poamc. Its fields are in their
// fixed order (the order of showArgs); aggregate initialisation with all 26
// values is the plain constructor. A record is changed only by copying.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "checks/orvo_level.h"

namespace orvo {

// The requested level: a level, or the level option's word, which is
// converted (and may be rejected) only when the level is first needed.
class LevelRequest {
 public:
  LevelRequest(OrvoLevel level) : v_(level) {}
  static LevelRequest named(std::string word) { return LevelRequest(std::move(word)); }
  OrvoLevel level() const { return v_.index() == 0 ? std::get<0>(v_) : parseLevel(std::get<1>(v_)); }

 private:
  explicit LevelRequest(std::string word) : v_(std::move(word)) {}
  std::variant<OrvoLevel, std::string> v_;
};

struct Args {
  bool bytecode = false;
  bool disassemble = false;
  bool showAST = false;
  bool showComp = false;
  bool doCPP = false;
  bool doTC = true;
  bool doNP = true;
  bool doInfer = false;
  std::optional<std::string> analyseThis;
  bool doCosts = true;
  bool ignoreLevel = false;
  bool floatIndex = false;
  bool emitBuiltins = true;
  bool liftFcts = true;
  bool tailCalls = true;
  bool zop_hack = false;
  bool experimental = false;
  bool vecdef_hack = false;
  bool debug = false;
  std::optional<std::string> filename;
  std::optional<std::string> rax5prg;
  std::optional<std::string> rax5opts;
  LevelRequest compileLevel = OrvoLevel::FullOrvo;
  bool help = false;
  bool verbose = false;
  bool version = false;
};

inline const Args defaultArgs{};

// "Args {bytecode = False, ...}" on one line. Needs the level, so an
// unrecognised level word stops the run here.
std::string showArgs(const Args& args);

}  // namespace orvo
