#include "codegen/frames.h"

#include "syntax/fatal.h"

namespace orvo {

std::optional<FrameHit> findFrame(const std::string& name, const Frames& frames) {
  for (size_t d = 0; d < frames.size(); ++d)
    if (const int64_t* slot = frames[d].slots.find(name))
      return FrameHit{frames[d].name, static_cast<int64_t>(d), *slot};
  return std::nullopt;
}

std::string fnLabel(const Frames& frames, const std::string& name) {
  std::optional<FrameHit> hit = findFrame(name, frames);
  return hit ? name + "_" + hit->frame : "f_" + name;
}

AMInstrs pushVarCode(const FrameHit& hit) {
  if (hit.depth == 0) return {AMInstr::PushVar(hit.slot)};
  return {AMInstr::PushVarF(hit.depth, hit.slot)};
}

AMInstr docall(const std::string& name, const Scopes& scopes, const std::string& label) {
  if (scopes.empty()) fatal("PANIC: docall: no scopes");
  for (size_t n = 0; n + 1 < scopes.size(); ++n)
    if (scopes[n].find(name)) return AMInstr::CallF(label, static_cast<int64_t>(n));
  return AMInstr::Call(label);
}

}  // namespace orvo
