/*
 * Checks the marks ppSCCs puts on groups of one declaration: REC if it calls itself, NONREC if
 * not.
 */
#include <gtest/gtest.h>

#include "printer/pretty.h"
#include "syntax/queries.h"
#include "tree_builder.h"
#include "typing/dependency.h"

namespace scc_dump_test {

namespace {

using namespace orvotest::tree;

// Printing just the name keeps the expected text free of how declarations are laid out.
Pretty::Doc nameOnly(const Typing::TEnv&, const DeclP& d) { return Pretty::text(nameofD(d)); }

TEST(SCCDump, SelfRecursionIsRecAndALoneDeclarationNonRec) {
  const DeclP loop = fun("loop", {id("x")}, ap("loop", {id("x")}));
  const DeclP one = fun("one", {}, num(1));
  const Typing::DepGroups groups = Typing::depSCCs({loop, one}).first;
  // one comes first although it was passed second.
  EXPECT_EQ(Pretty::renderDoc(Pretty::ppSCCs(nameOnly, Typing::TEnv(), groups)),
            "{-NONREC-}\n   one\n{-REC-}\n   loop");
}

}  // namespace

}  // namespace scc_dump_test
