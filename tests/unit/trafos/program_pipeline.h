// The steps before the transformations, as the driver runs them on a
// program file: the front end, the type checker, the renaming and the
// let-normal form, and the initial state of the first scan.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "driver/args.h"
#include "driver/front_end.h"
#include "driver/read_imports.h"
#include "run_tool.h"
#include "syntax/queries.h"
#include "syntax/state.h"
#include "trafos/letnf.h"
#include "trafos/rnm.h"
#include "trafos/tras.h"
#include "typing/global_decls.h"

namespace trafostest {

// The file through the front end and the type checker, fresh names counted
// from the start.
inline Typing::GlobalTcResult typedProgram(const std::string& path) {
  orvo::resetFreshNameCountersForTests();
  orvo::Args args;
  AbsSyn::AModule front = orvo::frontEnd(args, {"", orvo::readProgram(path, orvotest::readFile(path))});
  return Typing::t_global_decls(false, front, false);
}

// The renamed program in let-normal form; the constants' deprecation lines
// are kept out of the test's output.
inline AbsSyn::AModule letNormal(const AbsSyn::AModule& typed) {
  testing::internal::CaptureStderr();
  AbsSyn::AModule normal = Trafos::letnf(Trafos::rnm(Trafos::Scope(), typed)).second;
  testing::internal::GetCapturedStderr();
  return normal;
}

// The initial state with the names of the program's constants.
inline TraMonad::TRAS withConstants(const AbsSyn::AModule& p) {
  TraMonad::TRAS s = TraMonad::initialTRAS();
  for (auto d = p.decls.rbegin(); d != p.decls.rend(); ++d)
    if (AbsSyn::is<AbsSyn::ConstantD>(*d)) s.topLevelConstants = s.topLevelConstants.pushFront(AbsSyn::nameofD(*d));
  return s;
}

}  // namespace trafostest
