/*
 * Checks how values are printed from a type descriptor, and how boxed values are converted to the
 * unboxed layout. Most values are parsed from text into a boxed node and, in unboxed mode,
 * converted; lists and constructors are built by hand. The printed form is the common measure: a
 * value must look the same before and after conversion. Conversion shares two things with its
 * caller, a cursor that moves past the cells it takes and the global copyLimit that bounds them.
 */
#include <cstring>
#include <memory>

#include "ccall.h"
#include "devices.h"
#include "machine.h"

namespace print_test {

extern "C" HEAP convertToUnboxed(HEAP **at, const char *type, HEAP node);

using namespace rtstest;

namespace {

// A value read from text by the descriptor, in the layout of the mode.
HEAP valueOf(const char *type, const char *text) {
  textin_t src;
  setTextSourceString(&src, type, text, (int32)std::strlen(text));
  HEAP v;
  // Reserves 200 cells at the top of the heap for the parser to fill, and moves hp past them so
  // that later nodes cannot overlap the value.
  v.hp = hp;
  hp += 200;
  EXPECT_TRUE(parseText(&src, &v)) << type << " " << text;
  // The parser delivers the boxed layout, so only unboxed mode needs the conversion below. There
  // hp ends at the cursor, which keeps just the cells taken.
  if (!unboxedMode) return v;
  HEAP *at = hp;
  copyLimit = hp + 200;
  HEAP u = convertToUnboxed(&at, type, v);
  hp = at;
  return u;
}

// Printed the same in both modes.
TEST_P(Machine, PrintedFormByDescriptorKind) {
  // The w types read raw bytes, high byte first: AB is 65 * 256 + 66 = 16706. The line form ends
  // in a newline except for a bare char or string; a tuple ending in a char still gets one.
  struct Case {
    const char *type, *text, *shown, *line;
  } cases[] = {
      {"i", "-42", "-42", "-42\n"},
      {"w2", "AB", "16706", "16706\n"},
      {"w4", "\xFF\xFF\xFF\xFE", "4294967294", "4294967294\n"},
      {"n", "-1", "4294967295", "4294967295\n"},
      {"t3w4cn", "\x80\x01\x02\x03 3000000000", "2147549699 3000000000", "2147549699 3000000000\n"},
      {"v2n", "-2 -3", "<<4294967294, 4294967293>>", "<<4294967294, 4294967293>>\n"},
      {"f", "0.1", "0.1", "0.1\n"},
      {"f", "1e10", "1e+10", "1e+10\n"},
      {"f", "150", "150", "150\n"},
      {"b", "true", "true", "true\n"},
      {"c", "x", "x", "x"},
      {"s5", "hello", "hello", "hello"},
      {"t2is3", "7 xyz", "7xyz", "7xyz\n"},
      {"t0", "", "", "\n"},
      {"v3i", "1 2 3", "<<1, 2, 3>>", "<<1, 2, 3>>\n"},
      {"v0i", "", "<<>>", "<<>>\n"},
      {"t2v2s1c", "abc", "<<a, b>>c", "<<a, b>>c\n"},
  };
  for (auto &c : cases) {
    HEAP v = valueOf(c.type, c.text);
    EXPECT_EQ(printed(c.type, v), c.shown) << c.type;
    EXPECT_EQ(printed(c.type, v, true), c.line) << c.type;
    HEAP s = showValue(c.type, v);
    // A boxed string has one more cell in front, so its length is in cell 1 instead of 0. The
    // characters start in the cell after the length.
    HEAP *bytes = unboxedMode ? s.hp : s.hp + 1;
    EXPECT_EQ(std::string((char *)(bytes + 1), bytes[0].lv), c.shown) << c.type;
  }
}

TEST(PrintedForm, ListsAndConstructorsOfBoxedCode) {
  resetMachine(false);
  HEAP list = {.hp = mkCon(0, 0)};
  // Counts down because each cons needs its finished tail: 3 is linked first and 1 ends up at the
  // head.
  for (int32 i = 3; i > 0; i--) {
    HEAP cons = {.hp = mkCon(1, 2)};
    setHeap((HEAP){.hp = mkInt(i)});
    setHeap(list);
    list = cons;
  }
  EXPECT_EQ(printed("", list), "[1, 2, 3]");
  EXPECT_EQ(printed("", (HEAP){.hp = mkCon(0, 0)}), "[]");
  HEAP square = {.hp = mkCon(USER_CONSTRUCTORS_OFFSET + 1, 2)};
  setHeap((HEAP){.hp = mkInt(2)});
  setHeap((HEAP){.hp = mkStr("ab", 2)});
  EXPECT_EQ(printed("", square), "(Square 2 ab)");
  EXPECT_EQ(printed("", (HEAP){.hp = mkCon(USER_CONSTRUCTORS_OFFSET, 0)}), "Circle");
}

// A word or nat in a constructor's field prints without sign through the
// union's type arguments, also where an argument names the outer ones.
TEST(PrintedForm, WordsInsideConstructorsOfBoxedCode) {
  resetMachine(false);
  auto oops = [](HEAP field) {
    HEAP node = {.hp = mkCon(USER_CONSTRUCTORS_OFFSET + 2, 1)};
    setHeap(field);
    return node;
  };
  HEAP inner = oops((HEAP){.hp = mkInt(-1)});
  EXPECT_EQ(printed("(Shape:w32)", inner), "(Oops 4294967295)");
  EXPECT_EQ(printed("(Shape:i32)", inner), "(Oops -1)");
  EXPECT_EQ(printed("", inner), "(Oops -1)");
  HEAP outer = oops(inner);
  EXPECT_EQ(printed("(Shape:(Shape:n32))", outer), "(Oops (Oops 4294967295))");
  HEAP nil = {.hp = mkCon(0, 0)};
  HEAP cons = {.hp = mkCon(1, 2)};
  setHeap(outer);
  setHeap(nil);
  EXPECT_EQ(printed("l(Shape:(Shape:w))", cons), "[(Oops (Oops 4294967295))]");
  HEAP square = {.hp = mkCon(USER_CONSTRUCTORS_OFFSET + 1, 2)};
  setHeap((HEAP){.hp = mkInt(-2)});
  setHeap((HEAP){.hp = mkStr("ab", 2)});
  // The argument w does not reach Square's int field, which keeps its sign, unlike the field of
  // Oops above.
  EXPECT_EQ(printed("(Shape:w)", square), "(Square -2 ab)");
}

TEST(PrintedForm, ListsOfUnboxedCode) {
  resetMachine(true);
  HEAP list = cell(1);  // the empty list: the enumeration 4*0+1
  EXPECT_EQ(printed("li", list), "[]");
  for (int32 i = 3; i > 0; i--) {
    // An unboxed cons is a plain pair of head and tail.
    HEAP cons = {.hp = mkTup(2)};
    setHeap(cell(i));
    setHeap(list);
    list = cons;
  }
  EXPECT_EQ(printed("li", list), "[1, 2, 3]");
}

// Simple values stay in the cell and take no room; the others take their
// nodes in the region, as many cells as their layout has.
TEST(UnboxedConversion, CellsTakenByDescriptorKind) {
  struct Case {
    const char *type, *text;
    // A string takes a length cell plus its characters packed into cells, a vector a length cell
    // plus one per element, a tuple one per component. So t2v2s1c needs 2 for the tuple, 3 for the
    // vector and 2 for each of two strings, 9 in all.
    long cells;
    int32 cell;  // the value in the cell of a simple type
  } cases[] = {
      {"i", "-42", 0, -42},     {"w2", "AB", 0, 16706}, {"b", "true", 0, 1},  {"c", "x", 0, 'x'},
      {"s5", "hello", 2, 0},    {"s0", "", 1, 0},       {"t0", "", 0, 1},     {"t2is3", "7 xyz", 2 + 2, 0},
      {"v3i", "1 2 3", 4, 0},   {"v0i", "", 1, 0},      {"t2v2s1c", "abc", 2 + 3 + 2 * 2, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.type);
    resetMachine(false);
    HEAP boxed = valueOf(c.type, c.text);
    std::string shown = printed(c.type, boxed);
    // Switched only now, since valueOf would otherwise have converted the value already.
    unboxedMode = TRUE;
    HEAP region[16];
    HEAP *at = region;
    copyLimit = region + 16;
    HEAP v = convertToUnboxed(&at, c.type, boxed);
    EXPECT_EQ(at - region, c.cells);
    if (c.cells == 0) EXPECT_EQ(v.lv, c.cell);
    else EXPECT_EQ(v.hp, region);
    EXPECT_EQ(printed(c.type, v), shown);
  }
  resetMachine(false);
  HEAP f = valueOf("f", "0.1");
  unboxedMode = TRUE;
  // A float stays in the cell, so the conversion has no need of a region and a null cursor will
  // do.
  HEAP *none = nullptr;
  EXPECT_EQ(convertToUnboxed(&none, "f", f).fv, 0.1f);
}

TEST(UnboxedConversion, LayoutsInTheRegion) {
  resetMachine(false);
  HEAP boxed = valueOf("t3is3v2i", "7 xyz 1 2");
  unboxedMode = TRUE;
  HEAP region[16];
  HEAP *at = region;
  copyLimit = region + 16;
  HEAP v = convertToUnboxed(&at, "t3is3v2i", boxed);
  ASSERT_EQ(v.hp, region);
  EXPECT_EQ(region[0].lv, 7);
  HEAP *str = region[1].hp, *vec = region[2].hp;
  EXPECT_EQ(str[0].lv, 3);
  EXPECT_EQ(std::string(str[1].str, 3), "xyz");
  EXPECT_EQ(vec[0].lv, 2);
  EXPECT_EQ(vec[2].lv, 2);
  EXPECT_EQ(at - region, 3 + 2 + 3);
  // The value needs 8 cells, so a limit of 7 is one short and the conversion must raise. The
  // cursor goes back to the start because the first conversion moved it.
  copyLimit = region + 7;
  at = region;
  EXPECT_TRUE(raises([&] { convertToUnboxed(&at, "t3is3v2i", boxed); }));
  EXPECT_EQ(recordedException(), WireOverflow - 7);
}

}  // namespace

namespace {

// A descriptor cut short (a tuple naming more components than follow) is
// read up to its end and never past it, by every reader of descriptors.
TEST_P(Machine, CutDescriptorsAreNotReadPastTheirEnd) {
  // The block holds exactly the three characters and the terminator, so a read past the end leaves
  // the allocation.
  std::unique_ptr<char[]> type(new char[4]);
  std::memcpy(type.get(), "t3i", 4);
  HEAP triple = {.hp = mkTup(3)};
  for (int32 i = 1; i <= 3; i++) setHeap(intValue(i));
  EXPECT_EQ(printed(type.get(), triple), unboxedMode ? "1" : "123");
  ccallPack(type.get(), triple);
  instream_t s;
  wireInit(wire);
  streamInOpen(&s, wire, type.get(), 8, -1, "s");
  // No device goes on to use this stream, so the test frees the buffers itself.
  std::free(s.scratch);
  std::free(s.text.buff);
  textin_t src;
  setTextSourceString(&src, type.get(), "1 2 3", 5);
  HEAP v = {.hp = hp};
  EXPECT_FALSE(parseText(&src, &v));
}

}  // namespace

}  // namespace print_test
