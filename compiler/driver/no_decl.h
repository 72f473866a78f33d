// The test for the empty declaration.
#pragma once

#include "syntax/absyn.h"

namespace orvo {

inline bool isNoDecl(const AbsSyn::DeclP& d) { return AbsSyn::as<AbsSyn::NoDecl>(d) != nullptr; }

}  // namespace orvo
