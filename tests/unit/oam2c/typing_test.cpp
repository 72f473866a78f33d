/*
 * Checks how type strings are parsed and printed, how unions are tabled and tagged, and how
 * generated functions are numbered per type. `parseType` looks union names up in a table that
 * `initUnions` fills, so a test calls `unions` with its declarations before it parses a type
 * naming one of them; the builtin list needs no declaration. The registry tests pass a generator
 * that records its calls, which makes the order of numbering and of writing visible.
 */
#include "oam2c/typing.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fatal_text.h"
#include "oam_text.h"

namespace typing_test {

using namespace oam2c;
using orvotest::fatalText;

namespace {

// The text goes through the OAM reader first, so errors in the operands can name the OAM line.
void unions(const std::string& text) { initUnions(oam2ctest::read(text)); }

}  // namespace

TEST(TypeStrings, ReadAndWrittenBack) {
  unions("Union \"Tree\" 1\nUnion \"Color\" 0\n");
  struct Case {
    const char* text;
    const char* shortForm;
    const char* longForm;
  };
  // The short form is canonical: the sizes in c8 and b1 and an unknown size such as i? are
  // dropped, while i0 keeps its zero. Function types and named type variables both collapse to the
  // unknown type.
  const Case cases[] = {
      {"i32", "i32", "int 32"},
      {"i", "i", "int"},
      {"i0", "i0", "int 0"},
      {"i?", "i", "int"},
      {"c8", "c", "char"},
      {"b1", "b", "boolean"},
      {"s", "s", "string"},
      {"w16", "w16", "word 16"},
      {"n32", "n32", "nat 32"},          // an int that prints without sign
      {"t2n8i8", "t2n8i8", "(nat 8, int 8)"},
      {"t2i32b", "t2i32b", "(int 32, boolean)"},
      {"t0", "t0", "()"},
      {"v10f32", "v10f32", "vector 10 of float 32"},
      {"v?f", "vf", "vector of float"},
      {"li32", "li32", "[int 32]"},
      {"l?", "l?", "[unknown]"},  // a list of a generated type variable
      {"(list:i32)", "(list:i32)", "list int 32"},
      {"(Tree:i)", "(Tree:i)", "Tree int"},
      {"(Color:)", "(Color)", "Color"},
      {"(Color)", "(Color)", "Color"},
      {"a0", "a0", "a0"},
      {"p", "i", "int"},                 // time and space amounts
      {"t2pi", "t2ii", "(int, int)"},
      {"mii", "?", "unknown"},           // a function
      {"?", "?", "unknown"},             // a generated type variable
      {"aElem_1", "?", "unknown"},       // a named type variable
      {"t2iaT", "t2i?", "(int, unknown)"},  // a name runs to the end of its letters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    size_t pos = 0;
    TypeRef t = parseType(text, pos);
    // The parser moves `pos` past what it has read; stopping early would leave the rest of the
    // text unnoticed.
    EXPECT_EQ(pos, text.size());
    EXPECT_EQ(showType(t), c.shortForm);
    EXPECT_EQ(printType(t), c.longForm);
  }
  // The 8 of c8 is not stored: the field holds -1, as for a type without a size. In a union type
  // the same field holds the number of type arguments.
  EXPECT_EQ(parseType("c8")->size, -1);
  EXPECT_EQ(parseType("(Tree:i)")->size, 1);
}

TEST(TypeStrings, Errors) {
  // Later gets a constructor but no Union line, so the table knows its name and not its arity.
  unions("UnionC \"Later\" \"L\" \"t0\"\n");
  struct Case {
    const char* text;
    const char* error;
  };
  // A type that ends early is incomplete whether nothing was read or, as in t2i, one of two
  // fields. A tuple without a count is reported with the whole type string, so lt is quoted and
  // not just its t.
  const Case cases[] = {
      {"", "type incomplete"},
      {")", "type incomplete"},
      {"t2i", "type incomplete"},
      {"l", "type incomplete"},
      {"x", "type unexpected 'x'"},
      {"(list)", "type missing ':'"},
      {"(list:i32", "type missing ')'"},
      {"(Nope:i)", "unknown union 'Nope'"},
      {"(A_union_name_longer_than_thirty_two_chars)", "unknown union 'A_union_name_longer_than_thirty_two_chars'"},
      {"t", "tuple without size in type 't'"},
      {"lt", "tuple without size in type 'lt'"},
      {"(Later)", "union 'Later' of unknown arity in type '(Later)'"},
  };
  for (const Case& c : cases) EXPECT_EQ(fatalText([&] { parseType(c.text); }), c.error) << c.text;
}

TEST(TypeStrings, Simple) {
  // E has constants alone, so its values carry no fields and it counts as simple. One constructor
  // with a field, as in W, is enough to lose that.
  unions("UnionC \"E\" \"A\" \"t0\"\nUnionC \"E\" \"B\" \"t0\"\nUnion \"E\" 0\nUnionC \"W\" \"C\" \"t1i\"\nUnion \"W\" 0\n");
  for (const char* t : {"i", "f", "w", "c", "b", "t0", "(E)"}) EXPECT_TRUE(simpleType(parseType(t))) << t;
  for (const char* t : {"s", "li", "t1i", "(W)", "?", "v3i"}) EXPECT_FALSE(simpleType(parseType(t))) << t;
  EXPECT_FALSE(simpleTypeStr(nullptr));
  std::string generated = "?";
  EXPECT_FALSE(simpleTypeStr(&generated));
  // Equality is judged on the parsed types, so the optional colon makes no difference, but the
  // integer size does, and so does nat against int.
  EXPECT_TRUE(eqType(parseType("t2i32(E)"), parseType("t2i32(E:)")));
  EXPECT_FALSE(eqType(parseType("t2i32b"), parseType("t2i16b")));
  EXPECT_FALSE(eqType(parseType("n32"), parseType("i32")));
}

TEST(Unions, TableAndTags) {
  testing::internal::CaptureStdout();
  // The constructor A comes before the Union line of its own union: the order of the two is free.
  unions(
      "UnionC \"U\" \"A\" \"t1i32\"\n"
      "Union \"U\" 0\n"
      "UnionC \"U\" \"B\" \"t0\"\n"
      "UnionC \"U\" \"C\" \"t0\"\n"
      "Union \"P\" 1\n"
      "UnionC \"P\" \"Pair\" \"t2a0(list:a0)\"\n"
      "UnionC \"P\" \"Single\" \"t1a0\"\n"
      "UnionC \"#exception\" \"Mine\" \"t1t0\"\n");
  dumpUnions();
  // A union with one field-carrying constructor is an untagged wrap, one with several has tagged
  // wraps. A program's own exceptions are appended to the builtin ones.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Unions:\n"
            "\tdata P a0 = Pair (a0, list a0) | Single (a0); -- tagged wraps\n"
            "\tdata U = A (int 32) | B | C; -- untagged wrap\n"
            "\tdata list a0 = [] | : (a0, [a0]); -- untagged wrap\n"
            "\tdata #exception = StackOverflow (()) | HeapOverflow (()) | WireOverflow (()) | MatchFail (()) | "
            "Div0 (()) | InternalError (()) | OutOfBounds (()) | BoxWithin (()) | BoxTimeout (()) | WireWithin (()) | "
            "WireTimeout (()) | ExpressionWithin (()) | EndOfFile (()) | #SoftStackOverflow (()) | "
            "#SoftHeapOverflow (()) | Mine (()); -- tagged wraps\n");
  // In U, whose single wrap is untagged, a constructor at position k has the tag 4k + 1: A is 1, B
  // 5, C 9. In #exception the tags simply count from 1, so the program's first exception follows
  // the fifteen builtin ones as 16.
  EXPECT_EQ(tagForUnionC(findUnionC("A")), 1);
  EXPECT_EQ(tagForUnionC(findUnionC("B")), 5);
  EXPECT_EQ(tagForUnionC(findUnionC("C")), 9);
  EXPECT_EQ(tagForSingleWrap(findUnion("U")), 5);
  // P has two constructors with fields, hence no single wrap, and the answer is 0.
  EXPECT_EQ(tagForSingleWrap(findUnion("P")), 0);
  EXPECT_EQ(tagForUnionC(findUnionC("StackOverflow")), 1);
  EXPECT_EQ(tagForUnionC(findUnionC("#SoftHeapOverflow")), 15);
  EXPECT_EQ(tagForUnionC(findUnionC("Mine")), 16);
  EXPECT_EQ(wrapsInUnion(findUnion("U")), 1);
  EXPECT_EQ(enumsInUnion(findUnion("U")), 2);
}

