// The language level of a whole program: the greatest level of its
// declarations and of the definitions they name.
#pragma once

#include <ostream>

#include "checks/levels.h"

namespace AbsSyn {

// The declarations are examined in dependency order. With a report stream,
// writes "Level of box|constant|function NAME is LEVEL" for each box,
// constant and function once its level is known.
OrvoLevel moduleLevel(const AModule& m, std::ostream* report);

}  // namespace AbsSyn
