#include "driver/lift_iteration.h"

#include <gtest/gtest.h>

#include <map>

#include "cpu_time.h"
#include "syntax/annotations.h"
#include "syntax/queries.h"
#include "syntax/type_ops.h"
#include "tree_builder.h"

namespace lift_iteration_test {

using namespace orvotest::tree;
using orvo::Bindings;
using Ty = TypeDefs::TypeP;

namespace {

Ty bundle() { return TypeDefs::mkTcon(TypeDefs::mkTdata("?bundle1int")); }

std::vector<std::string> names(const Decls& ds) {
  std::vector<std::string> out;
  for (const DeclP& d : ds) out.push_back(nameofD(d));
  return out;
}

// A boxing pass that reports, for each lifted copy it is given, the
// bindings the script names for it; the main program reports `first`.
orvo::BoxingPass scripted(Bindings first, std::map<std::string, Bindings> next,
                          std::vector<std::string>* boxed = nullptr) {
  return [=](const Typing::TEnv&, const AModule& p) {
    if (boxed) boxed->push_back(p.name + ":" + std::to_string(p.decls.size()));
    if (p.name != "???") return std::pair(p, first);
    Bindings out;
    for (const DeclP& d : p.decls) {
      auto it = next.find(nameofD(d));
      if (it != next.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
    return std::pair(p, out);
  };
}

Typing::TEnv typesOf(const std::vector<std::string>& fs) {
  Typing::TEnv env;
  for (const std::string& f : fs)
    env = env.insert(f, {{}, TypeDefs::mkArrowTy({TypeDefs::intTy()}, TypeDefs::intTy())});
  return env;
}

TEST(LiftIteration, NothingToLift) {
  Decls ds = {fun("f", {}, num(1))};
  orvo::Lifted l = orvo::liftFctsAfterBoxifyIterated(scripted({}, {}), typesOf({"f"}), ds, {});
  EXPECT_TRUE(l.decls.empty());
  EXPECT_EQ(l.context.size(), 1u);
}

TEST(LiftIteration, PassesUntilNothingIsLeft) {
  Decls ds = {fun("f", {id("x")}, ap("g", {id("x")})), fun("g", {id("y")}, id("y")), fun("h", {}, num(1))};
  std::vector<std::string> boxed;
  // f's copy asks for g, g's for f again: f is done by then, and the
  // binding nobody defines gives an empty program.
  orvo::BoxingPass pass =
      scripted({}, {{"f_LIFTED", {{"g", bundle()}}}, {"g_LIFTED", {{"f", bundle()}, {"nobody", bundle()}}}}, &boxed);
  orvo::Lifted l = orvo::liftFctsAfterBoxifyIterated(pass, typesOf({"f", "g", "h"}), ds, {{"f", bundle()}});
  EXPECT_EQ(names(l.decls), (std::vector<std::string>{"f_LIFTED", "g_LIFTED"}));
  EXPECT_EQ(boxed, (std::vector<std::string>{"???:1", "???:1", "???:0"}));
  EXPECT_TRUE(l.context.find("f_LIFTED") && l.context.find("g_LIFTED"));
  EXPECT_TRUE(getAFunProp(as<FunD>(l.decls[0])->body));
}

TEST(AssembleTransformedProgram, EachFunctionTakesItsOwnCopy) {
  // foo before f: f takes f_LIFTED, not the first copy its name begins.
  Decls boxedDecls = {
      fun("foo", {}, num(1)),
      fun("f", {}, num(2)),
      fun0("v", num(3)),
      fun("f", {}, num(4)),
      mfun("f", {{{}, num(5)}}),
      box("b", unfair({{id("p"), tuple({ap("foo_LIFTED", {}), ap("f_LIFTED", {}), id("v_LIFTED"), ap("f", {})})}}))};
  Decls lifted = {fun("foo_LIFTED", {}, num(1)), fun("f_LIFTED", {}, num(2)), fun0("v_LIFTED", num(3)),
                  fun("f_LIFTED", {}, num(9))};
  AModule out = orvo::assembleTransformedProgram(AModule{"prog", boxedDecls}, lifted);
  EXPECT_EQ(out.name, "prog");
  // v is dead, its copy not; the second FunD f goes, the MFunD f stays.
  EXPECT_EQ(names(out.decls), (std::vector<std::string>{"foo_LIFTED", "f", "f_LIFTED", "v_LIFTED", "f", "b"}));
  EXPECT_EQ(out.decls[2], lifted[1]);
  EXPECT_TRUE(is<MFunD>(out.decls[4]));
}

TEST(LiftIteration, AChainOfPassesIsQuick) {
  const int n = 20000;
  Decls ds;
  std::vector<std::string> fs;
  std::map<std::string, Bindings> next;
  for (int i = 0; i < n; ++i) {
    std::string f = "f" + std::to_string(i);
    fs.push_back(f);
    ds.push_back(fun(f, {}, num(i)));
    if (i + 1 < n) next[f + "_LIFTED"] = {{"f" + std::to_string(i + 1), bundle()}};
  }
  orvotest::CpuTimer timer;
  orvo::Lifted l = orvo::liftFctsAfterBoxifyIterated(scripted({}, next), typesOf(fs), ds, {{"f0", bundle()}});
  EXPECT_LT(timer.seconds(), 100.0);  // seconds; the quadratic work takes hours
  EXPECT_EQ(l.decls.size(), size_t(n));
}

}  // namespace

}  // namespace lift_iteration_test
