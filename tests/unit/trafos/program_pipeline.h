// The steps before the transformations, as the driver runs them on a
// program file: the front end, the type checker, the renaming and the
// let-normal form, the initial state of the first scan, the scan and the
// set-up of the transformation state.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "driver/args.h"
#include "driver/front_end.h"
#include "driver/read_imports.h"
#include "fake_generator.h"
#include "normal_form/letnf.h"
#include "normal_form/rnm.h"
#include "normal_form/scan.h"
#include "run_tool.h"
#include "syntax/queries.h"
#include "syntax/state.h"
#include "trafo_state/init_trafos.h"
#include "trafo_state/tras.h"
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

// The scanned state and its environment with "HASCONSTANTS", as the driver
// hands them to the set-up.
struct Scanned {
  TraMonad::TRAS state;
  Typing::TEnv env;
};

inline Scanned scanned(const std::string& path) {
  Typing::GlobalTcResult typed = typedProgram(path);
  AbsSyn::AModule normal = letNormal(typed.program);
  TraMonad::TRAS s = withConstants(normal);
  s.trasTEnv = typed.state->typeEnv;
  s.trasAST = orvo::Shared<const AbsSyn::AModule>::make(normal);
  TraMonad::TRAS after = TraMonad::runTraMonad(s, [&](TraMonad::TraM& m) { Trafos::scanit(m, normal); }).second;
  std::vector<TypeDefs::TName> has;
  for (const std::string& n : after.hasConstants) has.push_back(TypeDefs::mkIdName(n));
  Typing::TEnv env = after.trasTEnv.insert("HASCONSTANTS", {has, TypeDefs::mkTcon(TypeDefs::TagKind::Tint)});
  return {after, env};
}

inline std::pair<Typing::TEnv, AbsSyn::AModule> setUp(const Scanned& s, TraMonad::TrafoOptions options,
                                                      FakeGenerator& gen) {
  return TraMonad::runTraMonad(s.state,
                               [&](TraMonad::TraM& m) {
                                 return TraMonad::init_trafos(m, options, gen.generator(), s.env, *s.state.trasAST);
                               })
      .first;
}

}  // namespace trafostest
