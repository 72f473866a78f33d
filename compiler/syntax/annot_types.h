// Annotation kinds and annotation sets: what phases attach to tree nodes
// without changing their shape. Any two sets compare equal, so structural
// equality of trees ignores annotations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "syntax/typedefs.h"

namespace AbsSyn {

struct AType {
  TypeDefs::TypeP type;
};
struct AComment {
  std::string text;
};
struct ALex {
  int64_t line, column;
};
struct ADest {
  int64_t dest;
};
struct AFunProp {
  TypeDefs::TypeP type;
};
struct AMaxVars {
  int64_t count;
};
struct AFrameDepth {
  int64_t depth;
};
struct ARax5Signal {
  int64_t number;
  std::string text;
};

// The kind of an annotation is its position here (fromEnum).
using Annot = std::variant<AType, AComment, ALex, ADest, AFunProp, AMaxVars, AFrameDepth, ARax5Signal>;

class Annots {
 public:
  Annots() = default;  // the shared empty set
  explicit Annots(std::vector<Annot> list)
      : list_(list.empty() ? nullptr : std::make_shared<const std::vector<Annot>>(std::move(list))) {}

  const std::vector<Annot>& list() const { return list_ ? *list_ : empty(); }
  bool empty_set() const { return !list_; }
  bool operator==(const Annots&) const { return true; }

 private:
  static const std::vector<Annot>& empty() {
    static const std::vector<Annot> e;
    return e;
  }
  std::shared_ptr<const std::vector<Annot>> list_;
};

}  // namespace AbsSyn
