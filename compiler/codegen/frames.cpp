#include "codegen/frames.h"

#include "syntax/fatal.h"

namespace orvo {

std::optional<FrameHit> findFrame(const std::string& name, const Frames& frames) {
  int64_t depth = 0;
  for (const Frame& f : frames) {
    if (const int64_t* slot = f.slots.find(name)) return FrameHit{f.name, depth, *slot};
    ++depth;
  }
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
  const int64_t inner = static_cast<int64_t>(scopes.size()) - 1;
  int64_t n = 0;
  for (auto scope = scopes.begin(); n < inner; ++scope, ++n)
    if (scope->find(name)) return AMInstr::CallF(label, n);
  return AMInstr::Call(label);
}

}  // namespace orvo
