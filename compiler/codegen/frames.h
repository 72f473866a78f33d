// The function frames that enclose the code being compiled, innermost
// first, and what the code generator derives from them: function labels,
// variable pushes and the call instruction of a known function.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "backend/am_instr.h"
#include "syntax/env.h"

namespace orvo {

// A frame: its name and the slot of each name it binds.
struct Frame {
  std::string name;
  Env<std::string, int64_t> slots;
};

struct FrameHit {
  std::string frame;
  int64_t depth;
  int64_t slot;
};

// The enclosing frames, innermost first (depth = position), with the
// innermost frame of each name they bind at hand: a frame is put in front
// at the cost of its names, and a name is found at the cost of a look-up,
// however deep the frames.
class Frames {
 public:
  Frames() = default;
  Frames(std::initializer_list<Frame> frames);  // innermost first
  void push_front(const Frame& f);
  bool empty() const { return size_ == 0; }
  const Frame& front() const { return front_; }

 private:
  friend std::optional<FrameHit> findFrame(const std::string& name, const Frames& frames);
  struct Binding {
    std::string frame;
    int64_t level;  // 1 for the outermost frame
    int64_t slot;
  };
  Env<std::string, Binding> bindings_;
  Frame front_;
  int64_t size_ = 0;
};

// The innermost frame that binds name.
std::optional<FrameHit> findFrame(const std::string& name, const Frames& frames);
// "f_" + name when no frame binds it, else name + "_" + the frame's name.
std::string fnLabel(const Frames& frames, const std::string& name);
// PushVar at depth 0, else PushVarF depth slot.
AMInstrs pushVarCode(const FrameHit& hit);

// Names bound at each scope (with their arities), innermost first; the last
// is the global scope. Like the frames, the innermost binding of each name
// is at hand.
class Scopes {
 public:
  using Scope = Env<std::string, int64_t>;
  Scopes() = default;
  Scopes(std::initializer_list<Scope> scopes);  // innermost first
  void push_front(const Scope& s);
  bool empty() const { return size_ == 0; }
  const Scope& front() const { return front_; }
  // The value in the innermost scope that binds name, or null.
  const int64_t* find(const std::string& name) const;

 private:
  friend AMInstr docall(const std::string& name, const Scopes& scopes, const std::string& label);
  struct Binding {
    int64_t value;
    int64_t level;  // 1 for the global scope
  };
  Env<std::string, Binding> bindings_;
  Scope front_;
  int64_t size_ = 0;
};
// CallF label n for the first inner scope n that binds name; Call label
// when none does (the global scope is never searched).
AMInstr docall(const std::string& name, const Scopes& scopes, const std::string& label);

}  // namespace orvo
