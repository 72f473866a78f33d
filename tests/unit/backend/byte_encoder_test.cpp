/*
 * Checks the byte encoder from single numbers up to whole instruction lists by comparing its
 * output with bytes written out by hand. Rows of a table hold either the expected bytes or the
 * exact message of a fatal error, which fatalText returns as a string. The item encoders come
 * first, because the instruction tests rest on the same widths, count bytes and limits.
 */
#include "backend/byte_encoder.h"

#include <gtest/gtest.h>

#include <functional>

#include "backend/byte_items.h"
#include "byte_bytes.h"
#include "syntax/fatal.h"

namespace byte_encoder_test {

using namespace orvo;
using L = LinkedInstr;

namespace {

// The encoding is held as a function, not as a finished string, so that a row meant to fail does
// so inside fatalText and not while the table is being built.
struct ItemCase {
  const char* what;
  std::function<std::string()> encode;
  std::string out;  // the bytes, or the message when error is set
  bool error = false;
};

// Multi-byte numbers go out high byte first, so 300 is 1, 44. Only that first byte can overflow:
// 65536 >> 8 is 256, hence "chr 256". A negative number is shifted as an unsigned 64-bit one, so
// -1 as a short reports 2^56 - 1 and as an int 2^40 - 1. Flags are a count byte and a 32-bit
// number whose lowest bit is the last flag: 101 gives 5.
TEST(ByteItems, NumbersAtTheirLimits) {
  const std::vector<ItemCase> cases = {
      {"byte 255", [] { return encodebyte(255); }, bytes({255})},
      {"byte 256", [] { return encodebyte(256); }, "chr 256", true},
      {"byte -1", [] { return encodebyte(-1); }, "chr -1", true},
      {"short 300", [] { return encodeasshort(300); }, bytes({1, 44})},
      {"short 65535", [] { return encodeasshort(65535); }, bytes({255, 255})},
      {"short 65536", [] { return encodeasshort(65536); }, "chr 256", true},
      {"short -1", [] { return encodeasshort(-1); }, "chr 72057594037927935", true},
      {"int 1000", [] { return encodeint(1000); }, bytes({0, 0, 3, 232})},
      {"int 4294967295", [] { return encodeint(4294967295); }, bytes({255, 255, 255, 255})},
      {"int 4294967296", [] { return encodeint(4294967296); }, "chr 256", true},
      {"int -1", [] { return encodeint(-1); }, "chr 1099511627775", true},
      {"signed -1", [] { return encodeSigned32(-1); }, bytes({255, 255, 255, 255})},
      {"signed min", [] { return encodeSigned32(INT32_MIN); }, bytes({128, 0, 0, 0})},
      {"signed max + 1", [] { return encodeSigned32(2147483648); },
       "cannot encode byte code: integer 2147483648 outside the 32-bit range", true},
      {"refs", [] { return encodelabs({7, 256}); }, bytes({2, 0, 0, 0, 7, 0, 0, 1, 0})},
      {"256 refs", [] { return encodelabs(std::vector<int64_t>(256, 0)); }, "chr 256", true},
      {"no flags", [] { return encodeflags({}); }, bytes({0, 0, 0, 0, 0})},
      {"flags 101", [] { return encodeflags({{true, false, true}}); }, bytes({3, 0, 0, 0, 5})},
      {"flag before the last 32", [] { return encodeflags({std::vector<bool>(33, true)}); }, "chr 511", true},
      {"33 flags, the first false",
       [] {
         // The first of 33 flags would be bit 32. With it false the rest make 2^32 - 1, which
         // still fits in four bytes; with it true the top byte would be 511.
         std::vector<bool> f(33, true);
         f[0] = false;
         return encodeflags({f});
       },
       bytes({33, 255, 255, 255, 255})},
      {"char 255", [] { return encodechar(255); }, bytes({255})},
      {"char 256", [] { return encodechar(256); }, "cannot encode byte code: character '\\256' above code 255", true},
  };
  for (const ItemCase& c : cases) {
    if (c.error) EXPECT_EQ(fatalText(c.encode), c.out) << c.what;
    else EXPECT_EQ(c.encode(), c.out) << c.what;
  }
}

// A length up to 254 takes one byte. From 255 on, a byte 255 is followed by the length less 255,
// so 255 becomes 255, 0 and 510, the longest possible, becomes 255, 255.
TEST(ByteItems, StringLengths) {
  EXPECT_EQ(encodestring(""), bytes({0}));
  const std::string s254 = encodestring(std::string(254, 'a'));
  EXPECT_EQ(s254.size(), 255u);
  EXPECT_EQ(s254.substr(0, 2), bytes({254, 'a'}));
  const std::string s255 = encodestring(std::string(255, 'a'));
  EXPECT_EQ(s255.size(), 257u);
  EXPECT_EQ(s255.substr(0, 3), bytes({255, 0, 'a'}));
  const std::string s510 = encodestring(std::string(510, 'a'));
  EXPECT_EQ(s510.size(), 512u);
  EXPECT_EQ(s510.substr(0, 3), bytes({255, 255, 'a'}));
  EXPECT_EQ(fatalText([] { encodestring(std::string(511, 'a')); }),
            "cannot encode byte code: string of 511 characters, longer than 510: \"" + std::string(40, 'a') + "\"...");
  // A character is a code point: up to code 255 it is one byte.
  EXPECT_EQ(encodestring("\xc3\xa9x"), bytes({2, 233, 'x'}));
  // The two bytes c4 80 are the single code point 256, which the message shows in decimal.
  EXPECT_EQ(fatalText([] { encodestring("a\xc4\x80"); }),
            "cannot encode byte code: character '\\256' above code 255 in string \"a\\256\"");
  // A list of strings starts with a two-byte count, and each string then carries its own length.
  EXPECT_EQ(encodestrs({"a", "bc"}), bytes({0, 2, 1, 97, 2, 98, 99}));
  EXPECT_EQ(encodestrs({}), bytes({0, 0}));
}

// The instruction's code comes first, then its operands, each in a fixed width. They need not keep
// the constructor's order: CallVarF(1, 2, 3) writes 3, 1, 2. MkNone writes no operand at all, so
// its -1 is not refused.
TEST(ByteEncoder, Instructions) {
  const std::vector<std::pair<L, std::string>> cases = {
      {L::MkBool(true), bytes({5})},
      {L::MatchBool(false), bytes({40})},
      {L::Goto(7), bytes({23, 0, 0, 0, 7})},
      {L::Within(12, 1000), bytes({82, 0, 0, 0, 12, 0, 0, 3, 232})},
      {L::CallVarF(1, 2, 3), bytes({69, 3, 1, 2})},
      {L::Rule(4, std::vector<int64_t>{}), bytes({61, 0, 0, 0, 4, 0})},
      {L::Require(1, Requires{}), bytes({63, 0, 0, 0, 1, 0, 0, 0, 0, 0})},
      {L::Require(1, Requires{{true, false, true}}), bytes({63, 0, 0, 0, 1, 3, 0, 0, 0, 5})},
      {L::Stream(0, Direction::InOut, 1, 2, 3, 4, 5),
       bytes({59, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5})},
      {L::MkInt(-2), bytes({10, 255, 255, 255, 254})},
      {L::MkNone(-1), bytes({15})},
      {L::CallPrim(35, UnTyped()), bytes({26, 35})},
      {L::Box(0, 1, 2, 3, 4, 5, 6, 7, 4294967295),
       bytes({58, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 4, 5, 6, 0, 0, 0, 7, 255, 255, 255, 255})},
  };
  for (const auto& [instr, out] : cases) EXPECT_EQ(bytecodeconst(instr), out) << showLinkedInstr(instr);
  EXPECT_EQ(bytecodeconv({}), std::string(8, '\0'));
  // Two four-byte numbers precede the code: 2 instructions, then 3 bytes, one for Return and two
  // for Push.
  EXPECT_EQ(bytecodeconv({L::Return(), L::Push(1)}), bytes({0, 0, 0, 2, 0, 0, 0, 3, 27, 0, 1}));
}

// An operand too large for its width and an instruction that has no byte form both end in a fatal
// error. Box refuses -1 in its last place, though 4294967295 is accepted there.
TEST(ByteEncoder, Refusals) {
  const std::vector<std::pair<L, std::string>> cases = {
      {L::Push(300), "chr 300"},
      {L::Push(-1), "chr -1"},
      {L::Box(0, 1, 2, 3, 4, 5, 6, 7, -1), "chr 1099511627775"},
      {L::MatchInt(int64_t{1} << 31), "cannot encode byte code: integer 2147483648 outside the 32-bit range"},
      {L::MkChar(U'\x100'), "cannot encode byte code: character '\\256' above code 255"},
      {L::Label("l"), "cannot encode byte code: Label \"l\""},
      {L::MatchFloat64(3), "cannot encode byte code: MatchFloat64 3"},
      {L::Operation(0, "a", "b", "c"), "cannot encode byte code: Operation 0 \"a\" \"b\" \"c\""},
  };
  for (const auto& [instr, message] : cases) {
    EXPECT_EQ(fatalText([&] { bytecodeconst(instr); }), message) << showLinkedInstr(instr);
  }
}

}  // namespace

}  // namespace byte_encoder_test
