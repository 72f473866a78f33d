/*
 * Generates single sequence builtins at concrete instance types and checks what comes out: the
 * full text of the declarations, the messages of types that cannot be handled, the trace lines,
 * and the names used. generate returns the declarations and generated their text, numbered from 1;
 * mkBuiltinFct is called directly where a test brings its own type scheme. Fresh names come from
 * counters shared by successive generations, so a test that relies on exact numbers has to restart
 * them first.
 */
#include "gen_fixture.h"

namespace seq_builtins_test {

using namespace genterms;

namespace {

// The sizes of a nested vector are written outermost first: V23 is 2 vectors of 3 ints, so its
// length is 2 and its nth yields a vector 3 of int. The two levels differ in size, so a generator
// that took the inner size would give 3 and fail the comparison.
const TypeP L = list(intTy()), V3 = vec(3, intTy()), V23 = vec(2, V3), V24 = vec(2, vec(4, intTy()));
// A generated vector type has no sizes of its own.
const TypeP VD = data("?vector3_1int", {sz(3), intTy()});

// One builtin at one instance type, with the exact text its declarations must have. A change to
// the order in which a generator draws fresh names alters that text even when the generated
// function means the same.
struct Case {
  // The name as it is used in a program and the instance type, which picks the list form or the
  // vector form.
  BuiltinUse use;
  // The signature comes first, then the definition. A <<Just ...>> gives the type of the term
  // before it, and @TC@ marks a tail call. Function names are built from the builtin, its number
  // of arguments and their types, as in nth2list1intint; mkVector is named after its result
  // instead, as in mkVector2_3_1int.
  std::string shown;
};

// The two declarations of each builtin at its instance type, fresh names
// counted from 1: lists walk with tail calls, a vector's length is a
// constant, vector nth yields the first element, update's in-range branch
// is mkVector of the index and unsafeUpdate's the argument.
TEST(SequenceBuiltins, GeneratedDeclarations) {
  // List nth counts from 0: it compares the index with 0 and otherwise passes on the tail and the
  // index less 1, so index 2 reaches the third element after two calls. The vector forms test 1 <=
  // index <= size, where the size is the outermost one, 2 for V24. At size 0 the test is 1 <=
  // index <= 0, which no index passes, so unsafeUpdate returns its argument through the else
  // branch. mkVector fills int places with 99 and builds a nested vector by repeating the inner
  // construction once per outer element.
  for (const Case& c : std::vector<Case>{
           {{"mkVector", arrow(intTy(), V3)},
            "mkVector3_1int :: (int 32->vector 3 of int 32)\n"
            "mkVector3_1int ?_a_1<<Just int>> = glet ?v_2 = 1<<Just int>>;?v_3 = ?_a_1<<Just int>>;?v_4 = 99<<Just "
            "int>>;?v_5 = 99<<Just int>>;?v_6 = 99<<Just int>>;?v_7 = ?V3_1int ?v_4<<Just int>> ?v_5<<Just int>> "
            "?v_6<<Just int>><<Just vector 3 of int>> in ?v_7<<Just vector 3 of int>><<Just vector 3 of int>>\n"},
           {{"mkVector", arrow(intTy(), vec(0, intTy()))},
            "mkVector0_1int :: (int 32->vector 0 of int 32)\n"
            "mkVector0_1int ?_a_1<<Just int>> = glet ?v_2 = 1<<Just int>>;?v_3 = ?_a_1<<Just int>>;?v_4 = ?V0_1int in "
            "?v_4<<Just vector 0 of int>><<Just vector 0 of int>>\n"},
           {{"mkVector", arrow(intTy(), V23)},
            "mkVector2_3_1int :: (int 32->vector (2,3) of int 32)\n"
            "mkVector2_3_1int ?_a_1<<Just int>> = glet ?v_2 = 1<<Just int>>;?v_3 = ?_a_1<<Just int>>;?v_4 = glet ?v_5 "
            "= 1<<Just int>>;?v_6 = 3<<Just int>>;?v_7 = 99<<Just int>>;?v_8 = 99<<Just int>>;?v_9 = 99<<Just "
            "int>>;?v_10 = ?V3_1int ?v_7<<Just int>> ?v_8<<Just int>> ?v_9<<Just int>><<Just vector 3 of int>> in "
            "?v_10<<Just vector 3 of int>><<Just vector 3 of int>>;?v_11 = glet ?v_12 = 1<<Just int>>;?v_13 = 3<<Just "
            "int>>;?v_14 = 99<<Just int>>;?v_15 = 99<<Just int>>;?v_16 = 99<<Just int>>;?v_17 = ?V3_1int ?v_14<<Just "
            "int>> ?v_15<<Just int>> ?v_16<<Just int>><<Just vector 3 of int>> in ?v_17<<Just vector 3 of int>><<Just "
            "vector 3 of int>>;?v_18 = ?V2_3_1int ?v_4<<Just int>> ?v_11<<Just int>><<Just vector (2,3) of int>> in "
            "?v_18<<Just vector (2,3) of int>><<Just vector (2,3) of int>>\n"},
           {{"lengthAcc", fn({intTy(), L, intTy()})},
            "lengthAcc2intlist1int :: (int 32->(list int 32->int 32))\n"
            "lengthAcc2intlist1int ?_a_1<<Just int>> ?_a_2<<Just [int]>> = glet ?l_3 = ?_a_2<<Just [int]>> in case "
            "?l_3<<Just [int]>> of\n"
            "?C1int ?_a_4<<Just int>> ?_a_5<<Just [int]>><<Just [int]>> -> glet ?l_6 = 1<<Just int>> in glet ?l_7 = "
            "?_a_5<<Just [int]>> in glet ?l_8 = ?_a_1<<Just int>> in glet ?l_9 = (?l_8<<Just int>> + ?l_6<<Just "
            "int>>)<<Just int>> in (@TC@ lengthAcc2intlist1int 0 0 ?l_9<<Just int>> ?l_7<<Just [int]>>)<<Just "
            "int>><<Just int>><<Just int>><<Just int>><<Just int>>\n"
            "|\n"
            "?N1int -> glet ?l_10 = ?_a_1<<Just int>> in ?l_10<<Just int>><<Just int>>\n"
            "<<Just int>><<Just int>>\n"},
           {{"lengthAcc", fn({intTy(), V3, intTy()})},
            "lengthAcc2intvector3_1int :: (int 32->(vector 3 of int 32->int 32))\n"
            "lengthAcc2intvector3_1int ?_a_1<<Just int>> ?_a_2<<Just vector 3 of int>> = case ?_a_2<<Just vector 3 of "
            "int>> of\n"
            "?V3_1int ?_a_3<<Just int>> ?_a_4<<Just int>> ?_a_5<<Just int>><<Just vector 3 of int>> -> glet ?v_6 = "
            "3<<Just int>> in ?v_6<<Just int>><<Just int>>\n"
            "<<Just int>>\n"},
           {{"lengthAcc", fn({intTy(), V23, intTy()})},
            "lengthAcc2intvector2_3_1int :: (int 32->(vector (2,3) of int 32->int 32))\n"
            "lengthAcc2intvector2_3_1int ?_a_1<<Just int>> ?_a_2<<Just vector (2,3) of int>> = case ?_a_2<<Just vector "
            "(2,3) of int>> of\n"
            "?V2_3_1int ?_a_3<<Just int>> ?_a_4<<Just int>><<Just vector (2,3) of int>> -> glet ?v_5 = 2<<Just int>> "
            "in ?v_5<<Just int>><<Just int>>\n"
            "<<Just int>>\n"},
           {{"lengthAcc", fn({intTy(), VD, intTy()})},
            "lengthAcc2intvector3_1int :: (int 32->(?vector3_1int 3  int 32->int 32))\n"
            "lengthAcc2intvector3_1int ?_a_1<<Just int>> ?_a_2<<Just (?vector3_1int {size 3} int)>> = case ?_a_2<<Just "
            "(?vector3_1int {size 3} int)>> of\n"
            "?V1_1vector3_1int ?_a_3<<Just (?vector3_1int {size 3} int)>><<Just (?vector3_1int {size 3} int)>> -> glet "
            "?v_4 = 1<<Just int>> in ?v_4<<Just int>><<Just int>>\n"
            "<<Just int>>\n"},
           {{"length", arrow(L, intTy())},
            "length1list1int :: (list int 32->int 32)\n"
            "length1list1int ?_a_1<<Just [int]>> = glet ?l_2 = 0<<Just int>> in glet ?l_3 = ?_a_1<<Just [int]>> in "
            "(@TC@ lengthAcc2intlist1int 1 1 ?l_2<<Just int>> ?l_3<<Just [int]>>)<<Just int>><<Just int>><<Just "
            "int>>\n"},
           {{"length", arrow(V3, intTy())},
            "length1vector3_1int :: (vector 3 of int 32->int 32)\n"
            "length1vector3_1int ?_a_1<<Just vector 3 of int>> = case ?_a_1<<Just vector 3 of int>> of\n"
            "?V3_1int ?_a_2<<Just int>> ?_a_3<<Just int>> ?_a_4<<Just int>><<Just vector 3 of int>> -> glet ?v_5 = "
            "3<<Just int>> in ?v_5<<Just int>><<Just int>>\n"
            "<<Just int>>\n"},
           {{"length", arrow(V23, intTy())},
            "length1vector2_3_1int :: (vector (2,3) of int 32->int 32)\n"
            "length1vector2_3_1int ?_a_1<<Just vector (2,3) of int>> = case ?_a_1<<Just vector (2,3) of int>> of\n"
            "?V2_3_1int ?_a_2<<Just int>> ?_a_3<<Just int>><<Just vector (2,3) of int>> -> glet ?v_4 = 2<<Just int>> "
            "in ?v_4<<Just int>><<Just int>>\n"
            "<<Just int>>\n"},
           {{"length", arrow(VD, intTy())},
            "length1vector3_1int :: (?vector3_1int 3  int 32->int 32)\n"
            "length1vector3_1int ?_a_1<<Just (?vector3_1int {size 3} int)>> = case ?_a_1<<Just (?vector3_1int {size 3} "
            "int)>> of\n"
            "?V1_1vector3_1int ?_a_2<<Just (?vector3_1int {size 3} int)>><<Just (?vector3_1int {size 3} int)>> -> glet "
            "?v_3 = 1<<Just int>> in ?v_3<<Just int>><<Just int>>\n"
            "<<Just int>>\n"},
           {{"nth", fn({L, intTy(), intTy()})},
            "nth2list1intint :: (list int 32->(int 32->int 32))\n"
            "nth2list1intint ?_a_1<<Just [int]>> ?_a_2<<Just int>> = glet ?l_3 = ?_a_1<<Just [int]>> in case "
            "?l_3<<Just [int]>> of\n"
            "?C1int ?_a_4<<Just int>> ?_a_5<<Just [int]>><<Just [int]>> -> glet ?l_6 = 0<<Just int>>;?l_7 = "
            "?_a_2<<Just int>> in glet ?l_8 = (?l_7<<Just int>> == ?l_6<<Just int>>)<<Just bool>> in if ?l_8<<Just "
            "bool>> then glet ?l_9 = ?_a_4<<Just int>> in ?l_9<<Just int>><<Just int>> else glet ?l_10 = 1<<Just int>> "
            "in glet ?l_11 = ?_a_2<<Just int>>;?l_12 = ?_a_5<<Just [int]>>;?l_13 = (?l_11<<Just int>> - ?l_10<<Just "
            "int>>)<<Just int>> in (@TC@ nth2list1intint 1 1 ?l_12<<Just [int]>> ?l_13<<Just int>>)<<Just int>><<Just "
            "int>><<Just int>><<Just int>><<Just int>><<Just int>>\n"
            "<<Just int>><<Just int>>\n"},
           {{"nth", fn({V3, intTy(), intTy()})},
            "nth2vector3_1intint :: (vector 3 of int 32->(int 32->int 32))\n"
            "nth2vector3_1intint ?_a_1<<Just vector 3 of int>> ?_a_2<<Just int>> = glet ?v_3 = ?_a_1<<Just vector 3 of "
            "int>> in case ?v_3<<Just vector 3 of int>> of\n"
            "?V3_1int ?_a_4<<Just int>> ?_a_5<<Just int>> ?_a_6<<Just int>><<Just vector 3 of int>> -> glet ?v_7 = "
            "3<<Just int>>;?v_8 = 1<<Just int>>;?v_9 = ?_a_2<<Just int>>;?v_10 = ?_a_4<<Just int>>;?v_11 = (?v_9<<Just "
            "int>> >= ?v_8<<Just int>>)<<Just bool>>;?v_12 = ?_a_2<<Just int>>;?v_13 = (?v_12<<Just int>> <= "
            "?v_7<<Just int>>)<<Just bool>>;?v_14 = (?v_11<<Just bool>> && ?v_13<<Just bool>>)<<Just bool>> in if "
            "?v_14<<Just bool>> then ?v_10<<Just int>> else ?v_10<<Just int>><<Just int>><<Just int>>\n"
            "<<Just int>><<Just int>>\n"},
           {{"nth", fn({V23, intTy(), V3})},
            "nth2vector2_3_1intint :: (vector (2,3) of int 32->(int 32->vector 3 of int 32))\n"
            "nth2vector2_3_1intint ?_a_1<<Just vector (2,3) of int>> ?_a_2<<Just int>> = glet ?v_3 = ?_a_1<<Just "
            "vector (2,3) of int>> in case ?v_3<<Just vector (2,3) of int>> of\n"
            "?V2_3_1int ?_a_4<<Just int>> ?_a_5<<Just int>><<Just vector (2,3) of int>> -> glet ?v_6 = 2<<Just "
            "int>>;?v_7 = 1<<Just int>>;?v_8 = ?_a_2<<Just int>>;?v_9 = ?_a_4<<Just int>>;?v_10 = (?v_8<<Just int>> >= "
            "?v_7<<Just int>>)<<Just bool>>;?v_11 = ?_a_2<<Just int>>;?v_12 = (?v_11<<Just int>> <= ?v_6<<Just "
            "int>>)<<Just bool>>;?v_13 = (?v_10<<Just bool>> && ?v_12<<Just bool>>)<<Just bool>> in if ?v_13<<Just "
            "bool>> then ?v_9<<Just vector 3 of int>> else ?v_9<<Just vector 3 of int>><<Just vector 3 of int>><<Just "
            "vector 3 of int>>\n"
            "<<Just vector 3 of int>><<Just vector 3 of int>>\n"},
           {{"update", fn({V3, intTy(), intTy(), V3})},
            "update3vector3_1intintint :: (vector 3 of int 32->(int 32->(int 32->vector 3 of int 32)))\n"
            "update3vector3_1intintint ?_a_1<<Just vector 3 of int>> ?_a_2<<Just int>> ?_a_3<<Just int>> = glet ?v_4 = "
            "?_a_1<<Just vector 3 of int>> in case ?v_4<<Just vector 3 of int>> of\n"
            "?V3_1int ?_a_5<<Just int>> ?_a_6<<Just int>> ?_a_7<<Just int>><<Just vector 3 of int>> -> glet ?v_8 = "
            "3<<Just int>>;?v_9 = 1<<Just int>>;?v_10 = ?_a_2<<Just int>>;?v_11 = ?_a_3<<Just int>>;?v_12 = "
            "?_a_1<<Just vector 3 of int>>;?v_13 = (?v_10<<Just int>> >= ?v_9<<Just int>>)<<Just bool>>;?v_14 = "
            "?_a_2<<Just int>>;?v_15 = (?v_14<<Just int>> <= ?v_8<<Just int>>)<<Just bool>>;?v_16 = (?v_13<<Just "
            "bool>> && ?v_15<<Just bool>>)<<Just bool>> in if ?v_16<<Just bool>> then glet ?v_17 = ?_a_2<<Just "
            "int>>;?v_18 = (mkVector3_1int ?v_17<<Just int>>)<<Just vector 3 of int>> in ?v_18<<Just vector 3 of "
            "int>><<Just vector 3 of int>> else ?v_12<<Just vector 3 of int>><<Just vector 3 of int>><<Just vector 3 "
            "of int>>\n"
            "<<Just vector 3 of int>><<Just vector 3 of int>>\n"},
           {{"update", fn({V24, intTy(), vec(4, intTy()), V24})},
            "update3vector2_4_1intintvector4_1int :: (vector (2,4) of int 32->(int 32->(vector 4 of int 32->vector "
            "(2,4) of int 32)))\n"
            "update3vector2_4_1intintvector4_1int ?_a_1<<Just vector (2,4) of int>> ?_a_2<<Just int>> ?_a_3<<Just "
            "vector 4 of int>> = glet ?v_4 = ?_a_1<<Just vector (2,4) of int>> in case ?v_4<<Just vector (2,4) of "
            "int>> of\n"
            "?V2_4_1int ?_a_5<<Just int>> ?_a_6<<Just int>><<Just vector (2,4) of int>> -> glet ?v_7 = 2<<Just "
            "int>>;?v_8 = 1<<Just int>>;?v_9 = ?_a_2<<Just int>>;?v_10 = ?_a_3<<Just vector 4 of int>>;?v_11 = "
            "?_a_1<<Just vector (2,4) of int>>;?v_12 = (?v_9<<Just int>> >= ?v_8<<Just int>>)<<Just bool>>;?v_13 = "
            "?_a_2<<Just int>>;?v_14 = (?v_13<<Just int>> <= ?v_7<<Just int>>)<<Just bool>>;?v_15 = (?v_12<<Just "
            "bool>> && ?v_14<<Just bool>>)<<Just bool>> in if ?v_15<<Just bool>> then glet ?v_16 = ?_a_2<<Just "
            "int>>;?v_17 = (mkVector2_4_1int ?v_16<<Just int>>)<<Just vector (2,4) of int>> in ?v_17<<Just vector "
            "(2,4) of int>><<Just vector (2,4) of int>> else ?v_11<<Just vector (2,4) of int>><<Just vector (2,4) of "
            "int>><<Just vector (2,4) of int>>\n"
            "<<Just vector (2,4) of int>><<Just vector (2,4) of int>>\n"},
           {{"unsafeUpdate", fn({V3, intTy(), intTy(), V3})},
            "unsafeUpdate3vector3_1intintint :: (vector 3 of int 32->(int 32->(int 32->vector 3 of int 32)))\n"
            "unsafeUpdate3vector3_1intintint ?_a_1<<Just vector 3 of int>> ?_a_2<<Just int>> ?_a_3<<Just int>> = glet "
            "?v_4 = ?_a_1<<Just vector 3 of int>> in case ?v_4<<Just vector 3 of int>> of\n"
            "?V3_1int ?_a_5<<Just int>> ?_a_6<<Just int>> ?_a_7<<Just int>><<Just vector 3 of int>> -> glet ?v_8 = "
            "3<<Just int>>;?v_9 = 1<<Just int>>;?v_10 = ?_a_2<<Just int>>;?v_11 = ?_a_3<<Just int>>;?v_12 = "
            "?_a_1<<Just vector 3 of int>>;?v_13 = (?v_10<<Just int>> >= ?v_9<<Just int>>)<<Just bool>>;?v_14 = "
            "?_a_2<<Just int>>;?v_15 = (?v_14<<Just int>> <= ?v_8<<Just int>>)<<Just bool>>;?v_16 = (?v_13<<Just "
            "bool>> && ?v_15<<Just bool>>)<<Just bool>> in if ?v_16<<Just bool>> then glet ?v_17 = ?_a_2<<Just "
            "int>>;?v_18 = ?_a_1<<Just vector 3 of int>> in ?v_18<<Just vector 3 of int>><<Just vector 3 of int>> else "
            "?v_12<<Just vector 3 of int>><<Just vector 3 of int>><<Just vector 3 of int>>\n"
            "<<Just vector 3 of int>><<Just vector 3 of int>>\n"},
           {{"unsafeUpdate", fn({vec(0, intTy()), intTy(), intTy(), vec(0, intTy())})},
            "unsafeUpdate3vector0_1intintint :: (vector 0 of int 32->(int 32->(int 32->vector 0 of int 32)))\n"
            "unsafeUpdate3vector0_1intintint ?_a_1<<Just vector 0 of int>> ?_a_2<<Just int>> ?_a_3<<Just int>> = glet "
            "?v_4 = ?_a_1<<Just vector 0 of int>> in case ?v_4<<Just vector 0 of int>> of\n"
            "?V0_1int -> glet ?v_5 = 0<<Just int>>;?v_6 = 1<<Just int>>;?v_7 = ?_a_2<<Just int>>;?v_8 = ?_a_3<<Just "
            "int>>;?v_9 = ?_a_1<<Just vector 0 of int>>;?v_10 = (?v_7<<Just int>> >= ?v_6<<Just int>>)<<Just "
            "bool>>;?v_11 = ?_a_2<<Just int>>;?v_12 = (?v_11<<Just int>> <= ?v_5<<Just int>>)<<Just bool>>;?v_13 = "
            "(?v_10<<Just bool>> && ?v_12<<Just bool>>)<<Just bool>> in if ?v_13<<Just bool>> then glet ?v_14 = "
            "?_a_2<<Just int>>;?v_15 = ?_a_1<<Just vector 0 of int>> in ?v_15<<Just vector 0 of int>><<Just vector 0 "
            "of int>> else ?v_9<<Just vector 0 of int>><<Just vector 0 of int>><<Just vector 0 of int>>\n"
            "<<Just vector 0 of int>><<Just vector 0 of int>>\n"},
       })
    EXPECT_EQ(generated(c.use.first, c.use.second), c.shown) << c.use.first << " :: " << tyText(c.use.second);
}

// Each case is an instance type that the generator cannot serve, and the text it stops with. The
// order in which a generator makes its checks is part of what is tested: where a type is wrong in
// two ways, the message tells which check came first.
TEST(SequenceBuiltins, Stops) {
  struct Stop {
    BuiltinUse use;
    std::string message;
  };
  // Messages are compared letter by letter, so this prefix has to repeat the generator's wording
  // exactly. The name, a closing quote and the printed type are added in each case.
  const std::string noForm = "Don't know hwo to create a builtin fct '";
  // "@" is reported as nth, because the name is changed before a form is looked for. update and
  // unsafeUpdate have a vector form but none for lists, so [int] ends in the same message as an
  // unsuitable type. For nth a size 0 stops generation at an inner level too, as in vector (2,0),
  // whereas mkVector and unsafeUpdate accept vector 0 of int. mkVector at int -> int fails
  // earlier, when its scheme int -> vector t5 of t0 is unified with the instance.
  for (const Stop& c : std::vector<Stop>{
           {{"lengthAcc", fn({intTy(), intTy(), intTy()})}, noForm + "lengthAcc' for type int,int ->int"},
           {{"length", arrow(intTy(), intTy())}, noForm + "length' for type int ->int"},
           // length is t0 -> int: a string matches neither form
           {{"length", arrow(stringTy(), intTy())}, noForm + "length' for type string ->int"},
           {{"@", fn({intTy(), intTy(), intTy()})}, noForm + "nth' for type int,int ->int"},
           {{"update", fn({L, intTy(), intTy(), L})}, noForm + "update' for type [int],int,int ->[int]"},
           {{"unsafeUpdate", fn({L, intTy(), intTy(), L})}, noForm + "unsafeUpdate' for type [int],int,int ->[int]"},
           // vector nth: the result type first, then a missing size, then a level of size 0
           {{"nth", fn({V3, intTy(), boolTy()})},
            "mkBuiltin: nth: result type of '@' is not the element type of the vector: bool vs int"},
           {{"nth", fn({VD, intTy(), boolTy()})},
            "mkBuiltin: nth: result type of '@' is not the element type of the vector: bool vs int"},
           {{"nth", fn({VD, intTy(), intTy()})},
            "PANIC: mkBuiltinFct: length: unknown size for vector of type (?vector3_1int {size 3} int)"},
           {{"@", fn({vec(0, intTy()), intTy(), intTy()})},
            "PANIC: mkBuiltinFct: vectors of length 0 are not supported; type: vector 0 of int"},
           {{"nth", fn({vec(2, vec(0, intTy())), intTy(), vec(0, intTy())})},
            "PANIC: mkBuiltinFct: vectors of length 0 are not supported; type: vector (2,0) of int"},
           {{"mkVector", arrow(intTy(), intTy())},
            "tc (roundabout  mismatching constructor names or arg-list lengths): can't unify: vector t5 of t0 with "
            "int"},
           // a vector of a user data type has no canonical elements
           {{"mkVector", arrow(intTy(), vec(2, data("Color", {intTy()})))},
            "PANIC: canon_elem: no canonical elem defined for type (Color int)"},
           {{"mkVector", arrow(intTy(), vec(2, data("Color")))},
            "PANIC: canon_elem applied to type 'Color' which has no element types"},
       })
    EXPECT_EQ(fatalText([&] { generate(c.use.first, c.use.second); }), c.message) << c.use.first;
}

TEST(SequenceBuiltins, Traces) {
  // The list forms and lengthAcc's vector form trace the polymorphic type,
  // the vector forms of length and lengthAcc their instantiated type; a
  // vector without sizes is reported by its shape.
  const TypeP updateTy = fn({VD, intTy(), intTy(), VD});
  // The eight generations below leave 16 lines, in the order of the calls. Where a form traces its
  // polymorphic type, that line comes directly before the unification; the line with the
  // instantiated type can only follow it, since the element type is known from then on.
  EXPECT_EQ(
      traceOf([&] {
        // Two lines: the polymorphic type int,t0 ->int, then its unification with the instance.
        generate("lengthAcc", fn({intTy(), L, intTy()}));
        // Three lines, the last with the element type, which for vector (2,3) is the inner vector
        // 3 of int and not int.
        generate("lengthAcc", fn({intTy(), V23, intTy()}));
        generate("length", fn({L, intTy()}));
        // The unknown size is reported but does not stop the generation: the line with the
        // instantiated type still follows. nth at the same vector type does stop, with a PANIC of
        // the same wording.
        generate("length", fn({VD, intTy()}));
        generate("nth", fn({L, intTy(), intTy()}));
        // The vector form of nth leaves just the unification line, without the line on the
        // polymorphic type that the list form writes before it.
        generate("nth", fn({V3, intTy(), intTy()}));
        // The scheme has a variable for the size as well as for the element: t5 is matched with 3
        // and t0 with int.
        generate("mkVector", fn({intTy(), V3}));
        // a scheme of its own is the polymorphic type, even of a builtin the environment has
        Builtins::mkBuiltinFct(Builtins::compilerBuiltinTable(), "unsafeUpdate", TypeScheme{{}, updateTy}, updateTy);
      }),
      "..%+ lengthAcc: trying to unify with poly type int,t0 ->int\n"
      "..%+ unify_light: trying to unify 'int,t0 ->int' with 'int,[int] ->int'\n"
      "..%+ lengthAcc: trying to unify with poly type int,t0 ->int\n"
      "..%+ unify_light: trying to unify 'int,t0 ->int' with 'int,vector (2,3) of int ->int'\n"
      "..%% lengthAcc instantiated to int,vector (2,3) of int ->int; elem_ty: vector 3 of int; idx_ty: int\n"
      "..%+ length: trying to unify with poly type t0 ->int\n"
      "..%+ unify_light: trying to unify 't0 ->int' with '[int] ->int'\n"
      "..%+ unify_light: trying to unify 't0 ->int' with '(?vector3_1int {size 3} int) ->int'\n"
      "-- sort-of-PANIC: mkBuiltinFct: length: unknown size for vector of type (?vector3_1int {size 3} int)\n"
      "..%% length instantiated to (?vector3_1int {size 3} int) ->int; elem_ty: int; idx_ty: int\n"
      "..%+ nth: trying to unify with poly type t0,int ->t1\n"
      "..%+ unify_light: trying to unify 't0,int ->t1' with '[int],int ->int'\n"
      "..%+ unify_light: trying to unify 't0,int ->t1' with 'vector 3 of int,int ->int'\n"
      "..%+ unify_light: trying to unify 'int ->vector t5 of t0' with 'int ->vector 3 of int'\n"
      "..%+ unify_light: trying to unify '(?vector3_1int {size 3} int),int,int ->(?vector3_1int {size 3} int)' "
      "with '(?vector3_1int {size 3} int),int,int ->(?vector3_1int {size 3} int)'\n"
      "-- sort-of-PANIC: mkBuiltinFct: length: unknown size for vector of type (?vector3_1int {size 3} int)\n");
  // Outside traceOf the same kinds of call must be silent. That includes the report of the unknown
  // size for VD, which therefore belongs to the trace and is not an error message that a user
  // would see in a normal run.
  testing::internal::CaptureStderr();
  generate("length", fn({VD, intTy()}));
  generate("nth", fn({L, intTy(), intTy()}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The whole type then serves as the type of the single element, so the name of the constructor
// contains the name of the vector type itself.
TEST(SequenceBuiltins, AVectorWithoutSizesHasOneElement) {
  // update's own scheme naming a generated vector type: the constructor
  // and the mkVector called are named from the type itself.
  const TypeP t = fn({VD, intTy(), intTy(), VD});
  orvo::resetFreshNameCountersForTests();
  // The scheme binds no type variables and its type equals the instance, so unification has
  // nothing to fill in and the vector type reaches the generator as it stands.
  UsedNames used = usedNames(Builtins::mkBuiltinFct(Builtins::compilerBuiltinTable(), "update", TypeScheme{{}, t}, t));
  // The name reads as size 1, then the one element type vector3_1int, written without its leading
  // question mark. A vector 3 of int with known sizes would give ?V3_1int.
  EXPECT_EQ(used.constructors, std::set<std::string>{"?V1_1vector3_1int"});
  // The three operators come from the range test on the index, and mkVector from the branch taken
  // when it holds. Its name has to carry the same size and element type as the constructor. As a
  // set, this does not check how often a name is applied.
  EXPECT_EQ(used.applied, (std::set<std::string>{">=", "<=", "&&", "mkVector1_1vector3_1int"}));
}

// Function names depend on the builtin and its type alone, so a caller generated on its own can
// refer to a helper generated elsewhere. Variable names are drawn afresh, so two generated bodies
// do not share them.
TEST(SequenceBuiltins, NamesOfFunctionsAndVariables) {
  // the same function names at the same type, never the same variables
  const TypeP t = fn({V3, intTy(), intTy(), V3});
  // Plain generate does not restart the counters, so the second call goes on numbering where the
  // first one ended.
  AbsSyn::Decls first = generate("update", t), second = generate("update", t);
  // Entry 0 is the signature and entry 1 the function definition, which is why the name is read
  // from entry 1.
  EXPECT_EQ(std::get<AbsSyn::FunD>(first[1]->v).name, std::get<AbsSyn::FunD>(second[1]->v).name);
  // The texts differ in their variable numbers; two calls of generated would give equal texts, as
  // the comparison of "@" with nth below relies on.
  EXPECT_NE(declsText(first), declsText(second));
  // "@" is generated as nth
  for (const TypeP& at : {fn({L, intTy(), intTy()}), fn({V23, intTy(), V3})})
    EXPECT_EQ(generated("@", at), generated("nth", at)) << tyText(at);
  // length of a list tail-calls the function lengthAcc defines for it
  const TypeP LL = list(L);
  // The element type is itself a list, which checks that nested types are mangled the same way on
  // the defining and on the calling side.
  const AbsSyn::Decls walk = generate("lengthAcc", fn({intTy(), LL, intTy()}));
  // The set has a single name, so the generated length applies nothing but that helper; the adding
  // is left to the helper's own body.
  EXPECT_EQ(usedNames(generate("length", arrow(LL, intTy()))).applied,
            std::set<std::string>{std::get<AbsSyn::FunD>(walk[1]->v).name});
  // The parts are lengthAcc, 2 arguments, int, and list1list1int for a list of lists of int.
  EXPECT_EQ(std::get<AbsSyn::FunD>(walk[1]->v).name, "lengthAcc2intlist1list1int");
  // an unsafeUpdate uses 15 names and one per element
  orvo::resetFreshNameCountersForTests();
  // The restart makes the next number a count of the names drawn since. Without it the result
  // would depend on what was generated earlier in the same run.
  declsText(generate("unsafeUpdate", fn({V3, intTy(), intTy(), V3})));
  // Three elements make 15 + 3 = 18 names, so the next one is 19. The prefix does not matter,
  // because arguments, locals and this x share one count: in the expected texts ?_a_7 is followed
  // by ?v_8. At size 0 the last local is ?v_15, which agrees with the 15 fixed names.
  EXPECT_EQ(orvo::mkGenName("x"), "?x_19");
}

}  // namespace

}  // namespace seq_builtins_test
