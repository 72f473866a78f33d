/*
 * Checks how an operator on two typed operands gets the name of its variant for one type, such as
 * + on ints becoming +.i. The annotation of the first operand chooses the variant and that of the
 * second has to fit it, while comparisons keep their name. A table covers names and stops, and
 * further tests cover malformed applications, the name functions on their own and the trace.
 */
#include "normal_form/monomorphise.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "tree_builder.h"

namespace monomorphise_test {

using namespace typeterms;
using orvotest::fatalText;
namespace tree = orvotest::tree;
using AbsSyn::ExpP;

namespace {

ExpP operand(const std::string& n, const TypeP& t) { return AbsSyn::setAType(tree::id(n), t); }

// f applied to x of type t1 and y of type t2: the new name, or the stop.
std::string monomorphised(const std::string& f, const TypeP& t1, const TypeP& t2) {
  ExpP e = tree::ap(f, {operand("x", t1), operand("y", t2)}, AbsSyn::setAType(tree::at(4, 5), t1));
  // Success leaves through a throw as well: the new name becomes the text of a Fatal. The caller
  // thus gets one string, either the name or the message of a stop, and the table needs a single
  // result column.
  std::string out = fatalText([&] {
    ExpP got = Trafos::monomorphise({}, boolTy(), e);
    const auto& ap = std::get<AbsSyn::ApE>(got->v);
    // Nothing but the name may change; arguments, position and type must survive.
    EXPECT_EQ(ap.args, std::get<AbsSyn::ApE>(e->v).args);
    EXPECT_EQ(got->annots, e->annots);
    throw orvo::Fatal(ap.name);
  });
  return out;
}

// The expected text has x and y built in, so it fits only applications made by monomorphised. t2
// is the printed type, for instance "(int {size 32})".
std::string secondArg(const std::string& t2, const std::string& f, const std::string& expected) {
  return "monomorphise: illegal type annotation '" + t2 + "' for second argument to a primitive in '(x  " + f +
         " y ) ' (expected type " + expected + ")";
}

TEST(Monomorphise, Table) {
  TypeP i = sized(TagKind::Tint, 32), n = sized(TagKind::Tnat, 32), w = wordTy(), f = floatTy();
  struct Case {
    std::string f;
    TypeP t1, t2;
    std::string result;
  };
  // The second operand needs the same kind of type, not the same size: i with intTy() gives +.i.
  // It is checked before the operator, since div on f and i complains about the second operand,
  // while div on f and f says that floats have no div. == on i and f passes, as comparisons are
  // not held to this.
  for (const Case& c : std::vector<Case>{
           {"+", i, i, "+.i"},
           {"+", i, intTy(), "+.i"},
           {"max", w, w, "max.w"},
           {"-", f, f, "-.f"},
           {"**", i, i, "**.i"},
           {"%", f, f, "%.f"},
           {"#-", f, f, "#-.f"},
           {"mod", w, w, "mod.w"},
           {"/", f, f, "/.f"},
           {"+", n, n, "+.n"},
           {"div", n, n, "div.n"},
           {"#-", n, n, "#-.n"},
           {"==", i, f, "=="},
           {"<=", boolTy(), boolTy(), "<="},
           {"/", i, i, "PANIC: op2int: '/' is not a int bin-op"},
           {"/", w, w, "PANIC: op2word: '/' is not a word bin-op"},
           {"/", n, n, "PANIC: op2nat: '/' is not a nat bin-op"},
           {"div", f, f, "op2int: 'div' not defined for floats"},
           {"mod", f, f, "op2int: 'mod' not defined for floats"},
           {"div", f, i, secondArg("(int {size 32})", "div", "float")},
           {"+", i, w, secondArg("word", "+", "int")},
           {"+", n, i, secondArg("(int {size 32})", "+", "nat")},
           {"+", i, n, secondArg("(nat {size 32})", "+", "int")},
           {"+", w, f, secondArg("float", "+", "word")},
       }) {
    // Also labels failures of the expectations inside monomorphised, which would not say which
    // operator was tried.
    SCOPED_TRACE(c.f);
    EXPECT_EQ(monomorphised(c.f, c.t1, c.t2), c.result);
  }
  // The same type stands on both sides, yet the message names the first operand, so that one is
  // examined first. boolTy() is refused here although <= accepts it above.
  for (const TypeP& t : {boolTy(), charTy(), stringTy(), vec(2, intTy()), tuple({i, i}), data("D"), var("a"),
                         fresh(2), arrow(i, i)})
    EXPECT_EQ(monomorphised("+", t, t), "monomorphise: illegal type annotation '" + TrafosAux::showTy(t) +
                                            "' for first argument to a primitive in '(x  + y ) ' (expected type "
                                            "float or int)");
}

TEST(Monomorphise, Shapes) {
  ExpP x = operand("x", intTy());
  // Exactly two arguments are needed, and both must be plain names: a literal or a nested call is
  // refused even beside a typed x.
  for (const ExpP& e : {tree::ap("+", {x}, tree::at(2, 3)), tree::ap("+", {x, x, x}, tree::at(2, 3)),
                        tree::ap("+", {x, tree::num(1)}, tree::at(2, 3)),
                        tree::ap("+", {tree::ap("f", {}), x}, tree::at(2, 3)), tree::id("x", tree::at(2, 3))})
    EXPECT_TRUE(fatalText([&] { Trafos::monomorphise({}, intTy(), e); })
                    .starts_with("PANIC \"2:3\": monomorphise: illegal expression: "));
  // "no error" is what fatalText returns when the action finishes without a stop.
  EXPECT_EQ(fatalText([&] { Trafos::monomorphise({}, intTy(), tree::ap("+", {x, x}, tree::at(2, 3))); }), "no error");
  EXPECT_EQ(fatalText([&] { Trafos::monomorphise({}, intTy(), tree::ap("+", {x, tree::id("y")})); }),
            "monomorphise: unknown type of an argument to a primitive builtin: '(x  + y ) '");
  // Comparisons need typed operands too, even though their name would not change.
  EXPECT_EQ(fatalText([&] { Trafos::monomorphise({}, intTy(), tree::ap("==", {tree::id("y"), x})); }),
            "monomorphise: unknown type of an argument to a primitive builtin: '(y  == x ) '");
}

TEST(Monomorphise, NameFunctions) {
  EXPECT_EQ(fatalText([] { Trafos::op2int("atan2"); }), "PANIC: op2int: 'atan2' is not a int bin-op");
  EXPECT_EQ(fatalText([] { Trafos::op2word("&&"); }), "PANIC: op2word: '&&' is not a word bin-op");
  EXPECT_EQ(fatalText([] { Trafos::op2nat("/"); }), "PANIC: op2nat: '/' is not a nat bin-op");
  EXPECT_EQ(fatalText([] { Trafos::op2float("atan2"); }), "PANIC: op2float: 'atan2' is not a float bin-op");
  EXPECT_EQ(Trafos::op2float("min"), "min.f");
  // Called directly, op2nat does give a comparison a variant name; it is monomorphise that leaves
  // comparisons alone.
  EXPECT_EQ(Trafos::op2nat("<"), "<.n");
}

TEST(Monomorphise, ComparisonTrace) {
  ExpP e = tree::ap("<", {operand("x", intTy()), operand("y", floatTy())});
  testing::internal::CaptureStderr();
  // Compares addresses: the same node has to come back, not an equal copy.
  EXPECT_EQ(Trafos::monomorphise({}, intTy(), e).get(), e.get());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  tcterms::expectTrace([&] { Trafos::monomorphise({}, intTy(), e); },
                       "__ omitting monomorphisation for comparison operator '\"<\"'\n");
}

}  // namespace

}  // namespace monomorphise_test
