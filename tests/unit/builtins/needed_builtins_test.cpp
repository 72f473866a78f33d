/*
 * Checks how the use of one builtin is expanded into the list of builtins that must be generated
 * for it. neededBuiltinFcts takes a name and an instance type, derives the helpers' types from
 * that instance, and returns name and type pairs with helpers ahead of their callers and the
 * requested builtin last. The tests pin that order, the trace written to stderr along the way, the
 * replacement of vecdef under its switch, and the stops on instance types that a rule cannot take
 * apart.
 */
#include "builtins/needed_builtins.h"

#include "fixture.h"

namespace needed_builtins_test {

using namespace builtinterms;
using Builtins::neededBuiltinFcts;

namespace {

// Source vectors hold int and result vectors hold bool, so a helper derived from the wrong side
// shows up in the expected text: for vecmap, "@" must read an int while mkVector and unsafeUpdate
// must work on bool.
const TypeP V4 = vec(4, intTy()), W4 = vec(4, boolTy()), I4 = sizedInt(4);
const TypeP V3 = vec(3, intTy()), W3 = vec(3, boolTy()), I3 = sizedInt(3);
const TypeP vecmapTy = fn({V4, arrow(intTy(), boolTy()), W4});
const TypeP vecdefTy = fn({intTy(), arrow(intTy(), intTy()), V3});

// The list is in the order of completion: length needs lengthAcc, so lengthAcc comes first, and
// vecmapn follows its own "@" and unsafeUpdate. The element read appears here as "@", although the
// trace of the same expansion calls it nth.
TEST(NeededBuiltinFcts, WorkedExampleHelpersFirstAtTheirRulesTypes) {
  EXPECT_EQ(usesText(neededBuiltinFcts("vecmap", vecmapTy)),
            "lengthAcc :: (int {size 4}),vector 4 of int ->(int {size 4})\n"
            "length :: vector 4 of int ->(int {size 4})\n"
            "mkVector :: (int {size 4}) ->vector 4 of bool\n"
            "@ :: vector 4 of int,(int {size 4}) ->int\n"
            "unsafeUpdate :: vector 4 of bool,(int {size 4}),bool ->vector 4 of bool\n"
            "vecmapn :: (int {size 4}),vector 4 of int,vector 4 of bool,int->bool ->vector 4 of bool\n"
            "vecmap :: vector 4 of int,int->bool ->vector 4 of bool\n");
}

// A trace line is written on the way down, before the helper is expanded, so length is announced
// ahead of lengthAcc while the returned list has them the other way round. Seven uses give six
// lines, one for each step from a caller to a helper; the requested vecmap has no line leading to
// it.
TEST(NeededBuiltinFcts, WorkedExampleTracesEachRuleBeforeItsHelpersOwn) {
  EXPECT_EQ(traceOf([] { neededBuiltinFcts("vecmap", vecmapTy); }),
            "..%* Kelth: vecmap :: vector 4 of int,int->bool ->vector 4 of bool ~-> length :: vector 4 of int "
            "->(int {size 4})\n"
            "..%* Kelth: length :: vector 4 of int ->(int {size 4}) ~-> lengthAcc :: (int {size 4}),vector 4 of "
            "int ->(int {size 4})\n"
            "..%* Kelth: vecmap :: vector 4 of int,int->bool ->vector 4 of bool ~-> mkVector :: (int {size 4}) "
            "->vector 4 of bool\n"
            "..%* Kelth: vecmap :: vector 4 of int,int->bool ->vector 4 of bool ~-> vecmapn :: (int {size "
            "4}),vector 4 of int,vector 4 of bool,int->bool ->vector 4 of bool\n"
            "..%* Kelth: vecmapn :: (int {size 4}),vector 4 of int,vector 4 of bool,int->bool ->vector 4 of bool "
            "~-> nth :: vector 4 of int,(int {size 4}) ->int\n"
            "..%* Kelth: vecmapn :: (int {size 4}),vector 4 of int,vector 4 of bool,int->bool ->vector 4 of bool "
            "~-> unsafeUpdate :: vector 4 of bool,(int {size 4}),bool ->vector 4 of bool\n");
}

// Helper types are put together from parts of the instance. For length at vector 3 of int -> int,
// the counter of lengthAcc takes the index type int {size 3} from the vector, while its result
// stays the plain int of the instance. The order follows each rule as well: vecmake lists mkVector
// ahead of vecmaken, but vecdef lists vecdefn and its unsafeUpdate ahead of mkVector.
TEST(NeededBuiltinFcts, EveryBuiltinWithHelpers) {
  struct Case {
    std::string name;
    TypeP instance;
    std::string uses;
  };
  // The element type int differs from the accumulator type bool, so a fold rule that mixed them up
  // would change the expected text.
  const TypeP foldFn = fn({intTy(), boolTy(), boolTy()});
  const TypeP makeFn = fn({intTy(), intTy(), boolTy()});
  for (const Case& c : std::vector<Case>{
           {"length", arrow(V3, intTy()),
            "lengthAcc :: (int {size 3}),vector 3 of int ->int\n"
            "length :: vector 3 of int ->int\n"},
           // the index type of a list has no size
           {"length", arrow(list(intTy()), intTy()),
            "lengthAcc :: int,[int] ->int\n"
            "length :: [int] ->int\n"},
           {"vecmapn", fn({I3, V3, W3, arrow(intTy(), boolTy()), W3}),
            "@ :: vector 3 of int,(int {size 3}) ->int\n"
            "unsafeUpdate :: vector 3 of bool,(int {size 3}),bool ->vector 3 of bool\n"
            "vecmapn :: (int {size 3}),vector 3 of int,vector 3 of bool,int->bool ->vector 3 of bool\n"},
           {"vecmaken", fn({intTy(), W3, makeFn, intTy(), W3}),
            "unsafeUpdate :: vector 3 of bool,int,bool ->vector 3 of bool\n"
            "vecmaken :: int,vector 3 of bool,int->int->bool,int ->vector 3 of bool\n"},
           {"vecmake", fn({intTy(), makeFn, intTy(), W3}),
            "mkVector :: int ->vector 3 of bool\n"
            "unsafeUpdate :: vector 3 of bool,int,bool ->vector 3 of bool\n"
            "vecmaken :: int,vector 3 of bool,int->int->bool,int ->vector 3 of bool\n"
            "vecmake :: int,int->int->bool,int ->vector 3 of bool\n"},
           {"vecdefn", fn({intTy(), V3, arrow(intTy(), intTy()), V3}),
            "unsafeUpdate :: vector 3 of int,int,int ->vector 3 of int\n"
            "vecdefn :: int,vector 3 of int,int->int ->vector 3 of int\n"},
           {"vecdef", vecdefTy,
            "unsafeUpdate :: vector 3 of int,int,int ->vector 3 of int\n"
            "vecdefn :: int,vector 3 of int,int->int ->vector 3 of int\n"
            "mkVector :: int ->vector 3 of int\n"
            "vecdef :: int,int->int ->vector 3 of int\n"},
           {"vecdef_HACK", vecdefTy,
            "mkVector :: int ->vector 3 of int\n"
            "vecdef_HACK :: int,int->int ->vector 3 of int\n"},
           {"vecfoldrn", fn({I3, V3, boolTy(), foldFn, boolTy()}),
            "@ :: vector 3 of int,(int {size 3}) ->int\n"
            "vecfoldrn :: (int {size 3}),vector 3 of int,bool,int->bool->bool ->bool\n"},
           // the "@" of a fold over ints into a bool yields the element type int
           {"vecfoldr", fn({V3, boolTy(), foldFn, boolTy()}),
            "lengthAcc :: (int {size 3}),vector 3 of int ->(int {size 3})\n"
            "length :: vector 3 of int ->(int {size 3})\n"
            "@ :: vector 3 of int,(int {size 3}) ->int\n"
            "vecfoldrn :: (int {size 3}),vector 3 of int,bool,int->bool->bool ->bool\n"
            "vecfoldr :: vector 3 of int,bool,int->bool->bool ->bool\n"},
           {"update", fn({V3, I3, intTy(), V3}),
            "mkVector :: (int {size 3}) ->vector 3 of int\n"
            "update :: vector 3 of int,(int {size 3}),int ->vector 3 of int\n"},
           // a vector of vectors has the index type of its outermost size
           {"vecmapn", fn({sizedInt(2), vec(2, V3), vec(2, W3), arrow(V3, W3), vec(2, W3)}),
            "@ :: vector (2,3) of int,(int {size 2}) ->vector 3 of int\n"
            "unsafeUpdate :: vector (2,3) of bool,(int {size 2}),vector 3 of bool ->vector (2,3) of bool\n"
            "vecmapn :: (int {size 2}),vector (2,3) of int,vector (2,3) of bool,vector 3 of int->vector 3 of bool "
            "->vector (2,3) of bool\n"},
       })
    EXPECT_EQ(usesText(neededBuiltinFcts(c.name, c.instance)), c.uses) << c.name;
}

TEST(NeededBuiltinFcts, NamesWithoutHelpersStandAlone) {
  // Not in the table, with an empty entry, or no builtin at all (vecdef
  // spelt otherwise is not replaced); no trace either.
  const TypeP t = fn({list(intTy()), intTy(), intTy()});
  // A name that expands is printed to the captured stream, so the comparison with "" fails and
  // shows which name it was.
  EXPECT_EQ(traceOf([&] {
              // With the switch on, the exact name vecdef would be replaced; a capital letter or a
              // trailing blank must prevent that.
              orvo::setVecdefHackSwitch();
              for (const char* name : {"nth", "++", "@", "len", "mkVector", "tuple2bundle", "lengthAcc", "append",
                                       "unsafeUpdate", "Vecdef", "vecdef ", ""})
                if (neededBuiltinFcts(name, t) != std::vector<BuiltinUse>{{name, t}}) std::cerr << name << " expands\n";
            }),
            "");
}

// The replacement happens before the expansion, so the trace and the last entry both carry
// vecdef_HACK. A caller that needs the name to generate must take it from the last entry, not from
// its own argument.
TEST(NeededBuiltinFcts, VecdefUnderTheHackSwitch) {
  EXPECT_EQ(traceOf([] {
              orvo::setVecdefHackSwitch();
              // Printing the list to the traced stream lets one comparison cover the trace and the
              // result.
              std::cerr << usesText(neededBuiltinFcts("vecdef", vecdefTy));
            }),
            "..%* Kelth: vecdef_HACK :: int,int->int ->vector 3 of int ~-> mkVector :: int ->vector 3 of int\n"
            "mkVector :: int ->vector 3 of int\n"
            "vecdef_HACK :: int,int->int ->vector 3 of int\n");
}

TEST(NeededBuiltinFcts, DebugOffSameListNoOutput) {
  testing::internal::CaptureStderr();
  std::vector<BuiltinUse> uses = neededBuiltinFcts("vecmap", vecmapTy);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(uses.size(), 7u);
  // Position 3 follows lengthAcc, length and mkVector; its index is the sized int of the vector,
  // not a plain int.
  EXPECT_EQ(uses[3], (BuiltinUse{"@", fn({V4, I4, intTy()})}));
}

TEST(NeededBuiltinFcts, InstanceLackingARulesPositionStops) {
  // The rule for length needs the argument type of the instance, and int has none.
  EXPECT_EQ(fatalText([] { neededBuiltinFcts("length", intTy()); }), "PANIC: arrow_domain: not a function type: int");
  EXPECT_EQ(fatalText([] { neededBuiltinFcts("vecdef", arrow(intTy(), V3)); }),
            "PANIC: arrow_range: not a function type: vector 3 of int");
  // The second position should be a sequence whose element type gives the result of "@"; int has
  // no element type to take.
  EXPECT_EQ(fatalText([] {
              neededBuiltinFcts("vecmapn", fn({I3, intTy(), W3, W3}));
            }),
            "PANIC: baseTy applied to type int; should be vector or list");
}

}  // namespace

}  // namespace needed_builtins_test
