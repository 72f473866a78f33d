/*
 * Checks that putting the WITHTYPES entry into a type environment and taking it out again restores
 * the original, and that isNoDecl accepts only the empty declaration.
 */
#include "driver/with_types.h"

#include <gtest/gtest.h>

#include "driver/no_decl.h"
#include "syntax/type_ops.h"

namespace with_types_test {

using namespace orvo;
using Typing::TEnv;
using Typing::TypeScheme;

TEST(WithTypes, AddAndDropTheMarker) {
  TypeScheme f{{TypeDefs::mkIdName("a")}, TypeDefs::boolTy()};
  TEnv env = TEnv().insert("f", f);
  TEnv marked = addWithTypes(true, env);
  EXPECT_EQ(envToList(marked), (EnvList<std::string, TypeScheme>{{"WITHTYPES", {{}, TypeDefs::intTy()}}, {"f", f}}));
  // Adding to a marked environment and dropping from an unmarked one both change nothing, so
  // repeated calls do no harm.
  EXPECT_EQ(addWithTypes(true, marked), marked);
  EXPECT_EQ(addWithTypes(false, env), env);
  EXPECT_EQ(dropWithTypes(true, marked), env);
  EXPECT_EQ(dropWithTypes(true, env), env);
  EXPECT_EQ(dropWithTypes(false, marked), marked);
}

TEST(NoDecl, OnlyTheEmptyDeclaration) {
  EXPECT_TRUE(isNoDecl(AbsSyn::noDecl()));
  EXPECT_FALSE(isNoDecl(AbsSyn::mkDecl(AbsSyn::ExportD{{"x"}})));
}

}  // namespace with_types_test
