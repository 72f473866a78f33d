/*
 * Checks the type environment mkTEnvFromAST builds from the function type declarations of a
 * module, along with the trace it writes in debug mode.
 */
#include "driver/tenv_from_ast.h"

#include <gtest/gtest.h>

#include "syntax/state.h"
#include "syntax/type_ops.h"

namespace tenv_from_ast_test {

using namespace orvo;
using namespace AbsSyn;
using Typing::TEnv;
using Typing::TypeScheme;

namespace {

DeclP funType(const std::string& name, TypeP t) { return mkDecl(FunTypeD{name, std::move(t)}); }

TEST(MkTEnvFromAST, DeclaredFunctionTypes) {
  // An export alone declares no type and adds nothing.
  EXPECT_EQ(mkTEnvFromAST(AModule{"", {mkDecl(ExportD{{"f"}})}}), TEnv());
  TypeP intToBool = mkType(FunT{mkType(IntT{32}), boolT()});
  AModule m{"m",
            {funType("g", mkType(VarT{"a"})), mkDecl(ExportD{{"f"}}), funType("f", boolT()), funType("DUMMY", charT()),
             funType("f", intToBool)}};
  // The trace lines appear only in debug mode, so the switch has to be on before the call.
  setDebugSwitch();
  testing::internal::CaptureStderr();
  TEnv env = mkTEnvFromAST(m);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "@@@@ mkTEnvFromAST on FunTypeD: g\n@@@@ mkTEnvFromAST on FunTypeD: f\n"
            "@@@@ mkTEnvFromAST on FunTypeD: DUMMY\n@@@@ mkTEnvFromAST on FunTypeD: f\n");
  using namespace TypeDefs;
  // The second declaration of f replaces the first, and DUMMY gets no entry although it is traced.
  // The type variable a is not quantified: the list of the scheme for g stays empty.
  EXPECT_EQ(envToList(env), (EnvList<std::string, TypeScheme>{
                                {"f", {{}, mkTarrow(intTy(), boolTy())}},
                                {"g", {{}, mkTvar(mkIdName("a"))}},
                            }));
}

}  // namespace

}  // namespace tenv_from_ast_test
