// The trees of the vector combinators and their workers, exactly as the
// analysis program reads them, the names they define and call at other
// types, and their stops.
#include "printer/builtin_fct_names.h"
#include "printer/fun_types.h"
#include "vector_fixture.h"

namespace vector_builtins_test {

using namespace vectorterms;

namespace {

// V3 and VB3 differ in element type alone, so a generated name shows which of the two a callee was
// made for. V4 and V0 change the size alone.
const TypeP V3 = vec(3, intTy()), VB3 = vec(3, boolTy()), V4 = vec(4, intTy()), V0 = vec(0, intTy());
// In names, a vector of vectors lists its sizes from the outside in: V23 is vector2_3_1int, and
// V24 is vector2_4_1int. A list element keeps its own name, so VL is vector3_1list1int.
const TypeP V23 = vec(2, V3), V24 = vec(2, V4), L = list(intTy()), VL = vec(3, L);
// i2b changes the element type, so mapping with it needs a source and a result vector of different
// types. ii keeps the type, and plus serves as the folding function.
const TypeP i2b = arrow(intTy(), boolTy()), ii = arrow(intTy(), intTy()), plus = fn({intTy(), intTy(), intTy()});
// The function of vecmake and vecmaken: it takes the index and then a seed. With a bool seed the
// two arguments cannot be mistaken for each other in the trees.
const TypeP make = fn({intTy(), boolTy(), intTy()});
// A vector whose size is still a type variable.
TypeP openVec(const TypeP& element) { return mkTcon(TagKind::Tvector, {fresh(9), element}); }

// One row of the tables below. What expected holds depends on the table: the whole printed tree,
// the line made by definedAndCalled, or the text of a fatal stop.
struct Case {
  std::string builtin;
  TypeP instance;
  std::string expected;
};

// The defined name, then the generated functions its code calls.
std::string definedAndCalled(const AbsSyn::Decls& ds) {
  // A generated builtin starts with its type signature, and the function itself follows at index
  // 1. If the first declaration were of another kind, std::get would throw and the case would
  // fail.
  std::string out = std::get<AbsSyn::FunTypeD>(ds.at(0)->v).name + " =";
  // The callees come in the order in which the tree holds them. A worker that calls itself
  // therefore has its own name on the right as well, as vecmapn has after nth and unsafeUpdate.
  for (const std::string& f : calledFunctions(ds)) out += " " + f;
  return out;
}

// Generated with the scheme of the context type, fresh names counted from 1.
AbsSyn::Decls withContext(const std::string& builtin, const TypeP& context, const TypeP& instance) {
  // Without the reset, the numbers in fresh names would depend on what had been generated before,
  // and with them the type variables quoted in the texts compared below.
  orvo::resetFreshNameCountersForTests();
  // The scheme lists no quantified variables, and its type is the caller's context. This goes
  // straight to mkBuiltinFct, so a context can be tried that differs from the builtin's usual
  // polymorphic type.
  return Builtins::mkBuiltinFct(Builtins::compilerBuiltinTable(), builtin, TypeScheme{{}, context}, instance);
}

// The four workers whose names end in n share one loop: argument 1 is an index n, an n below 1
// returns the accumulator, and otherwise element n is handled and the worker calls itself in tail
// position with n - 1. From n = 3, vecmapn writes elements 3, 2 and 1 and returns at 0. vecfoldrn
// passes the element before the accumulator, so (4, 5, 6) with seed z gives f 4 (f 5 (f 6 z)).
// vecmap and vecfoldr take the first n from length, vecmake and vecdef from their caller.
TEST(VectorBuiltins, TreesOfTheFirstInstances) {
  // The strings fix the order and numbering of the bindings as well as the result. Parameters take
  // the first fresh numbers and the let variables go on from there: ?_a_1 to ?_a_4, then ?v_5 in
  // vecmapn. Asking for a fresh name at another moment, or sharing a binding, changes the text
  // even if the value stays the same. The trees are not uniform here: vecfoldrn subtracts the 1
  // bound in ?v_9, while vecmapn binds a 1 of its own for the subtraction, and vecdefn reuses ?v_6
  // in its else branch where vecmapn reads ?_a_3 again.
  for (const Case& c : std::vector<Case>{
      {"vecmapn", fn({intTy(), V3, VB3, i2b, VB3}),
           "vecmapn4intvector3_1intvector3_1boolLPintTOboolRP :: (int 32->(vector 3 of int 32->(vector 3 of "
           "bool->((int 32->bool)->vector 3 of bool))))\n"
           "vecmapn4intvector3_1intvector3_1boolLPintTOboolRP ?_a_1<<Just int>> ?_a_2<<Just vector 3 of "
           "int>> ?_a_3<<Just vector 3 of bool>> ?_a_4<<Just int->bool>> = glet ?v_5 = 1<<Just int>>;?v_6 = "
           "?_a_1<<Just int>>;?v_7 = ?_a_3<<Just vector 3 of bool>>;?v_8 = (?v_6<<Just int>> < ?v_5<<Just "
           "int>>)<<Just bool>> in if ?v_8<<Just bool>> then ?v_7<<Just vector 3 of bool>> else glet ?v_9 = "
           "?_a_1<<Just int>>;?v_10 = ?_a_2<<Just vector 3 of int>>;?v_11 = (nth2vector3_1intint "
           "?v_10<<Just vector 3 of int>> ?v_9<<Just int>>)<<Just int>>;?v_12 = ?_a_4<<Just int->bool>>;"
           "?v_13 = (?v_12 ?v_11<<Just int>>)<<Just bool>>;?v_14 = ?_a_3<<Just vector 3 of bool>>;?v_15 = "
           "?_a_1<<Just int>>;?v_16 = 1<<Just int>>;?v_17 = (unsafeUpdate3vector3_1boolintbool ?v_14<<Just "
           "vector 3 of bool>> ?v_15<<Just int>> ?v_13<<Just bool>>)<<Just vector 3 of bool>>;?v_18 = "
           "?_a_2<<Just vector 3 of int>>;?v_19 = ?_a_4<<Just int->bool>>;?v_20 = ?_a_1<<Just int>>;?v_21 = "
           "1<<Just int>>;?v_22 = (?v_20<<Just int>> - ?v_21<<Just int>>)<<Just int>> in (@TC@ "
           "vecmapn4intvector3_1intvector3_1boolLPintTOboolRP 1 1 ?v_22<<Just int>> ?v_18<<Just vector 3 of "
           "int>> ?v_17<<Just vector 3 of bool>> ?v_19<<Just int->bool>>)<<Just vector 3 of bool>><<Just "
           "vector 3 of bool>><<Just vector 3 of bool>><<Just vector 3 of bool>>\n"},
      {"vecmap", fn({V3, i2b, VB3}),
           "vecmap2vector3_1intLPintTOboolRP :: (vector 3 of int 32->((int 32->bool)->vector 3 of bool))\n"
           "vecmap2vector3_1intLPintTOboolRP ?_a_1<<Just vector 3 of int>> ?_a_2<<Just int->bool>> = glet "
           "?v_3 = ?_a_1<<Just vector 3 of int>>;?v_4 = ?_a_2<<Just int->bool>>;?v_5 = (length1vector3_1int "
           "?v_3<<Just vector 3 of int>>)<<Just int>>;?v_6 = ?v_5<<Just int>>;?v_7 = (mkVector3_1bool "
           "?v_5<<Just int>>)<<Just vector 3 of bool>>;?v_8 = ?_a_1<<Just vector 3 of int>> in (@TC@ "
           "vecmapn4intvector3_1intvector3_1boolLPintTOboolRP 1 1 ?v_6<<Just int>> ?v_8<<Just vector 3 of "
           "int>> ?v_7<<Just vector 3 of bool>> ?v_4<<Just int->bool>>)<<Just vector 3 of bool>><<Just "
           "vector 3 of bool>>\n"},
      {"vecmaken", fn({intTy(), V3, make, boolTy(), V3}),
           "vecmaken4intvector3_1intLPintTOLPboolTOintRPRPbool :: (int 32->(vector 3 of int 32->((int "
           "32->(bool->int 32))->(bool->vector 3 of int 32))))\n"
           "vecmaken4intvector3_1intLPintTOLPboolTOintRPRPbool ?_a_1<<Just int>> ?_a_2<<Just vector 3 of "
           "int>> ?_a_3<<Just int->bool->int>> ?_a_4<<Just bool>> = glet ?v_5 = 1<<Just int>>;?v_6 = "
           "?_a_1<<Just int>>;?v_7 = ?_a_2<<Just vector 3 of int>>;?v_8 = (?v_6<<Just int>> < ?v_5<<Just "
           "int>>)<<Just bool>> in if ?v_8<<Just bool>> then ?v_7<<Just vector 3 of int>> else glet ?v_9 = "
           "?_a_1<<Just int>>;?v_10 = ?_a_4<<Just bool>>;?v_11 = ?_a_3<<Just int->bool->int>>;?v_12 = "
           "(?v_11 ?v_9<<Just int>> ?v_10<<Just bool>>)<<Just int>>;?v_13 = ?_a_2<<Just vector 3 of int>>;"
           "?v_14 = ?_a_1<<Just int>>;?v_15 = (unsafeUpdate3vector3_1intintint ?v_13<<Just vector 3 of "
           "int>> ?v_14<<Just int>> ?v_12<<Just int>>)<<Just vector 3 of int>>;?v_16 = ?_a_3<<Just "
           "int->bool->int>>;?v_17 = ?_a_4<<Just bool>>;?v_18 = ?_a_1<<Just int>>;?v_19 = 1<<Just int>>;"
           "?v_20 = (?v_18<<Just int>> - ?v_19<<Just int>>)<<Just int>> in (@TC@ "
           "vecmaken4intvector3_1intLPintTOLPboolTOintRPRPbool 1 1 ?v_20<<Just int>> ?v_15<<Just vector 3 "
           "of int>> ?v_16<<Just int->bool->int>> ?v_17<<Just bool>>)<<Just vector 3 of int>><<Just vector "
           "3 of int>><<Just vector 3 of int>><<Just vector 3 of int>>\n"},
      {"vecmake", fn({intTy(), make, boolTy(), V3}),
           "vecmake4intLPintTOLPboolTOintRPRPboolvector3_1int :: (int 32->((int 32->(bool->int "
           "32))->(bool->vector 3 of int 32)))\n"
           "vecmake4intLPintTOLPboolTOintRPRPboolvector3_1int ?_a_1<<Just int>> ?_a_2<<Just "
           "int->bool->int>> ?_a_3<<Just bool>> = glet ?v_4 = ?_a_2<<Just int->bool->int>>;?v_5 = "
           "?_a_1<<Just int>>;?v_6 = (mkVector3_1int ?v_5<<Just int>>)<<Just vector 3 of int>>;?v_7 = "
           "?_a_1<<Just int>>;?v_8 = ?_a_3<<Just bool>> in (@TC@ "
           "vecmaken4intvector3_1intLPintTOLPboolTOintRPRPbool 1 1 ?v_7<<Just int>> ?v_6<<Just vector 3 of "
           "int>> ?v_4<<Just int->bool->int>> ?v_8<<Just bool>>)<<Just vector 3 of int>><<Just vector 3 of "
           "int>>\n"},
      {"vecfoldrn", fn({intTy(), V3, intTy(), plus, intTy()}),
           "vecfoldrn4intvector3_1intintLPintTOLPintTOintRPRP :: (int 32->(vector 3 of int 32->(int "
           "32->((int 32->(int 32->int 32))->int 32))))\n"
           "vecfoldrn4intvector3_1intintLPintTOLPintTOintRPRP ?_a_1<<Just int>> ?_a_2<<Just vector 3 of "
           "int>> ?_a_3<<Just int>> ?_a_4<<Just int->int->int>> = glet ?v_5 = 1<<Just int>>;?v_6 = "
           "?_a_1<<Just int>>;?v_7 = ?_a_3<<Just int>>;?v_8 = (?v_6<<Just int>> < ?v_5<<Just int>>)<<Just "
           "bool>> in if ?v_8<<Just bool>> then ?v_7<<Just int>> else glet ?v_9 = 1<<Just int>>;?v_10 = "
           "?_a_1<<Just int>>;?v_11 = ?_a_2<<Just vector 3 of int>>;?v_12 = (nth2vector3_1intint "
           "?v_11<<Just vector 3 of int>> ?v_10<<Just int>>)<<Just int>>;?v_13 = ?_a_3<<Just int>>;?v_14 = "
           "?_a_4<<Just int->int->int>>;?v_15 = (?v_14 ?v_12<<Just int>> ?v_13<<Just int>>)<<Just int>>;"
           "?v_16 = ?_a_4<<Just int->int->int>>;?v_17 = ?_a_2<<Just vector 3 of int>>;?v_18 = ?_a_1<<Just "
           "int>>;?v_19 = (?v_18<<Just int>> - ?v_9<<Just int>>)<<Just int>> in (@TC@ "
           "vecfoldrn4intvector3_1intintLPintTOLPintTOintRPRP 1 1 ?v_19<<Just int>> ?v_17<<Just vector 3 of "
           "int>> ?v_15<<Just int>> ?v_16<<Just int->int->int>>)<<Just int>><<Just int>><<Just int>><<Just "
           "int>>\n"},
      {"vecfoldr", fn({V3, intTy(), plus, intTy()}),
           "vecfoldr3vector3_1intintLPintTOLPintTOintRPRP :: (vector 3 of int 32->(int 32->((int 32->(int "
           "32->int 32))->int 32)))\n"
           "vecfoldr3vector3_1intintLPintTOLPintTOintRPRP ?_a_1<<Just vector 3 of int>> ?_a_2<<Just int>> "
           "?_a_3<<Just int->int->int>> = glet ?v_4 = ?_a_1<<Just vector 3 of int>>;?v_5 = "
           "(length1vector3_1int ?v_4<<Just vector 3 of int>>)<<Just (int {size 3})>>;?v_6 = ?_a_3<<Just "
           "int->int->int>>;?v_7 = ?_a_2<<Just int>>;?v_8 = ?_a_1<<Just vector 3 of int>> in (@TC@ "
           "vecfoldrn4intvector3_1intintLPintTOLPintTOintRPRP 1 1 ?v_5<<Just (int {size 3})>> ?v_8<<Just "
           "vector 3 of int>> ?v_7<<Just int>> ?v_6<<Just int->int->int>>)<<Just int>><<Just int>>\n"},
      {"vecdefn", fn({intTy(), V3, ii, V3}),
           "vecdefn3intvector3_1intLPintTOintRP :: (int 32->(vector 3 of int 32->((int 32->int 32)->vector "
           "3 of int 32)))\n"
           "vecdefn3intvector3_1intLPintTOintRP ?_a_1<<Just int>> ?_a_2<<Just vector 3 of int>> ?_a_3<<Just "
           "int->int>> = glet ?v_4 = 1<<Just int>>;?v_5 = ?_a_1<<Just int>>;?v_6 = ?_a_2<<Just vector 3 of "
           "int>>;?v_7 = (?v_5<<Just int>> < ?v_4<<Just int>>)<<Just bool>> in if ?v_7<<Just bool>> then "
           "?v_6<<Just vector 3 of int>> else glet ?v_8 = ?_a_1<<Just int>>;?v_9 = ?_a_3<<Just int->int>>;"
           "?v_10 = (?v_9 ?v_8<<Just int>>)<<Just int>>;?v_11 = ?_a_1<<Just int>>;?v_12 = 1<<Just int>>;"
           "?v_13 = (unsafeUpdate3vector3_1intintint ?v_6<<Just vector 3 of int>> ?v_11<<Just int>> "
           "?v_10<<Just int>>)<<Just vector 3 of int>>;?v_14 = ?_a_3<<Just int->int>>;?v_15 = ?_a_1<<Just "
           "int>>;?v_16 = 1<<Just int>>;?v_17 = (?v_15<<Just int>> - ?v_16<<Just int>>)<<Just int>> in "
           "(@TC@ vecdefn3intvector3_1intLPintTOintRP 1 1 ?v_17<<Just int>> ?v_13<<Just vector 3 of int>> "
           "?v_14<<Just int->int>>)<<Just vector 3 of int>><<Just vector 3 of int>><<Just vector 3 of "
           "int>><<Just vector 3 of int>>\n"},
      {"vecdef_HACK", fn({intTy(), ii, V3}),
           "vecdef3intLPintTOintRPvector3_1int :: (int 32->((int 32->int 32)->vector 3 of int 32))\n"
           "vecdef3intLPintTOintRPvector3_1int ?_a_1<<Just int>> ?_a_2<<Just int->int>> = glet ?v_3 = "
           "?_a_1<<Just int>>;?v_4 = (mkVector3_1int ?v_3<<Just int>>)<<Just vector 3 of int>> in "
           "?v_4<<Just vector 3 of int>><<Just vector 3 of int>>\n"},
      {"vecdef", fn({intTy(), ii, V3}),
           "vecdef3intLPintTOintRPvector3_1int :: (int 32->((int 32->int 32)->vector 3 of int 32))\n"
           "vecdef3intLPintTOintRPvector3_1int ?_a_1<<Just int>> ?_a_2<<Just int->int>> = glet ?v_3 = "
           "?_a_1<<Just int>>;?v_4 = (mkVector3_1int ?v_3<<Just int>>)<<Just vector 3 of int>>;?v_5 = "
           "?_a_1<<Just int>>;?v_6 = ?_a_2<<Just int->int>> in (@TC@ vecdefn3intvector3_1intLPintTOintRP 1 "
           "1 ?v_5<<Just int>> ?v_4<<Just vector 3 of int>> ?v_6<<Just int->int>>)<<Just vector 3 of "
           "int>><<Just vector 3 of int>>\n"},
       })
    EXPECT_EQ(generated(c.builtin, c.instance), c.expected) << c.builtin;
}

// A name is the builtin's base, the number of types that follow, and those types, with a function
// written as LP, argument, TO, result, RP. The types are the arguments, so vecmap2 is followed by
// a vector and a function. vecmake and vecdef append the result type, which makes the counts 4 and
// 3 for three and two arguments.
TEST(VectorBuiltins, NamesOfTheFunctionsAndTheirCallees) {
  // These rows compare names instead of whole trees, because the names are what must agree between
  // separately generated functions. If a callee's name differed by one type from the name under
  // which that callee is defined, the call would find no function. vecdef_HACK defines the name
  // vecdef3..., the same as vecdef, but calls the vector's maker alone.
  for (const Case& c : std::vector<Case>{
           // size 0: the same shape, the names of size 0
           {"vecmapn", fn({intTy(), V0, vec(0, boolTy()), i2b, vec(0, boolTy())}),
            "vecmapn4intvector0_1intvector0_1boolLPintTOboolRP = nth2vector0_1intint "
            "unsafeUpdate3vector0_1boolintbool vecmapn4intvector0_1intvector0_1boolLPintTOboolRP"},
           {"vecmap", fn({V0, i2b, vec(0, boolTy())}),
            "vecmap2vector0_1intLPintTOboolRP = length1vector0_1int mkVector0_1bool "
            "vecmapn4intvector0_1intvector0_1boolLPintTOboolRP"},
           {"vecmaken", fn({intTy(), V0, make, boolTy(), V0}),
            "vecmaken4intvector0_1intLPintTOLPboolTOintRPRPbool = unsafeUpdate3vector0_1intintint "
            "vecmaken4intvector0_1intLPintTOLPboolTOintRPRPbool"},
           {"vecmake", fn({intTy(), make, boolTy(), V0}),
            "vecmake4intLPintTOLPboolTOintRPRPboolvector0_1int = mkVector0_1int "
            "vecmaken4intvector0_1intLPintTOLPboolTOintRPRPbool"},
           {"vecfoldrn", fn({intTy(), V0, intTy(), plus, intTy()}),
            "vecfoldrn4intvector0_1intintLPintTOLPintTOintRPRP = nth2vector0_1intint "
            "vecfoldrn4intvector0_1intintLPintTOLPintTOintRPRP"},
           // vecmake and vecdef name their result: sizes 4 and 3 get functions of their own
           {"vecmake", fn({intTy(), make, boolTy(), V4}),
            "vecmake4intLPintTOLPboolTOintRPRPboolvector4_1int = mkVector4_1int "
            "vecmaken4intvector4_1intLPintTOLPboolTOintRPRPbool"},
           {"vecdef", fn({intTy(), ii, V4}),
            "vecdef3intLPintTOintRPvector4_1int = mkVector4_1int vecdefn3intvector4_1intLPintTOintRP"},
           // vectors of vectors: the new vector's maker named after the innermost element
           {"vecmap", fn({V23, arrow(V3, V3), V23}),
            "vecmap2vector2_3_1intLPvector3_1intTOvector3_1intRP = length1vector2_3_1int mkVector2_3_1int "
            "vecmapn4intvector2_3_1intvector2_3_1intLPvector3_1intTOvector3_1intRP"},
           {"vecmake", fn({intTy(), fn({intTy(), L, V3}), L, V23}),
            "vecmake4intLPintTOLPlist1intTOvector3_1intRPRPlist1intvector2_3_1int = mkVector2_3_1int "
            "vecmaken4intvector2_3_1intLPintTOLPlist1intTOvector3_1intRPRPlist1int"},
           {"vecdefn", fn({intTy(), V23, arrow(intTy(), V3), V23}),
            "vecdefn3intvector2_3_1intLPintTOvector3_1intRP = unsafeUpdate3vector2_3_1intintvector3_1int "
            "vecdefn3intvector2_3_1intLPintTOvector3_1intRP"},
           {"vecdef_HACK", fn({intTy(), arrow(intTy(), V4), V24}),
            "vecdef3intLPintTOvector4_1intRPvector2_4_1int = mkVector2_4_1int"},
           {"vecdef", fn({intTy(), arrow(intTy(), V4), V24}),
            "vecdef3intLPintTOvector4_1intRPvector2_4_1int = mkVector2_4_1int "
            "vecdefn3intvector2_4_1intLPintTOvector4_1intRP"},
           // lists among the types: named as the list's generated type
           {"vecmapn", fn({intTy(), VL, V3, arrow(L, intTy()), V3}),
            "vecmapn4intvector3_1list1intvector3_1intLPlist1intTOintRP = nth2vector3_1list1intint "
            "unsafeUpdate3vector3_1intintint vecmapn4intvector3_1list1intvector3_1intLPlist1intTOintRP"},
           {"vecmap", fn({V3, arrow(intTy(), L), VL}),
            "vecmap2vector3_1intLPintTOlist1intRP = length1vector3_1int mkVector3_1list1int "
            "vecmapn4intvector3_1intvector3_1list1intLPintTOlist1intRP"},
           {"vecfoldr", fn({V3, L, fn({intTy(), L, L}), L}),
            "vecfoldr3vector3_1intlist1intLPintTOLPlist1intTOlist1intRPRP = length1vector3_1int "
            "vecfoldrn4intvector3_1intlist1intLPintTOLPlist1intTOlist1intRPRP"},
           // an element type other than the accumulator's
           {"vecfoldr", fn({V4, floatTy(), fn({intTy(), floatTy(), floatTy()}), floatTy()}),
            "vecfoldr3vector4_1intfloatLPintTOLPfloatTOfloatRPRP = length1vector4_1int "
            "vecfoldrn4intvector4_1intfloatLPintTOLPfloatTOfloatRPRP"},
       })
    EXPECT_EQ(definedAndCalled(generate(c.builtin, c.instance)), c.expected) << c.builtin;
  // vecmake's own name is the one its callers form from the instance
  const TypeP listSeeded = fn({intTy(), fn({intTy(), L, V3}), L, V23});
  // Index 1 is the function's own declaration, while the table above reads the name from the
  // signature at index 0. Here the name must equal what builtinFctName forms from the argument
  // types and the result V23, with a list as the seed and a nested vector as the result.
  EXPECT_EQ(std::get<AbsSyn::FunD>(generate("vecmake", listSeeded).at(1)->v).name,
            TrafosAux::builtinFctName("vecmake", TrafosAux::argTypes(listSeeded), V23, TrafosAux::NameMode::Stop));
}

// vecfoldr shows where such an index comes from: its tree annotates the result of length as (int
// {size 3}) and passes it to vecfoldrn as argument 1. If the worker kept that size, its signature
// and annotations would differ from those made at plain int, although both stand for one function.
TEST(VectorBuiltins, TheIndexIsPlainIntWhateverTheInstanceHolds) {
  // the dependency table asks for the workers at an int carrying the size
  EXPECT_EQ(generated("vecmapn", fn({sizedInt(3), V3, VB3, i2b, VB3})),
            generated("vecmapn", fn({intTy(), V3, VB3, i2b, VB3})));
  // The comparison covers the whole printed text, so the name, signature, annotations and fresh
  // numbers must all be the same for both instances.
  EXPECT_EQ(generated("vecfoldrn", fn({sizedInt(3), V3, intTy(), plus, intTy()})),
            generated("vecfoldrn", fn({intTy(), V3, intTy(), plus, intTy()})));
}

// Context and instance are the same concrete type in these cases, so unifying them binds no
// variable. The generators still write their code with t0 and t1, and nothing replaces these. How
// far a builtin gets then depends on where it first needs the closed type.
TEST(VectorBuiltins, AContextTypeOtherThanIntIsThePolymorphicType) {
  // without the variables of the builtin's own type, the instances of t0 and
  // t1 stay open: in the annotations, in a check, or in a callee's name
  const TypeP mapn = fn({intTy(), V3, VB3, i2b, VB3}), defn = fn({intTy(), V3, ii, V3}), def = fn({intTy(), ii, V3});
  // The text searched for ends in the equals sign, so it is the annotation of the last parameter.
  // With the usual context this parameter reads int->bool, as in the trees above.
  EXPECT_NE(declsText(withContext("vecmapn", mapn, mapn)).find(" ?_a_4<<Just t0->t1>> = "), std::string::npos);
  EXPECT_NE(declsText(withContext("vecdefn", defn, defn)).find(" ?_a_3<<Just int->t0>> = "), std::string::npos);
  // vecdef_HACK gets through with the open type because its tree takes no worker and leaves the
  // function argument out of the maker's name. vecdef, at the same context, goes on to name
  // vecdefn with int->t0 among the types and stops, as the table below shows.
  EXPECT_NE(declsText(withContext("vecdef_HACK", def, def)).find(" ?_a_2<<Just int->t0>> = "), std::string::npos);
  // Like Case, but with the context type given separately, since withContext needs both. The
  // message is the whole fatal text, including the line end that the inconsistent-types message
  // carries.
  struct Stop {
    std::string builtin;
    TypeP context, instance;
    std::string message;
  };
  // Both types are closed and correct instances of their builtins. The stops they lead to below
  // therefore come from the context, not from a wrong argument.
  const TypeP fold = fn({V3, intTy(), plus, intTy()}), maken = fn({intTy(), V3, make, boolTy(), V3});
  // In the last three rows bool unifies with bool, so the failure comes one step later, when the
  // generator asks for the first argument of a type that has none.
  for (const Stop& s : std::vector<Stop>{
           {"vecfoldr", fold, fold,
            "PANIC: mkBuiltinFct: vecfoldr: inconsistent types in making builtin code for '\"vecfoldr\"' :: "
            "vector 3 of int,int,int->int->int ->int\n"},
           {"vecmaken", maken, maken,
            "PANIC: mkBuiltinFct: vecmaken: inconsistent types in making builtin code for '\"vecmaken\"' :: "
            "int,vector 3 of int,int->bool->int,bool ->vector 3 of int\n"},
           {"vecdef", def, def,
            "PANIC: mkConName: found ty-var when building ConName with base 'vecdefn' and types int vector 3 of "
            "int int->t0"},
           // a context type that is no function type: no argument to read
           {"vecfoldr", boolTy(), boolTy(), "PANIC: mkBuiltinFct: vecfoldr: instance type bool has no argument 1"},
           {"vecdefn", boolTy(), boolTy(), "PANIC: mkBuiltinFct: vecdefn: instance type bool has no argument 1"},
           {"vecdef", boolTy(), boolTy(), "PANIC: mkBuiltinFct: vecdef: instance type bool has no argument 1"},
       })
    EXPECT_EQ(fatalText([&] { withContext(s.builtin, s.context, s.instance); }), s.message) << s.builtin;
}

// Unification runs first, so an instance that does not fit is reported before any name is formed.
// After that, the builtins differ in whether a name or the consistency check is the first to meet
// an open size, and the expected message shows which one it was.
TEST(VectorBuiltins, StopsInTheOrderOfTheSteps) {
  // Both vectors hold the same variable t9, so source and result agree on a size that is merely
  // unknown. The polymorphic types call their size t5, as the traces below show. The name messages
  // print t5, while the inconsistency messages print the instance as it was passed, with t9.
  const TypeP Vt = openVec(intTy()), VBt = openVec(boolTy());
  // Builds the expected text of the consistency check. The builtin's name occurs twice, the second
  // time inside two kinds of quotes, and the message ends with a line break.
  auto inconsistent = [](const std::string& b, const std::string& type) {
    return "PANIC: mkBuiltinFct: " + b + ": inconsistent types in making builtin code for '\"" + b + "\"' :: " +
           type + "\n";
  };
  // The base is the name being formed, which need not be the builtin asked for: vecdef_HACK stops
  // with the base vecdef. The types are separated by spaces here, not by commas.
  auto tyVar = [](const std::string& base, const std::string& types) {
    return "PANIC: mkConName: found ty-var when building ConName with base '" + base + "' and types " + types;
  };
  // The two spaces after roundabout belong to the checker's text and have to stay for the
  // comparison to hold.
  const std::string noUnify = "tc (roundabout  mismatching constructor names or arg-list lengths): can't unify: ";
  // In the rows that do not unify, a variable is bound by one argument and contradicted by a later
  // one. For vecfoldr, whose type is vector t5 of t0,t1,t0->t1->t1 ->t1, the vector of ints binds
  // t0 to int, and the function's bool argument then gives int with bool. The vector whose size is
  // int holds no variable, so it fails in tyname with a message of its own.
  for (const Case& c : std::vector<Case>{
           // a size still a type variable: the first name or check that meets it
           {"vecmapn", fn({intTy(), Vt, VBt, i2b, VBt}),
            tyVar("vecmapn", "int vector t5 of int vector t5 of bool int->bool")},
           {"vecmap", fn({Vt, i2b, VBt}), tyVar("vecmap", "vector t5 of int int->bool")},
           {"vecmaken", fn({intTy(), Vt, make, boolTy(), Vt}),
            inconsistent("vecmaken", "int,vector t9 of int,int->bool->int,bool ->vector t9 of int")},
           {"vecmake", fn({intTy(), make, boolTy(), Vt}),
            inconsistent("vecmake", "int,int->bool->int,bool ->vector t9 of int")},
           {"vecfoldrn", fn({intTy(), Vt, intTy(), plus, intTy()}),
            inconsistent("vecfoldrn", "int,vector t9 of int,int,int->int->int ->int")},
           {"vecfoldr", fn({Vt, intTy(), plus, intTy()}),
            inconsistent("vecfoldr", "vector t9 of int,int,int->int->int ->int")},
           {"vecdefn", fn({intTy(), Vt, ii, Vt}), tyVar("vecdefn", "int vector t5 of int int->int")},
           // vecdef's name holds its result, so it meets the size before the vector's maker
           {"vecdef", fn({intTy(), ii, Vt}), tyVar("vecdef", "int int->int vector t5 of int")},
           {"vecdef_HACK", fn({intTy(), ii, Vt}), tyVar("vecdef", "int int->int vector t5 of int")},
           {"vecdef_HACK", fn({intTy(), ii, mkTcon(TagKind::Tvector, {intTy(), intTy()})}),
            "PANIC: tyname: unknown size of vector of type (vector int int); elem_tys: (vector int int)"},
           // instances the polymorphic type does not take
           {"vecmaken", fn({intTy(), V3, plus, boolTy(), V3}), noUnify + "int with bool"},
           {"vecmake", fn({intTy(), plus, boolTy(), V3}), noUnify + "int with bool"},
           {"vecfoldrn", fn({intTy(), V3, intTy(), fn({boolTy(), intTy(), intTy()}), intTy()}),
            noUnify + "int with bool"},
           {"vecfoldr", fn({V3, intTy(), fn({boolTy(), intTy(), intTy()}), intTy()}), noUnify + "int with bool"},
       })
    EXPECT_EQ(fatalText([&] { generate(c.builtin, c.instance); }), c.expected) << c.builtin;
}

// The order of the trace lines shows the order of the steps, which the final text alone would not.
// Each trace starts with the unification, and what follows it depends on how far the generator
// gets.
TEST(VectorBuiltins, TracesWithTheDebugSwitchOn) {
  // a vecmap whose result is no vector makes its maker of size 1 and says so
  const TypeP toInt = fn({mkTcon(TagKind::Tvector, {fresh(5), fresh(0)}), arrow(fresh(0), fresh(1)), intTy()});
  EXPECT_EQ(traceOf([&] {
              const AbsSyn::Decls ds = withContext("vecmap", toInt, fn({V3, i2b, intTy()}));
              // Printing the names to stderr places them after the warnings in the same trace. The
              // maker comes out as mkVector1_1int, and the worker's name has int as its third
              // type, where a proper vecmap would have the result vector.
              std::cerr << definedAndCalled(ds) << "\n";
            }),
            "..%+ unify_light: trying to unify 'vector t5 of t0,t0->t1 ->int' with 'vector 3 of int,int->bool ->int'\n"
            "-- sort-of-PANIC: mkBuiltinFct: length: unknown size for vector of type int\n"
            "vecmap2vector3_1intLPintTOboolRP = length1vector3_1int mkVector1_1int "
            "vecmapn4intvector3_1intintLPintTOboolRP\n");
  // the generators write no line of their own
  EXPECT_EQ(traceOf([&] { generate("vecfoldr", fn({V3, intTy(), plus, intTy()})); }),
            "..%+ unify_light: trying to unify 'vector t5 of t0,t1,t0->t1->t1 ->t1' with "
            "'vector 3 of int,int,int->int->int ->int'\n");
  // a sizeless result stops at vecdef's own name, before its maker is sought
  const TypeP sizeless = fn({intTy(), ii, mkTcon(TagKind::Tvector, {intTy(), intTy()})});
  // Unification succeeds here, since t5 takes int as readily as it would a size. The name is
  // formed next and fails. The unknown-size line that the first trace shows for the maker is
  // absent, which is how the test sees that the maker was not reached. fatalText turns the stop
  // into a string, so the trace can still be compared.
  EXPECT_EQ(traceOf([&] { std::cerr << fatalText([&] { generate("vecdef_HACK", sizeless); }) << "\n"; }),
            "..%+ unify_light: trying to unify 'int,int->t0 ->vector t5 of t0' with 'int,int->int ->(vector int int)'\n"
            "PANIC: tyname: unknown size of vector of type (vector int int); elem_tys: (vector int int)\n");
}

}  // namespace

}  // namespace vector_builtins_test
