/*
 * Runs mkBuiltinFct against a table whose generators just note the call and return no
 * declarations, so the tests see which generator a name and type lead to, not the code it would
 * make. The fixture owns both the log and the table that writes to it; a test that makes several
 * successful lookups has to clear the log between them. A lookup that finds no form ends in a
 * fatal error, and its text is compared whole. The last test repeats two of the cases on the
 * compiler's own table.
 */
#include "builtins/mk_builtin_fct.h"
#include "fixture.h"

namespace dispatch_test {

using namespace builtinterms;
using Builtins::Form;
using Builtins::mkBuiltinFct;

namespace {

// The same name can have a list form and a vector form; these two types, put in the first or
// second argument, decide between them.
const TypeP L = list(intTy()), V3 = vec(3, intTy());
// A scheme no caller would pass, to see it handed on unchanged.
const TypeScheme scheme{{mkSymName(7)}, arrow(fresh(7), fresh(7))};

// The test framework builds a new fixture for each test, so no record passes from one test to the
// next.
class Dispatch : public ::testing::Test {
 protected:
  // Declared before the table because the table's generators keep its address: members are
  // destroyed in reverse order, so the log outlives them.
  std::vector<Reached> log;
  Builtins::BuiltinTable table = recordingTable(&log);

  // The text of the fatal error that a lookup of name at type t ends in. The scheme is fixed
  // because the messages compared here do not show it.
  std::string error(const std::string& name, const TypeP& t) {
    return fatalText([&] { mkBuiltinFct(table, name, scheme, t); });
  }
};

// A row gives the name asked for and its type, then the builtin and form that must be reached.
// Asking "++" at [int],[int] ->[int] has to arrive at "append" in its list form, and the same name
// at two vectors at the vector form.
TEST_F(Dispatch, EveryNameReachesItsForm) {
  struct Case {
    std::string asked;
    TypeP instance;
    std::string builtin;
    Form form;
  };
  // An int has no arguments, so the rows that use it show names that are reached without an
  // argument type to look at.
  const TypeP anyTy = intTy();
  for (const Case& c : std::vector<Case>{
           {"++", fn({L, L, L}), "append", Form::List},
           {"++", fn({V3, V3, vec(6, intTy())}), "append", Form::Vector},
           {"append", fn({L, L, L}), "append", Form::List},
           {"append", fn({V3, V3, vec(6, intTy())}), "append", Form::Vector},
           {"len", arrow(L, intTy()), "len", Form::List},
           {"length", arrow(L, intTy()), "length", Form::List},
           {"length", arrow(V3, intTy()), "length", Form::Vector},
           {"lengthAcc", fn({intTy(), L, intTy()}), "lengthAcc", Form::List},
           {"lengthAcc", fn({intTy(), V3, intTy()}), "lengthAcc", Form::Vector},
           {"mkVector", arrow(intTy(), V3), "mkVector", Form::Only},
           {"nth", fn({L, intTy(), intTy()}), "nth", Form::List},
           {"nth", fn({V3, intTy(), intTy()}), "nth", Form::Vector},
           {"@", fn({L, intTy(), intTy()}), "nth", Form::List},
           {"@", fn({V3, intTy(), intTy()}), "nth", Form::Vector},
           {"tuple2bundle", anyTy, "tuple2bundle", Form::Only},
           {"unsafeUpdate", fn({V3, intTy(), intTy(), V3}), "unsafeUpdate", Form::Vector},
           {"update", fn({V3, intTy(), intTy(), V3}), "update", Form::Vector},
           {"vecdef", anyTy, "vecdef", Form::Only},
           {"vecdef_HACK", anyTy, "vecdef_HACK", Form::Only},
           {"vecdefn", anyTy, "vecdefn", Form::Only},
           {"vecfoldr", anyTy, "vecfoldr", Form::Only},
           {"vecfoldrn", anyTy, "vecfoldrn", Form::Only},
           {"vecmake", anyTy, "vecmake", Form::Only},
           {"vecmaken", anyTy, "vecmaken", Form::Only},
           {"vecmap", anyTy, "vecmap", Form::Only},
           {"vecmapn", anyTy, "vecmapn", Form::Only},
       }) {
    // The table appends to one log for the whole loop; without this the second row would find two
    // records.
    log.clear();
    mkBuiltinFct(table, c.asked, scheme, c.instance);
    // An assertion that stops the test, since the next line reads log[0], which does not exist if
    // no generator ran.
    ASSERT_EQ(log.size(), 1u) << c.asked;
    const Reached& r = log[0];
    EXPECT_EQ(r.builtin, c.builtin) << c.asked;
    EXPECT_EQ(r.form, c.form) << c.asked;
    // the generator sees the name it is reached under: "append" for "++", "nth" for "@"
    EXPECT_EQ(r.name, c.builtin) << c.asked;
    // The scheme names symbol 7, so replacing it by the builtin's own scheme on the way would show
    // here.
    EXPECT_EQ(r.scheme, scheme) << c.asked;
    EXPECT_EQ(r.instance, c.instance) << c.asked;
  }
}

TEST_F(Dispatch, NoFormForTheType) {
  struct Case {
    std::string asked;
    TypeP instance;
    // Just the tail of the message; the wording common to the rows is put in front when comparing.
    std::string message;
  };
  // "len" has no vector form, although "length" has one, and "update" wants a vector as its first
  // argument. The message shows "@" already turned into "nth", but "++" under the name asked for.
  // Names must match in case and in full: "vecfold" does not reach "vecfoldr", nor "vecdef_"
  // "vecdef".
  for (const Case& c : std::vector<Case>{
           {"len", arrow(V3, intTy()), "'len' for type vector 3 of int ->int"},
           {"update", fn({intTy(), intTy(), intTy(), intTy()}), "'update' for type int,int,int ->int"},
           {"update", fn({tuple({intTy(), boolTy()}), intTy()}), "'update' for type (int,bool) ->int"},
           {"update", arrow(var("a"), var("a")), "'update' for type a ->a"},
           {"unsafeUpdate", fn({intTy(), intTy(), intTy(), intTy()}), "'unsafeUpdate' for type int,int,int ->int"},
           {"lengthAcc", fn({intTy(), intTy(), intTy()}), "'lengthAcc' for type int,int ->int"},
           {"++", fn({intTy(), intTy(), intTy()}), "'++' for type int,int ->int"},
           {"@", fn({intTy(), intTy(), intTy()}), "'nth' for type int,int ->int"},
           // a guard reading an argument the type lacks declines
           {"lengthAcc", arrow(intTy(), intTy()), "'lengthAcc' for type int ->int"},
           {"nth", intTy(), "'nth' for type int"},
           {"++", intTy(), "'++' for type int"},
           // no builtin of that name, exactly
           {"@x", fn({L, intTy(), intTy()}), "'@x' for type [int],int ->int"},
           {":x", intTy(), "':x' for type int"},
           {"", intTy(), "'' for type int"},
           {"Length", arrow(L, intTy()), "'Length' for type [int] ->int"},
           {"Update", fn({V3, intTy(), intTy(), V3}), "'Update' for type vector 3 of int,int,int ->vector 3 of int"},
           {"VECDEF", intTy(), "'VECDEF' for type int"},
           {"vecfold", intTy(), "'vecfold' for type int"},
           {"vecdef_", intTy(), "'vecdef_' for type int"},
       })
    EXPECT_EQ(error(c.asked, c.instance), "Don't know hwo to create a builtin fct " + c.message) << c.asked;
  EXPECT_TRUE(log.empty());
}

TEST_F(Dispatch, TheListConstructorNeedsNoCode) {
  // Capturing starts before the lookups and ends when the text is fetched, so it covers both
  // calls.
  testing::internal::CaptureStderr();
  EXPECT_TRUE(mkBuiltinFct(table, ":", scheme, fn({intTy(), L, L})).empty());
  EXPECT_TRUE(mkBuiltinFct(table, ":", scheme, intTy()).empty());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The recording generators return no declarations either, so the empty results above do not
  // prove that none was called; the empty log does.
  EXPECT_TRUE(log.empty());
}

TEST_F(Dispatch, TheCompilersTableFallsBackAsAnyOther) {
  const Builtins::BuiltinTable& compiler = Builtins::compilerBuiltinTable();
  EXPECT_EQ(fatalText([&] { mkBuiltinFct(compiler, "len", scheme, arrow(V3, intTy())); }),
            "Don't know hwo to create a builtin fct 'len' for type vector 3 of int ->int");
  EXPECT_TRUE(mkBuiltinFct(compiler, ":", scheme, intTy()).empty());
}

}  // namespace

}  // namespace dispatch_test
