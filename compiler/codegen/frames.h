// The function frames that enclose the code being compiled, innermost
// first, and what the code generator derives from them: function labels,
// variable pushes and the call instruction of a known function.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/am_instr.h"
#include "codegen/chain.h"
#include "syntax/env.h"

namespace orvo {

// A frame: its name and the slot of each name it binds.
struct Frame {
  std::string name;
  Env<std::string, int64_t> slots;
};
using Frames = Chain<Frame>;  // innermost first; depth = position

struct FrameHit {
  std::string frame;
  int64_t depth;
  int64_t slot;
};

// The innermost frame that binds name.
std::optional<FrameHit> findFrame(const std::string& name, const Frames& frames);
// "f_" + name when no frame binds it, else name + "_" + the frame's name.
std::string fnLabel(const Frames& frames, const std::string& name);
// PushVar at depth 0, else PushVarF depth slot.
AMInstrs pushVarCode(const FrameHit& hit);

// Names bound at each scope, innermost first; the last is the global scope.
using Scopes = Chain<Env<std::string, int64_t>>;
// CallF label n for the first inner scope n that binds name; Call label
// when none does (the global scope is never searched).
AMInstr docall(const std::string& name, const Scopes& scopes, const std::string& label);

}  // namespace orvo
