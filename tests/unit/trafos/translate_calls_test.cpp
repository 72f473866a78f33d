// Builtin sequence calls and indexing under the names of their generated
// functions.
#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "context_cases.h"
#include "printer/builtin_fct_names.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/state.h"
#include "translation/translate.h"
#include "tree_builder.h"

namespace translate_calls_test {

using namespace typeterms;
using orvotest::fatalText;
namespace tree = orvotest::tree;
using AbsSyn::ExpP;
using Case = orvotest::ContextCase;
using Typing::TEnv;

namespace {

ExpP typed(ExpP e, TypeP t) { return AbsSyn::setAType(e, t); }

// The only entry is CONSTANTS with an empty name list, so no builtin has a type here. insert hands
// back a new environment and leaves this shared static one as it was, so a test can add an entry
// without affecting the others.
const TEnv& noConstants() {
  static const TEnv env = TEnv().insert("CONSTANTS", {{}, intTy()});
  return env;
}

// fatalText gives "no error" when the callable runs through and the stop message otherwise. Either
// text is returned, so one table column can hold both translated output and expected messages.
std::string translated(const TypeP& context, const ExpP& e) {
  std::string out;
  std::string error = fatalText([&] { out = ShowAnnot::ashow(Trafos::translateExp(noConstants(), context, e)); });
  return error == "no error" ? out : error;
}

// The result must still be an application: std::get throws std::bad_variant_access if the call
// became another kind of node.
std::string calledName(const TypeP& context, const ExpP& e) {
  return std::get<AbsSyn::ApE>(Trafos::translateExp(noConstants(), context, e)->v).name;
}

TEST(TranslateCalls, BuiltinTable) {
  ExpP xs = typed(tree::id("xs"), list(intTy())), s = typed(tree::id("s"), stringTy());
  ExpP v = typed(tree::id("v"), vec(3, intTy())), i = typed(tree::id("i"), intTy());
  // An expected name is the builtin, its number of arguments, then each argument type without the
  // question mark: update on a list and two ints gives update, 3, list1int, int, int. An arrow is
  // bracketed, so int->int reads LPintTOintRP. Argument annotations come out reduced, [int] as
  // (?list1int int). The vecmap call has no entry under its generated name and takes the context
  // type as its annotation.
  for (const Case& c : std::vector<Case>{
           {"length of a list", intTy(), tree::ap("length", {xs}),
            "(length1list1int xs<<Just (?list1int int)>>)<<Nothing>>"},
           // On strings the road's primitives stay.
           {"length of a string", intTy(), tree::ap("length", {s}), "(length s<<Just string>>)<<Nothing>>"},
           {"++ of strings", stringTy(), tree::ap("++", {s, s}), "(s<<Just string>> ++ s<<Just string>>)<<Nothing>>"},
           {"@ of a string", charTy(), tree::ap("@", {s, i}), "(s<<Just string>> @ i<<Just int>>)<<Nothing>>"},
           {"length of a vector", intTy(), tree::ap("length", {v}),
            "(length1vector3_1int v<<Just (?vector3_1int {size 3} int)>>)<<Nothing>>"},
           {"update, a list builtin first", list(intTy()), tree::ap("update", {xs, i, i}),
            "(update3list1intintint xs<<Just (?list1int int)>> i<<Just int>> i<<Just int>>)<<Nothing>>"},
           {"no arguments", intTy(), tree::ap("length", {}, tree::at(2, 4)),
            "PANIC \"2:4\": translateExp: builtin fct '\"length\"' found with no arguments in expr length $<"},
           {"untyped first argument", intTy(), tree::ap("append", {tree::id("a"), xs}),
            "PANIC \"?:?\": translateExp: 'length' applied to a  which has no type-annotation"},
           {"untyped second argument", intTy(), tree::ap("append", {xs, tree::id("b")}),
            "PANIC \"?:?\": translateExp: builtin 'append' applied to an argument without type-annotation: b "},
           {"first argument of a base type", intTy(), tree::ap("length", {i}),
            "PANIC \"?:?\": builtin 'length' applied in a context of type 'int' (should be List or Vector)"},
           {"first argument of another data type", intTy(), tree::ap("length", {typed(tree::id("d"), data("D"))}),
            "PANIC \"?:?\": translateExp: builtin 'length' applied in a context of type 'D' (should be List or "
            "Vector)"},
           {"vector builtin absent from the environment", vec(3, intTy()),
            tree::ap("vecmap", {typed(tree::id("f"), arrow(intTy(), intTy())), v}),
            "(vecmap2LPintTOintRPvector3_1int f<<Just int->int>> v<<Just (?vector3_1int {size 3} int)>>)<<Just "
            "vector 3 of int>>"},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(translated(c.context, c.in), c.out);
  }
  // The key must be spelled exactly as the generated name: three arguments, namely vector3_1int,
  // int and the nested arrow of g. The entry int->(int->bool) ends in bool while the context is
  // int, so the annotation of the result tells that the entry wins.
  TEnv withEntry = noConstants().insert("vecfoldr3vector3_1intintLPintTOLPintTOintRPRP",
                                        {{}, arrow(intTy(), arrow(intTy(), boolTy()))});
  ExpP fold = tree::ap("vecfoldr", {v, i, typed(tree::id("g"), arrow(intTy(), arrow(intTy(), intTy())))});
  EXPECT_EQ(tyText(*AbsSyn::getAType(Trafos::translateExp(withEntry, intTy(), fold))), "bool");
  // An entry without an arrow has no result type to take, and translation stops instead of falling
  // back to the context.
  EXPECT_EQ(fatalText([&] {
              Trafos::translateExp(noConstants().insert("vecfoldr3vector3_1intintLPintTOLPintTOintRPRP", {{}, intTy()}),
                                   intTy(), fold);
            }),
            "PANIC: resType: not a function type: int");
}

// A call names the function its generator defines: vecdef and vecmake by
// the result too, so sizes 3 and 5 differ, with the vecdef hack or without.
TEST(TranslateCalls, NamesOfTheGenerators) {
  // The size n stands only in the annotation of the call; the arguments are the same for 3 and 5.
  // Names that differ must therefore draw on the result type.
  auto vecdefCall = [](int64_t n) {
    return typed(tree::ap("vecdef", {typed(tree::id("k"), intTy()), typed(tree::id("f"), arrow(intTy(), intTy()))}),
                 vec(n, intTy()));
  };
  auto expected = [](int64_t n) {
    return TrafosAux::builtinFctName("vecdef", {intTy(), arrow(intTy(), intTy())}, vec(n, intTy()),
                                     TrafosAux::NameMode::Stop);
  };
  std::string three = calledName(vec(3, intTy()), vecdefCall(3)), five = calledName(vec(5, intTy()), vecdefCall(5));
  EXPECT_EQ(three, expected(3));
  EXPECT_EQ(five, expected(5));
  EXPECT_NE(three, five);
  EXPECT_TRUE(three.starts_with("vecdef"));
  // EXPECT_EXIT runs the block in a child process, so the switch set there does not reach later
  // tests. The name made with the switch on is compared with the one made while it was off; exit
  // code 0 means they are equal.
  EXPECT_EXIT(
      {
        orvo::setVecdefHackSwitch();
        std::exit(calledName(vec(3, intTy()), vecdefCall(3)) == three ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  ExpP xs = typed(tree::id("xs"), list(intTy()));
  // On lists ++ is named append and @ is named nth, whereas on strings both keep their symbol, as
  // the table above shows.
  EXPECT_EQ(calledName(list(intTy()), tree::ap("++", {xs, xs})),
            TrafosAux::builtinFctName("append", {list(intTy()), list(intTy())}, list(intTy()), TrafosAux::NameMode::Stop));
  EXPECT_EQ(calledName(intTy(), typed(tree::ap("@", {xs, typed(tree::id("i"), intTy())}), intTy())),
            TrafosAux::builtinFctName("nth", {list(intTy()), intTy()}, intTy(), TrafosAux::NameMode::Stop));
}

TEST(TranslateCalls, Indexing) {
  ExpP xs = typed(tree::id("xs"), list(intTy())), i = typed(tree::id("i"), intTy());
  ExpP v = typed(tree::id("v"), vec(4, boolTy()));
  // Type variable 7 now resolves to int, while 8 has no binding. That is the difference between
  // the rows that resolve a variable and the one that stops as not fixable.
  orvo::set_tsubst(TypeDefs::TSubst().insert(mkSymName(7), intTy()));
  // Each row has bool as context, yet the list rows end in int: the type comes from the annotation
  // on the indexing itself. Collection, index and indexing must all be annotated, and each has its
  // own message if it is not. When a variable had to be resolved, the list argument shows [int]
  // instead of (?list1int int), but the name is the same nth2list1intint.
  for (const Case& c : std::vector<Case>{
           {"list", boolTy(), typed(tree::ap("@", {xs, i}), intTy()),
            "(nth2list1intint xs<<Just (?list1int int)>> i<<Just int>>)<<Just int>>"},
           {"vector", boolTy(), typed(tree::ap("@", {v, i}), boolTy()),
            "(nth2vector4_1boolint v<<Just (?vector4_1bool {size 4} bool)>> i<<Just int>>)<<Just bool>>"},
           {"substituted", boolTy(),
            typed(tree::ap("@", {typed(tree::id("ys"), list(fresh(7))), i}), fresh(7)),
            "(nth2list1intint ys<<Just [int]>> i<<Just int>>)<<Just int>>"},
           {"result type unresolved", boolTy(), typed(tree::ap("@", {xs, i}), fresh(7)),
            "(nth2list1intint xs<<Just [int]>> i<<Just int>>)<<Just int>>"},
           {"not fixable", boolTy(), typed(tree::ap("@", {typed(tree::id("ys"), list(fresh(8))), i}), fresh(8)),
            "PANIC: translateExp: ApE: found builtin function '@' with  non-fixable polymorphic type [t8],int ->t8 "
            "in expression (ys<<Just [t8]>> @ i<<Just int>>)<<Just t8>> HACKEd type [t8],int ->t8"},
           {"one argument", boolTy(), typed(tree::ap("@", {xs}, tree::at(3, 1)), intTy()),
            "PANIC \"3:1\": translateExp: wrong number of arguments in '@' expression @ $$ xs  {-potential h-o fct-} "},
           {"untyped collection", boolTy(), typed(tree::ap("@", {tree::id("a"), tree::id("b")}), intTy()),
            "PANIC \"?:?\": translateExp: '@' applied to a  which has no type-annotation"},
           {"untyped index", boolTy(), typed(tree::ap("@", {xs, tree::id("b")}), intTy()),
            "PANIC \"?:?\": translateExp: '@' uses as index b  which has no type-annotation"},
           {"untyped indexing", boolTy(), tree::ap("@", {xs, i}),
            "PANIC \"?:?\": translateExp: '@' expression without type-annotation: (xs  @ i ) "},
           {"a tuple", boolTy(), typed(tree::ap("@", {typed(tree::id("t"), tuple({intTy(), intTy()})), i}), intTy()),
            "-- PANIC: translateExp: builtin '@' applied in a context of type (?tuple2intint int int) (should be "
            "List or Vector)"},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(translated(c.context, c.in), c.out);
  }
  // The substitution outlives the test, so it is emptied here; otherwise later tests in the same
  // process would still read variable 7 as int. A failed EXPECT does not leave the function, so
  // this line is reached after mismatches too.
  orvo::set_tsubst({});
}

}  // namespace

}  // namespace translate_calls_test
