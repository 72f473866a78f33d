#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "machine.h"
#include "parlo.h"

extern "C" {
#include "descriptor.h"
}

namespace parlo_test {

using namespace rtstest;

namespace {

struct Read {
  bool ok;
  std::string value;
};

// Parses one value of text by type into the heap.
Read readOne(textin_t *src) {
  HEAP dest;
  dest.hp = hp;
  bool ok = parseText(src, &dest);
  return {ok, show(dest.hp)};
}

TEST(Parlo, OneValueByDescriptor) {
  struct Case {
    const char *type, *text;
    bool ok;
    const char *value;
  } cases[] = {
      {"i", " 42\n", true, "42"},
      {"i", "42", true, "42"},  // ends at the end of the input
      {"i", "-17 ", true, "-17"},
      {"i", "+5", true, "5"},
      {"i", "4294967297", true, "1"},  // 32 bits, wrapping
      {"i", "42x", false, "null"},
      {"i", "-", false, "null"},
      {"i", "", false, "null"},
      {"f", "1.5e2", true, "150"},
      {"f", "-0.25", true, "-0.25"},
      {"f", "2e-1", true, "0.2"},
      {"f", "1e99999", true, "inf"},
      {"f", "1e-99999", true, "0"},
      {"f", ".5", false, "null"},
      {"b", "true", true, "true"},
      {"b", " false\n", true, "false"},
      {"b", "tru", false, "null"},
      {"b", "fals e", false, "null"},
      {"c", "x", true, "'x'"},
      {"c", "", false, "null"},
      {"s3", "abcdef", true, "\"abc\""},
      {"w2", "AB", true, "16706"},
      {"w2", "A", false, "null"},
      {"t2is3", "7 xyz", true, "(7, \"xyz\")"},
      {"t2ii", "7 x", false, "null"},
      {"v3i", "1 2 3", true, "<1, 2, 3>"},
      {"t2v0ii", "5", true, "(<>, 5)"},  // v0 still consumes its element
      {"t2cc", "ab", true, "('a', 'b')"},
      {"x", "1", false, "null"},
      {"t2iq", "1 2", false, "null"},
  };
  for (auto &c : cases) {
    resetMachine(false);
    textin_t src;
    setTextSourceString(&src, c.type, c.text, (int32)std::strlen(c.text));
    Read r = readOne(&src);
    EXPECT_EQ(r.ok, c.ok) << c.type << " " << c.text;
    EXPECT_EQ(r.value, c.value) << c.type << " " << c.text;
    EXPECT_EQ(src.type, c.type);  // kept for the next value
  }
}

TEST(Parlo, AStringCutShortKeepsItsLengthAndIsZeroFilled) {
  resetMachine(false);
  std::memset(heap, 0x55, sizeof(HEAP) * 8);
  textin_t src;
  setTextSourceString(&src, "s3", "ab", 2);
  HEAP dest;
  dest.hp = heap;
  EXPECT_FALSE(parseText(&src, &dest));
  EXPECT_EQ(heap[1].lv, 3);
  EXPECT_EQ(std::string(heap[2].str, 8), std::string("ab\0\0\0\0\0\0", 8));
}

// Successive values of one source; "null" is a value that failed.
TEST(Parlo, SuccessiveValuesThenTheEnd) {
  struct Case {
    const char *text;
    std::vector<std::string> values;
  } cases[] = {
      {"1 2\n3", {"1", "2", "3", "null", "null"}},
      {"1 x 3", {"1", "null", "3", "null"}},  // reading goes on after a bad value
      {"", {"null"}},
  };
  for (auto &c : cases) {
    resetMachine(false);
    textin_t src;
    setTextSourceString(&src, "i", c.text, (int32)std::strlen(c.text));
    for (auto &want : c.values) {
      Read r = readOne(&src);
      EXPECT_EQ(r.value, want) << c.text;
      EXPECT_EQ(r.ok, want != "null") << c.text;
    }
    EXPECT_EQ(src.len, TEXT_ENDED) << c.text;
  }
}

// After a value in a wrong format its whole token is skipped and kept to be
// shown (its first TOKEN_SHOWN characters); the next value is read on.
TEST(Parlo, ABadValueSkipsItsWholeToken) {
  const std::string longToken(TOKEN_SHOWN + 5, 'z');
  struct Case {
    const char *type;
    std::string text, token;
    size_t length;
    const char *next;
  } cases[] = {
      {"i", "12a5 3", "12a5", 4, "3"},
      {"i", "--5\n7", "--5", 3, "7"},
      {"f", ".5 1.5", ".5", 2, "1.5"},
      {"i", "1.2", "1.2", 3, "null"},  // the last token, at the end of the text
      {"t2ii", "1 2x 4 5", "2x", 2, "(4, 5)"},
      {"i", longToken + " 9", longToken.substr(0, TOKEN_SHOWN), longToken.size(), "9"},
  };
  for (auto &c : cases) {
    resetMachine(false);
    textin_t src;
    setTextSourceString(&src, c.type, c.text.c_str(), (int32)c.text.size());
    EXPECT_FALSE(readOne(&src).ok) << c.text;
    EXPECT_TRUE(src.skipped) << c.text;
    uint32 shown = src.tokenLen < TOKEN_SHOWN ? src.tokenLen : TOKEN_SHOWN;
    EXPECT_EQ(std::string(src.token, shown), c.token) << c.text;
    EXPECT_EQ(src.tokenLen, c.length) << c.text;
    EXPECT_EQ(readOne(&src).value, c.next) << c.text;
    EXPECT_FALSE(src.skipped) << c.text;
  }
}

std::string tempFile(const std::string &text) {
  const char *dir = std::getenv("TMPDIR");
  std::string path = std::string(dir ? dir : "/tmp") + "/parloXXXXXX";
  int fd = mkstemp(path.data());
  EXPECT_EQ(write(fd, text.data(), text.size()), (ssize_t)text.size());
  close(fd);
  return path;
}

TEST(Parlo, FileSourceReadsInBlocksUntilTheEndOfFile) {
  resetMachine(false);
  // 2500 bytes: 250 strings of 9 characters and a newline.
  std::string text;
  for (int i = 0; i < 250; i++) text += std::to_string(100000000 + i) + "\n";
  std::string path = tempFile(text);
  textin_t src;
  setTextSourceFile(&src, "t2s9c", open(path.c_str(), O_RDONLY));
  int values = 0, refills = 0;
  int32 lastPos = 0;
  for (;; values++) {
    hp = heap;
    Read r = readOne(&src);
    if (!r.ok) break;
    ASSERT_EQ(r.value, "(\"" + std::to_string(100000000 + values) + "\", '\n')");
    if (src.pos < lastPos) refills++;
    lastPos = src.pos;
  }
  EXPECT_EQ(values, 250);
  EXPECT_EQ(refills, 2);  // three reads of 1000, 1000 and 500 bytes
  EXPECT_TRUE(isTextEOF(&src));
  closeText(&src);
  EXPECT_TRUE(isTextClosed(&src));
  unlink(path.c_str());
}

TEST(Parlo, ALastValueWithoutNewlineInAFile) {
  resetMachine(false);
  std::string path = tempFile("41 42");
  textin_t src;
  setTextSourceFile(&src, "i", open(path.c_str(), O_RDONLY));
  EXPECT_EQ(readOne(&src).value, "41");
  Read last = readOne(&src);
  EXPECT_TRUE(last.ok);
  EXPECT_EQ(last.value, "42");
  EXPECT_FALSE(readOne(&src).ok);
  EXPECT_TRUE(isTextEOF(&src));
  closeText(&src);
  unlink(path.c_str());
}

TEST(Parlo, ClosingStandardInputKeepsItOpen) {
  textin_t src;
  setTextSourceFile(&src, "i", 0);
  closeText(&src);
  EXPECT_NE(fcntl(0, F_GETFD), -1);
  EXPECT_EQ(src.fd, -1);
  EXPECT_EQ(src.buff, nullptr);
  EXPECT_EQ(src.ch, 0);
}

}  // namespace

// The cells a descriptor needs: counts too large for 32 bits saturate, so a
// buffer sized by them is refused instead of being written past (nested
// vectors of huge counts once wrapped round to a small size).
TEST(Parlo, CellCountsSaturate) {
  EXPECT_EQ(descriptorCells("t2is3"), 2u + 2 + 2 + 3);
  EXPECT_EQ(descriptorCells("v3i"), 2u + 3 + 3 * 2);
  EXPECT_EQ(descriptorCells("v1v111v1v1111111111111111111111i"), UINT32_MAX);
  EXPECT_EQ(descriptorCells("s99999999999"), 2u + (UINT32_MAX + 7ull) / 8);
}

// A list's element is part of its descriptor: the fields after it are
// counted as read, so a buffer of the cells counted holds the value (the
// element was once taken for the next field, here a vector then counted
// as one integer, and the reading wrote past the buffer).
TEST(Parlo, CellsPassOverAListsElement) {
  const char* type = "t2v0liv3i";
  const uint32 cells = descriptorCells(type);
  EXPECT_EQ(cells, 2u + 2 + 2 + (2 + 3 + 3 * 2));
  std::vector<HEAP> heap(cells);
  textin_t src;
  const std::string text = "1 2 3\n";
  setTextSourceString(&src, type, text.c_str(), static_cast<int32>(text.size()));
  HEAP dest;
  dest.hp = heap.data();
  EXPECT_TRUE(parseText(&src, &dest));
  closeText(&src);
}

}  // namespace parlo_test
