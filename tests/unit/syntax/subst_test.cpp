/*
 * Checks replacing type variables by types, and renaming them. A substitution is applied in a
 * single pass: what it puts in is not searched again. Only variables are replaced, never tags, and
 * a type in which nothing changes comes back as the same shared node, which same() tests where ==
 * compares structure.
 */
#include "syntax/subst.h"

#include <gtest/gtest.h>

#include "syntax/type_ops.h"

namespace subst_test {

using namespace TypeDefs;

namespace {

TName a = mkIdName("a"), b = mkIdName("b"), c = mkIdName("c"), n = mkIdName("n");
// Built from the names above, which is sound because globals in one source file are initialised in
// order of definition.
TypeP va = mkTvar(a), vb = mkTvar(b), vc = mkTvar(c), vn = mkTvar(n);

TSubst subst(std::vector<std::pair<TName, TypeP>> bindings) { return orvo::envFromList(bindings); }

TEST(Subst, ApplyOnePass) {
  TypeP t = mkTarrow(mkTupleTy({va, mkListTy(vb)}), mkSizedVectorTy(3, vc));
  EXPECT_EQ(applySubst(emptySubst(), t), t);
  EXPECT_TRUE(applySubst(emptySubst(), t).same(t));  // nothing to replace: shared
  EXPECT_EQ(applySubst(subst({{a, intTy()}}), mkTarrow(va, vb)), mkTarrow(intTy(), vb));

  TSubst chain = subst({{a, vb}, {b, boolTy()}});
  EXPECT_EQ(applySubst(chain, va), vb);
  // With a mapped to b and b to bool, one pass turns a into b, and it takes a second to reach
  // bool.
  EXPECT_EQ(applySubst(chain, applySubst(chain, va)), boolTy());

  // A variable size is substituted like any variable.
  EXPECT_EQ(applySubst(subst({{n, mkTcon(mkTsize(4))}}), mkTcon(TagKind::Tvector, {vn, intTy()})),
            mkSizedVectorTy(4, intTy()));
}

TEST(Subst, ApplyExceptKeepsTheNamedVariables) {
  TSubst s = subst({{a, intTy()}, {b, vc}, {c, boolTy()}});
  TypeP t = mkTarrow(mkTupleTy({va, vb}), mkListTy(vc));
  // The kept names may come in any order, be empty, or include one with no binding, such as n. The
  // result must equal deleting those bindings first and then applying the rest.
  for (const std::vector<TName>& kept : std::vector<std::vector<TName>>{{}, {a}, {c, a}, {a, b, c}, {n}})
    EXPECT_EQ(applySubstExcept(s, kept, t), applySubst(orvo::envDeleteList(s, kept), t)) << kept.size();
  EXPECT_EQ(applySubstExcept(s, {b}, t), mkTarrow(mkTupleTy({intTy(), vb}), mkListTy(boolTy())));
  EXPECT_TRUE(applySubstExcept(s, {a, b, c}, t).same(t));  // nothing replaced: shared
}

TEST(Subst, TagsNeverChange) {
  // The bindings use the same spellings and number as the tags in the type below: "Pair", "4" and
  // 4. Only the variable Sym 4 may change.
  TSubst s = subst({{mkIdName("Pair"), intTy()}, {mkIdName("4"), boolTy()}, {mkSymName(4), charTy()}});
  TypeP t = mkTcon(mkTdata("Pair"), {mkTcon(mkTsize(4)), mkTvar(mkSymName(4))});
  EXPECT_EQ(applySubst(s, t), mkTcon(mkTdata("Pair"), {mkTcon(mkTsize(4)), charTy()}));
}

TEST(Subst, Renaming) {
  TRenaming m{{a, b}};
  EXPECT_EQ(applySubst2(m, mkTupleTy({va, vc})), mkTupleTy({vb, vc}));
  EXPECT_EQ(applySubst2(m, mkTarrow(va, mkListTy(va))), mkTarrow(vb, mkListTy(vb)));
  // Renamings are not chained either.
  TRenaming swap{{a, b}, {b, a}};
  // Done one after the other, the two renamings would turn a->b into b->b and then a->a. Looking
  // up each original variable once gives the swap.
  EXPECT_EQ(applySubst2(swap, mkTarrow(va, vb)), mkTarrow(vb, va));
  // A variable renamed twice takes its last name.
  EXPECT_EQ(applySubst2(TRenaming{{a, b}, {a, c}}, va), vc);
}

}  // namespace

}  // namespace subst_test
