// The dependency graph's raw material: the keys a declaration defines and
// the keys it uses. Boxes, exceptions and type names have their own name
// spaces ("Box.", "Exn.", "Type."); a declaration that defines no name has
// the key "_".
#pragma once

#include <string_view>

#include "syntax/absyn.h"

namespace Typing {

AbsSyn::Names declKeys(const AbsSyn::DeclP& d);
// In a fixed order, with repetitions and with keys nothing defines.
AbsSyn::Names declUses(const AbsSyn::DeclP& d);

// Receives the keys a declaration uses one at a time; a key's text lives
// only for the call.
class UseSink {
 public:
  virtual void use(std::string_view key) = 0;

 protected:
  ~UseSink() = default;
};
// The keys of declUses, in its order, handed to the sink without building
// the list.
void forEachUse(const AbsSyn::DeclP& d, UseSink& sink);

}  // namespace Typing
