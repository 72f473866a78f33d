// Hand-made trees and contexts for the expression compiler's tests.
#pragma once

#include "fatal_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backend/builtin_costs.h"
#include "backend/oam_text.h"
#include "codegen/compile_exp.h"
#include "syntax/absyn.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/type_ops.h"

namespace expfix {

using namespace orvo;
using namespace AbsSyn;
using I = AMInstr;
using orvotest::fatalText;

inline ExpP num(int64_t n) { return mkExp(IntE{n}); }
inline ExpP id(const std::string& n) { return mkExp(IdE{n}); }
inline ExpP str(const std::string& s) { return mkExp(StringE{s}); }
inline ExpP ap(const std::string& f, Exps args) { return mkExp(ApE{f, std::move(args)}); }
inline ExpP tuple(Exps es) { return mkExp(TupleE{std::move(es)}); }
inline ExpP wild() { return mkExp(WildE{}); }
inline ExpP iff(ExpP c, ExpP t, ExpP e) { return mkExp(IfE{std::move(c), std::move(t), std::move(e)}); }
inline ExpP caseOf(ExpP s, Matches rules) { return mkExp(CaseE{std::move(s), std::move(rules)}); }
inline ExpP typed(ExpP e, TypeDefs::TypeP t) { return setAType(e, std::move(t)); }

inline Env<std::string, int64_t> binds(std::initializer_list<std::pair<std::string, int64_t>> bs) {
  Env<std::string, int64_t> e;
  for (const auto& [n, v] : bs) e = e.insert(n, v);
  return e;
}

// Constructors Nil and Cons, globals inc/1, pi/0, f/2, g/1, loop/2, the
// foreign function sqrtf, and one frame "fr" binding x, y, h to 0, 1, 3.
inline ExpContext context() {
  ExpContext ctx;
  ctx.verifyCosts = verifyCostEnv({});
  ctx.ctors = nameSet({"Nil", "Cons"});
  ctx.arities = {binds({{"inc", 1}, {"pi", 0}, {"f", 2}, {"g", 1}, {"loop", 2}})};
  ctx.externs = nameSet({"sqrtf"});
  ctx.frames = {{"fr", binds({{"x", 0}, {"y", 1}, {"h", 3}})}};
  return ctx;
}

inline std::string text(const AMInstrs& code) { return showAMInstrs(amInstrTexts(), code); }


// Compiles e and compares the instructions and the label state after it.
inline void expectCode(const ExpContext& ctx, const LabelState& in, const ExpP& e, const AMInstrs& code,
                       const LabelState& out) {
  Compiled c = compileExp(ctx, in, e);
  EXPECT_EQ(text(c.second.instrs()), text(code));
  EXPECT_EQ(labelStem(c.first), labelStem(out));
}

}  // namespace expfix
