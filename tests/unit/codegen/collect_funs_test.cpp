/*
 * Checks that neighbouring definitions of one name are merged into a single multi-clause
 * declaration, by running hand-built lists through collectFuns and comparing the whole result,
 * order included.
 */
#include "syntax/collect_funs.h"

#include <gtest/gtest.h>

namespace collect_funs_test {

using namespace orvo;
using namespace AbsSyn;

namespace {

ExpP num(int64_t n) { return mkExp(IntE{n}); }
DeclP fun(const std::string& name, int64_t body) { return mkDecl(FunD{name, {mkExp(IdE{"x"})}, num(body)}); }
Clause clause(int64_t body) { return {{mkExp(IdE{"x"})}, num(body)}; }
DeclP mfun(const std::string& name, std::vector<Clause> cs) { return mkDecl(MFunD{name, std::move(cs)}); }

}  // namespace

TEST(CollectFuns, GroupsRunsOfClauses) {
  Decls in{fun("f", 1), fun("f", 2), fun("g", 3), mkDecl(ConstantD{"k", num(4)}), fun("f", 5),
           mkDecl(FunD0{"z", num(6)})};
  // The fifth input is f again, but g and k stand between, so it opens a new group; k and z come
  // out as one clause without patterns.
  Decls want{mfun("f", {clause(1), clause(2)}), mfun("g", {clause(3)}), mfun("k", {{{}, num(4)}}),
             mfun("f", {clause(5)}), mfun("z", {{{}, num(6)}})};
  EXPECT_EQ(collectFuns(in), want);
}

TEST(CollectFuns, OtherDeclarationsPass) {
  EXPECT_TRUE(collectFuns({}).empty());
  DeclP box = mkDecl(BoxD{"b", {}, {}, {}, UnfairB{}, {}});
  DeclP exn = mkDecl(ExnD{"E", boolT()});
  EXPECT_EQ(collectFuns({box}), (Decls{box}));
  EXPECT_EQ(collectFuns({fun("f", 1), exn, fun("f", 2), box}),
            (Decls{mfun("f", {clause(1)}), exn, mfun("f", {clause(2)}), box}));
}

}  // namespace collect_funs_test