TEST(Unions, Errors) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Constructor names share one space across all unions, exceptions included. The type of a
  // constructor must be a tuple even for a single field, and an exception takes exactly one. The
  // arity 4294967296 is 2^32: it passes the 64-bit reader and fails the range check.
  const Case cases[] = {
      {"Union \"U\" 0\nUnion \"U\" 1\n", "union 'U' redeclared"},
      {"Union \"list\" 1\n", "builtin union 'list' redeclared"},
      {"UnionC \"#exception\" \"Div0\" \"t1t0\"\n",
       "builtin exception 'Div0' redeclared (must be unique across all unions)"},
      {"UnionC \"U\" \"Div0\" \"t0\"\n", "builtin union constructor 'Div0' redeclared (must be unique across all unions)"},
      {"UnionC \"U\" \"A\" \"t0\"\nUnionC \"V\" \"A\" \"t0\"\n",
       "union constructor 'A' redeclared (must be unique across all unions)"},
      {"UnionC \"U\" \"A\" \"i32\"\n", "union constructor 'A' type should take a tuple"},
      {"UnionC \"#exception\" \"E\" \"NullT\"\n", "exception 'E' type should take a tuple"},
      {"UnionC \"#exception\" \"E\" \"t2ii\"\n", "exception 'E' type should take a tuple of 1"},
      {"Union \"U\" 4294967296\n", "union arity 4294967296 out of range at OAM line 1"},
      {"Union \"U\"\n", "malformed Union at OAM line 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(fatalText([&] { unions(c.text); }), c.error) << c.text;
}

namespace {

// A generator that records the functions it writes.
struct Recorder {
  std::vector<std::string> written;
  Gen gen;
  Recorder() {
    // Records the function's number, its type and the numbers it was given for its parts. The
    // lambda holds `this`, so a copied Recorder would go on writing into the original's vector.
    gen.out = [this](std::ostream&, const TypeRef& t, int n, const std::vector<int>& needs) {
      std::string s = std::to_string(n) + ":" + showType(t);
      for (int k : needs) s += " " + std::to_string(k);
      written.push_back(s);
    };
  }
};

}  // namespace

TEST(Registry, NumbersParentFirstWritesChildFirst) {
  unions("Union \"Tree\" 1\nUnionC \"Tree\" \"Leaf\" \"t0\"\nUnionC \"Tree\" \"Node\" \"t3(Tree:a0)a0(Tree:a0)\"\n");
  Recorder r;
  std::ostringstream os;
  // The list takes number 0 before its element gets 1, yet the element is written first, so a body
  // can refer to functions already written.
  EXPECT_EQ(lookupGen(&os, r.gen, parseType("li")), 0);
  EXPECT_EQ(lookupGen(&os, r.gen, parseType("i")), 1);
  EXPECT_EQ(lookupGen(&os, r.gen, parseType("(Tree:s)")), 2);
  // A second request for a known type returns its number and writes nothing.
  EXPECT_EQ(lookupGen(&os, r.gen, parseType("li")), 0);
  // In a union's needs, -1 opens each constructor. Leaf has no fields, so the second -1 follows at
  // once; Node then needs 2, 3 and 2, where 2 is the tree itself.
  EXPECT_EQ(r.written, (std::vector<std::string>{"1:i", "0:li 1", "3:s", "2:(Tree:s) -1 -1 2 3 2"}));
}

TEST(Registry, NormalisesFieldsAndRefusesTypeArguments) {
  unions("Union \"Box\" 1\nUnionC \"Box\" \"Box\" \"t1a0\"\n");
  Recorder r;
  // Turns lists into vectors of size 0 and leaves other types alone, which makes the effect of the
  // hook easy to see in the result.
  r.gen.norm = [](const TypeRef& t) {
    if (t->tag != TLIST) return t;
    TypeRef v = allocType(TVECT, 0);
    v->sub[0] = t->sub[0];
    return v;
  };
  std::ostringstream os;
  lookupGen(&os, r.gen, parseType("(Box:i)"));
  EXPECT_EQ(r.written, (std::vector<std::string>{"1:i", "0:(Box:i) -1 1"}));
  // a0 is replaced by its argument and the hook is applied to inner types: the list field la0 ends
  // as v0i.
  EXPECT_EQ(showType(normalizeGen(parseType("t2a0la0"), {parseType("i")}, r.gen.norm)), "t2iv0i");
  EXPECT_EQ(fatalText([&] { lookupGen(&os, r.gen, parseType("a0")); }), "unexpected TARG");
  // One argument is supplied, so a0 could be filled in but a1 has nothing to stand for.
  EXPECT_EQ(fatalText([&] { normalizeGen(parseType("a1"), {parseType("i")}, nullptr); }),
            "unexpected TARG in normalize");
}

}  // namespace typing_test
