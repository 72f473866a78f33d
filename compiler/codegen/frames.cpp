/*
 * Keeps one map from each name to its innermost binding, for frames and for scopes alike. Levels
 * count from the outermost, so adding an inner one leaves stored levels valid, and the distance is
 * worked out at look-up as size minus level.
 */
#include "codegen/frames.h"

#include <iterator>

#include "syntax/fatal.h"

namespace orvo {

// Pushed from the back, so the first frame listed ends up innermost.
Frames::Frames(std::initializer_list<Frame> frames) {
  for (auto f = std::rbegin(frames); f != std::rend(frames); ++f) push_front(*f);
}

void Frames::push_front(const Frame& f) {
  // Raised before the names are bound, so the outermost frame has level 1. A later binding of a
  // name replaces the outer one in the map.
  ++size_;
  f.slots.forEach([&](const std::string& name, int64_t slot) { bindings_ = bindings_.insert(name, {f.name, size_, slot}); });
  front_ = f;
}

std::optional<FrameHit> findFrame(const std::string& name, const Frames& frames) {
  const Frames::Binding* b = frames.bindings_.find(name);
  if (!b) return std::nullopt;
  // With three frames, a name bound in the outermost has depth 3 - 1 = 2.
  return FrameHit{b->frame, frames.size_ - b->level, b->slot};
}

Scopes::Scopes(std::initializer_list<Scope> scopes) {
  for (auto s = std::rbegin(scopes); s != std::rend(scopes); ++s) push_front(*s);
}

void Scopes::push_front(const Scope& s) {
  ++size_;
  s.forEach([&](const std::string& name, int64_t value) { bindings_ = bindings_.insert(name, {value, size_}); });
  front_ = s;
}

const int64_t* Scopes::find(const std::string& name) const {
  const Binding* b = bindings_.find(name);
  return b ? &b->value : nullptr;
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
  const Scopes::Binding* b = scopes.bindings_.find(name);
  // With three scopes, level 2 gives CallF with 1 and level 3 gives CallF with 0; level 1 is
  // global and gets a plain Call.
  if (b && b->level > 1) return AMInstr::CallF(label, scopes.size_ - b->level);
  return AMInstr::Call(label);
}

}  // namespace orvo
