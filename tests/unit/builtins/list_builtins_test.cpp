/*
 * Generates append, len, tuple2bundle and the coercion functions and compares the declarations
 * with their full display. Fresh names are part of that text, so the counter is reset before each
 * display, and a generator that draws one name more, or in another order, changes the result.
 * Further tests fix the messages for types a generator refuses, which generators read the scheme
 * they are given, and what is traced. Apart from the coercions, the builtins are reached through
 * the compiler's table, so a refusal can come from the dispatch as well as from the generator.
 */
#include "builtins/mk_to_fct_decls.h"
#include "gen_fixture.h"

namespace list_builtins_test {

using namespace genterms;

namespace {

const TypeP L = list(intTy()), LB = list(boolTy());
// V2 and V1 add up to V3, which makes them the arguments and result of a valid append. V0 has no
// components, so its constructor is matched and built without fields.
const TypeP V0 = vec(0, intTy()), V1 = vec(1, intTy()), V2 = vec(2, intTy()), V3 = vec(3, intTy());

// One builtin at one type, with the display expected for it.
struct Case {
  // The last type given to fn is the result, so {L, L, L} stands for a function of two lists, and
  // its generated name, append2list1intlist1int, counts and lists just those two.
  BuiltinUse use;
  // The signature comes first, then the definition with its annotations. The two write types
  // differently: a plain int is "int 32" in the signature and "int" in an annotation. Generated
  // names leave the size of an int out, so an int of size 8 is also "int" there.
  std::string shown;
};

// append on lists rebuilds the first list's cells, on vectors it unpacks
// both and builds the vector of the summed size; len counts by a recursion
// that is no tail call; tuple2bundle wraps each component in its wire.
TEST(ListBuiltins, GeneratedDeclarations) {
  // For append of V2 and V1, names 1 and 2 are the parameters, 3 and 4 their bindings, 5 and 6 the
  // components of the first vector and 7 that of the second; ?V3_1int then takes 5, 6 and 7 in
  // this order. In tuple2bundle the arguments alone are the components: int,bool ->int gives a
  // bundle of two, whose type replaces the int result in the signature, and a plain int gives ?T0
  // = ?B0. In len the element type changes the constructors, not the count: a list of nat is still
  // counted in int.
  for (const Case& c : std::vector<Case>{
           {{"++", fn({L, L, L})},
            "append2list1intlist1int :: (list int 32->(list int 32->list int 32))\n"
            "append2list1intlist1int ?_a_1<<Just [int]>> ?_a_2<<Just [int]>> = glet ?l_3 = ?_a_1<<Just [int]>> in case "
            "?l_3<<Just [int]>> of\n"
            "?C1int ?_a_4<<Just int>> ?_a_5<<Just [int]>><<Just [int]>> -> glet ?l_6 = ?_a_4<<Just int>>;?l_7 = "
            "?_a_2<<Just [int]>>;?l_8 = ?_a_5<<Just [int]>>;?l_9 = (append2list1intlist1int ?l_8<<Just [int]>> "
            "?l_7<<Just [int]>>)<<Just [int]>>;?l_10 = ?C1int ?l_6<<Just int>> ?l_9<<Just [int]>><<Just [int]>> in "
            "?l_10<<Just [int]>><<Just [int]>>\n"
            "|\n"
            "?N1int -> glet ?l_9 = ?_a_2<<Just [int]>> in ?l_9<<Just [int]>><<Just [int]>>\n"
            "<<Just [int]>><<Just [int]>>\n"},
           {{"++", fn({LB, LB, LB})},
            "append2list1boollist1bool :: (list bool->(list bool->list bool))\n"
            "append2list1boollist1bool ?_a_1<<Just [bool]>> ?_a_2<<Just [bool]>> = glet ?l_3 = ?_a_1<<Just [bool]>> in "
            "case ?l_3<<Just [bool]>> of\n"
            "?C1bool ?_a_4<<Just bool>> ?_a_5<<Just [bool]>><<Just [bool]>> -> glet ?l_6 = ?_a_4<<Just bool>>;?l_7 = "
            "?_a_2<<Just [bool]>>;?l_8 = ?_a_5<<Just [bool]>>;?l_9 = (append2list1boollist1bool ?l_8<<Just [bool]>> "
            "?l_7<<Just [bool]>>)<<Just [bool]>>;?l_10 = ?C1bool ?l_6<<Just bool>> ?l_9<<Just [bool]>><<Just [bool]>> "
            "in ?l_10<<Just [bool]>><<Just [bool]>>\n"
            "|\n"
            "?N1bool -> glet ?l_9 = ?_a_2<<Just [bool]>> in ?l_9<<Just [bool]>><<Just [bool]>>\n"
            "<<Just [bool]>><<Just [bool]>>\n"},
           {{"append", fn({V2, V1, V3})},
            "append2vector2_1intvector1_1int :: (vector 2 of int 32->(vector 1 of int 32->vector 3 of int 32))\n"
            "append2vector2_1intvector1_1int ?_a_1<<Just vector 2 of int>> ?_a_2<<Just vector 1 of int>> = glet ?v_3 = "
            "?_a_1<<Just vector 2 of int>>;?v_4 = ?_a_2<<Just vector 1 of int>> in case ?v_3<<Just vector 2 of int>> "
            "of\n"
            "?V2_1int ?_a_5<<Just int>> ?_a_6<<Just int>><<Just vector 2 of int>> -> case ?v_4<<Just vector 1 of int>> "
            "of\n"
            "?V1_1int ?_a_7<<Just int>><<Just vector 1 of int>> -> glet ?v_8 = 2<<Just int>>;?v_9 = 1<<Just "
            "int>>;?v_10 = 1<<Just int>>;?v_11 = (?v_8<<Just int>> + ?v_9<<Just int>>)<<Just int>> in ?V3_1int "
            "?_a_5<<Just int>> ?_a_6<<Just int>> ?_a_7<<Just int>><<Just vector 3 of int>><<Just vector 3 of int>>\n"
            "<<Just vector 3 of int>>\n"
            "<<Just vector 3 of int>><<Just vector 3 of int>>\n"},
           {{"++", fn({V0, V0, V0})},
            "append2vector0_1intvector0_1int :: (vector 0 of int 32->(vector 0 of int 32->vector 0 of int 32))\n"
            "append2vector0_1intvector0_1int ?_a_1<<Just vector 0 of int>> ?_a_2<<Just vector 0 of int>> = glet ?v_3 = "
            "?_a_1<<Just vector 0 of int>>;?v_4 = ?_a_2<<Just vector 0 of int>> in case ?v_3<<Just vector 0 of int>> "
            "of\n"
            "?V0_1int -> case ?v_4<<Just vector 0 of int>> of\n"
            "?V0_1int -> glet ?v_5 = 0<<Just int>>;?v_6 = 0<<Just int>>;?v_7 = 1<<Just int>>;?v_8 = (?v_5<<Just int>> "
            "+ ?v_6<<Just int>>)<<Just int>> in ?V0_1int<<Just vector 0 of int>>\n"
            "<<Just vector 0 of int>>\n"
            "<<Just vector 0 of int>><<Just vector 0 of int>>\n"},
           {{"append", fn({vec(2, V3), vec(4, V3), vec(6, V3)})},
            "append2vector2_3_1intvector4_3_1int :: (vector (2,3) of int 32->(vector (4,3) of int 32->vector (6,3) of "
            "int 32))\n"
            "append2vector2_3_1intvector4_3_1int ?_a_1<<Just vector (2,3) of int>> ?_a_2<<Just vector (4,3) of int>> = "
            "glet ?v_3 = ?_a_1<<Just vector (2,3) of int>>;?v_4 = ?_a_2<<Just vector (4,3) of int>> in case ?v_3<<Just "
            "vector (2,3) of int>> of\n"
            "?V2_3_1int ?_a_5<<Just int>> ?_a_6<<Just int>><<Just vector (2,3) of int>> -> case ?v_4<<Just vector "
            "(4,3) of int>> of\n"
            "?V4_3_1int ?_a_7<<Just int>> ?_a_8<<Just int>> ?_a_9<<Just int>> ?_a_10<<Just int>><<Just vector (4,3) of "
            "int>> -> glet ?v_11 = 2<<Just int>>;?v_12 = 4<<Just int>>;?v_13 = 1<<Just int>>;?v_14 = (?v_11<<Just "
            "int>> + ?v_12<<Just int>>)<<Just int>> in ?V6_3_1int ?_a_5<<Just int>> ?_a_6<<Just int>> ?_a_7<<Just "
            "int>> ?_a_8<<Just int>> ?_a_9<<Just int>> ?_a_10<<Just int>><<Just vector (6,3) of int>><<Just vector "
            "(6,3) of int>>\n"
            "<<Just vector (6,3) of int>>\n"
            "<<Just vector (6,3) of int>><<Just vector (6,3) of int>>\n"},
           {{"len", arrow(L, intTy())},
            "len1list1int :: (list int 32->int 32)\n"
            "len1list1int ?_a_1<<Just [int]>> = glet ?l_2 = ?_a_1<<Just [int]>> in case ?l_2<<Just [int]>> of\n"
            "?C1int ?_a_3<<Just int>> ?_a_4<<Just [int]>><<Just [int]>> -> glet ?l_5 = 1<<Just int>> in glet ?l_6 = "
            "?_a_4<<Just [int]>> in glet ?l_7 = (len1list1int ?l_6<<Just [int]>>)<<Just int>> in glet ?l_8 = "
            "(?l_7<<Just int>> + ?l_5<<Just int>>)<<Just int>> in ?l_8<<Just int>><<Just int>><<Just int>><<Just "
            "int>><<Just int>>\n"
            "|\n"
            "?N1int -> 0<<Just int>>\n"
            "<<Just int>><<Just int>>\n"},
           {{"len", arrow(list(natTy()), intTy())},
            "len1list1nat :: (list nat 32->int 32)\n"
            "len1list1nat ?_a_1<<Just [nat]>> = glet ?l_2 = ?_a_1<<Just [nat]>> in case ?l_2<<Just [nat]>> of\n"
            "?C1nat ?_a_3<<Just nat>> ?_a_4<<Just [nat]>><<Just [nat]>> -> glet ?l_5 = 1<<Just int>> in glet ?l_6 = "
            "?_a_4<<Just [nat]>> in glet ?l_7 = (len1list1nat ?l_6<<Just [nat]>>)<<Just int>> in glet ?l_8 = "
            "(?l_7<<Just int>> + ?l_5<<Just int>>)<<Just int>> in ?l_8<<Just int>><<Just int>><<Just int>><<Just "
            "int>><<Just int>>\n"
            "|\n"
            "?N1nat -> 0<<Just int>>\n"
            "<<Just int>><<Just int>>\n"},
           {{"tuple2bundle", fn({intTy(), boolTy(), intTy()})},
            "tuple2bundle2intbool :: (?tuple2intbool int 32 bool->?bundle2intbool int 32 bool)\n"
            "tuple2bundle2intbool ?T2intbool ?_ca_1<<Just int>> ?_ca_2<<Just bool>><<Just (?tuple2intbool int bool)>> "
            "= glet ?cb_3 = ?W1int ?_ca_1<<Just int>><<Just (?wire1int int)>>;?cb_4 = ?W1bool ?_ca_2<<Just "
            "bool>><<Just (?wire1bool bool)>> in ?B2intbool ?cb_3<<Just (?wire1int int)>> ?cb_4<<Just (?wire1bool "
            "bool)>><<Just (?bundle2intbool int bool)>><<Just (?bundle2intbool int bool)>>\n"},
           {{"tuple2bundle", fn({L, sizedInt(8), V3, intTy()})},
            "tuple2bundle3list1intintvector3_1int :: (?tuple3list1intintvector3_1int ?list1int  int 32 ?vector3_1int "
            "->?bundle3list1intintvector3_1int ?list1int  int 32 ?vector3_1int )\n"
            "tuple2bundle3list1intintvector3_1int ?T3list1intintvector3_1int ?_ca_1<<Just [int]>> ?_ca_2<<Just (int "
            "{size 8})>> ?_ca_3<<Just vector 3 of int>><<Just (?tuple3list1intintvector3_1int ?list1int int "
            "?vector3_1int)>> = glet ?cb_4 = ?W1list1int ?_ca_1<<Just [int]>><<Just (?wire1list1int ?list1int)>>;?cb_5 "
            "= ?W1int ?_ca_2<<Just (int {size 8})>><<Just (?wire1int int)>>;?cb_6 = ?W1vector3_1int ?_ca_3<<Just "
            "vector 3 of int>><<Just (?wire1vector3_1int ?vector3_1int)>> in ?B3list1intintvector3_1int ?cb_4<<Just "
            "(?wire1list1int ?list1int)>> ?cb_5<<Just (?wire1int int)>> ?cb_6<<Just (?wire1vector3_1int "
            "?vector3_1int)>><<Just (?bundle3list1intintvector3_1int ?list1int int ?vector3_1int)>><<Just "
            "(?bundle3list1intintvector3_1int ?list1int int ?vector3_1int)>>\n"},
           {{"tuple2bundle", intTy()},
            "tuple2bundle0 :: (?tuple0 ->?bundle0 )\n"
            "tuple2bundle0 ?T0 = ?B0\n"},
       })
    EXPECT_EQ(generated(c.use.first, c.use.second), c.shown) << c.use.first << " :: " << tyText(c.use.second);
}

// The rows cover three kinds of refusal: the dispatch finds no form, the append generator rejects
// an argument, or unification fails.
TEST(ListBuiltins, Stops) {
  struct Stop {
    BuiltinUse use;
    // The complete text, since append's own messages, the dispatch's and the type checker's begin
    // differently.
    std::string message;
  };
  // Two types close to a vector of known size. The first is a vector whose size is still the type
  // variable t4, built with mkTcon because vec takes a number. The second is a data type that
  // merely carries the name of a reduced vector, with size and element as its arguments.
  const TypeP open = mkTcon(TagKind::Tvector, {fresh(4), intTy()}), VD = data("?vector2_1int", {sz(2), intTy()});
  const std::string panic = "PANIC: mkBuiltinFct: append: ";
  // The position of a bad argument decides the message. A vector of unknown size in first place is
  // reported with the whole function type, in second place as "2nd argument" without any type. An
  // int of size 3 in second place has a size but is no vector, and is refused with a third text.
  // The row with three vector arguments gets past the dispatch, which picks the vector form, and
  // is stopped by the generator, which wants exactly two.
  for (const Stop& c : std::vector<Stop>{
           {{"append", fn({V2, V1, V1, V3})},
            panic + "expected argument types [vec1_ty, vec2_ty] in vector 2 of int,vector 1 of int,vector 1 of int "
                    "->vector 3 of int"},
           // V1's shape comes before the sizes: a size variable names the whole type
           {{"append", fn({open, V1, V3})},
            panic + "unknown size of vector vector t4 of int,vector 1 of int ->vector 3 of int"},
           {{"append", fn({VD, V1, V3})},
            panic + "illegal type of argument (should be vector): (?vector2_1int {size 2} int)"},
           {{"append", fn({V2, data("?vector2_1int"), V3})}, panic + "unknown size of 2nd argument vector"},
           {{"append", fn({V2, open, V3})}, panic + "unknown size of 2nd argument vector"},
           {{"append", fn({V2, sizedInt(3), V3})}, panic + "unknown size for vector of type (int {size 3})"},
           {{"++", fn({intTy(), intTy(), intTy()})},
            "Don't know hwo to create a builtin fct '++' for type int,int ->int"},
           {{"len", arrow(V3, intTy())}, "Don't know hwo to create a builtin fct 'len' for type vector 3 of int ->int"},
           {{"len", intTy()}, "Don't know hwo to create a builtin fct 'len' for type int"},
           // "append" is never asked for with its own (default) scheme: it cannot unify
           {{"append", fn({L, L, L})}, "tc (roundabout ): can't unify: int with [int]->[int]->[int]"},
       })
    EXPECT_EQ(fatalText([&] { generate(c.use.first, c.use.second); }), c.message) << c.use.first;
}

// Compares displays from generate, which looks the scheme up by name, with displays for a scheme
// chosen here. Equal text means that the scheme made no difference or was the one used anyway.
TEST(ListBuiltins, SchemesAndNames) {
  const Builtins::BuiltinTable& table = Builtins::compilerBuiltinTable();
  // Goes to the dispatch directly, past the lookup of schemeOf. It resets the counter as generated
  // does; otherwise the two texts would differ in their numbers alone.
  auto withScheme = [&](const std::string& name, const TypeScheme& scheme, const TypeP& t) {
    orvo::resetFreshNameCountersForTests();
    return declsText(Builtins::mkBuiltinFct(table, name, scheme, t));
  };
  // "++" is append under the scheme of "++"
  EXPECT_EQ(generated("++", fn({L, L, L})), withScheme("append", schemeOf("++"), fn({L, L, L})));
  // the vector append and tuple2bundle read no scheme
  const TypeScheme odd{{}, boolTy()};
  // A bool cannot be unified with a function type, as the int scheme of "append" on lists shows in
  // the test above. That the text is the same here means the scheme was never unified.
  EXPECT_EQ(generated("append", fn({V2, V1, V3})), withScheme("append", odd, fn({V2, V1, V3})));
  // The middle component is a list, so this also holds where a component has to be named by its
  // reduced type.
  EXPECT_EQ(generated("tuple2bundle", fn({intTy(), L, intTy()})),
            withScheme("tuple2bundle", odd, fn({intTy(), L, intTy()})));
  // len at its own scheme and at a scheme given
  EXPECT_EQ(generated("len", arrow(L, intTy())),
            withScheme("len", TypeScheme{{}, arrow(fresh(0), intTy())}, arrow(L, intTy())));
  // a list of lists is matched with the constructors its union declares
  EXPECT_EQ(usedNames(generate("len", arrow(list(L), intTy()))).constructors,
            (std::set<std::string>{"?C1list1int", "?N1list1int"}));
  // The element type is [int], named list1int, hence ?C1list1int and not ?C1int. Comparing the
  // whole set also shows that no constructor of the inner list is built or matched.
  EXPECT_EQ(usedNames(generate("++", fn({list(L), list(L), list(L)}))).constructors,
            (std::set<std::string>{"?C1list1int", "?N1list1int"}));
  // each append of lists uses ten names
  orvo::resetFreshNameCountersForTests();
  // Two parameters, the binding of the first list, the head and tail of its cell, and five
  // bindings in the cons branch make ten. The empty branch draws none of its own: it binds ?l_9
  // again, which cannot clash because the branches are separate scopes.
  generate("++", fn({L, L, L}));
  // The next name shows where the counter stands. A change in the number drawn would shift the
  // names of whatever is generated after an append.
  EXPECT_EQ(orvo::mkGenName("x"), "?x_11");
}

TEST(ListBuiltins, Traces) {
  // The builtins that unify a scheme, len and the list append, write two lines each, and "++" is
  // traced as append. The vector append writes nothing. tuple2bundle writes a single line with its
  // type, in which the result is still the int of the instance.
  EXPECT_EQ(traceOf([] {
              generate("len", arrow(L, intTy()));
              generate("++", fn({L, L, L}));
              generate("append", fn({V2, V1, V3}));
              generate("tuple2bundle", fn({intTy(), boolTy(), intTy()}));
            }),
            "..%+ len: trying to unify with poly type t0 ->int\n"
            "..%+ unify_light: trying to unify 't0 ->int' with '[int] ->int'\n"
            "..%+ append: trying to unify with poly type t0,t0 ->t0\n"
            "..%+ unify_light: trying to unify 't0,t0 ->t0' with '[int],[int] ->[int]'\n"
            "..%+ mkBuiltinFct: tuple2bundle for type: int,bool ->int\n");
}

// A coercion is a function of one parameter whose body is a fixed element of the target type, such
// as 99.9 for float or 99 for int; the parameter is not used in it.
TEST(Coercions, ConversionFunctions) {
  struct Coercion {
    TypeP from, to;
    // Empty when no function is to be made.
    std::string shown;
  };
  // Whether a function is needed is decided by the names of the two types, not by the types
  // themselves. A list of int and the data type ?list1int share a name, and so do ints of size 8
  // and 16, since a name leaves the size out; both pairs give no declarations.
  for (const Coercion& c : std::vector<Coercion>{
           {intTy(), floatTy(),
            "intTofloat :: (int 32->float 0)\nintTofloat ?_xc_1<<Just int>> = 99.9<<Just float>>\n"},
           // the parameter carries the reduced source type
           {tuple({intTy(), boolTy()}), sizedInt(8),
            "?tuple2intboolToint :: (?tuple2intbool int 32 bool->int 8)\n"
            "?tuple2intboolToint ?_xc_1<<Just (?tuple2intbool int bool)>> = 99<<Just (int {size 8})>>\n"},
           // source and target of the same name: the coercion changes nothing, no function
           {L, data("?list1int"), ""},
           {V3, V3, ""},
           {data("Color"), data("Color"), ""},
           {sizedInt(8), sizedInt(16), ""},
       }) {
    // Needed for each row, as the parameter is expected to be ?_xc_1 every time.
    orvo::resetFreshNameCountersForTests();
    EXPECT_EQ(declsText(Builtins::mkToFctDecls(c.from, c.to)), c.shown) << tyText(c.from) << " to " << tyText(c.to);
  }
  // the body depends on the target only
  orvo::resetFreshNameCountersForTests();
  // The counter is reset before both calls, so that any fresh names in the results are numbered
  // alike and the bodies can be compared as trees.
  const AbsSyn::Decls fromInt = Builtins::mkToFctDecls(intTy(), tuple({boolTy()}));
  orvo::resetFreshNameCountersForTests();
  const AbsSyn::Decls fromNat = Builtins::mkToFctDecls(natTy(), tuple({boolTy()}));
  // Index 1 is the definition, after the signature at 0. The signatures are not compared, as they
  // name different source types.
  EXPECT_EQ(std::get<AbsSyn::FunD>(fromInt[1]->v).body, std::get<AbsSyn::FunD>(fromNat[1]->v).body);
  // The target has no element the generator could return, so it stops. Color to Color passed above
  // because equal names end the work before an element is looked for.
  EXPECT_EQ(fatalText([] { Builtins::mkToFctDecls(intTy(), data("Color")); }),
            "PANIC: canon_elem applied to type 'Color' which has no element types");
}

}  // namespace

}  // namespace list_builtins_test
