#include "syntax/utf8_pieces.h"

#include <gtest/gtest.h>

#include "syntax/show_value.h"

namespace utf8_pieces_test {

using namespace orvo;

namespace {

// A text read in three pieces, cut anywhere (inside a sequence too), gives
// the code points of the whole: valid sequences of one to four bytes,
// overlong and out-of-range forms, stray and cut-short bytes.
TEST(Utf8Pieces, AnyCutGivesTheWholeTextsCodePoints) {
  const std::string texts[] = {
      "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80z",
      "\xe2(\xff\xc3",
      "\xc0\xaf\xe0\x80\xaf\xf4\x90\x80\x80\xed\xa0\x80",
      "\xf0\x9f\x98",
      "\x80\x80\xe2\x82",
  };
  for (const std::string& text : texts) {
    const std::vector<char32_t> whole = decodeUtf8(text);
    for (size_t i = 0; i <= text.size(); ++i)
      for (size_t j = i; j <= text.size(); ++j) {
        Utf8Pieces pieces;
        std::vector<char32_t> got;
        auto keep = [&](char32_t c) { got.push_back(c); };
        const std::string_view all(text);
        pieces.add(all.substr(0, i), keep);
        pieces.add(all.substr(i, j - i), keep);
        pieces.add(all.substr(j), keep);
        pieces.finish(keep);
        EXPECT_EQ(got, whole) << i << " " << j << " of " << testing::PrintToString(text);
      }
  }
  EXPECT_EQ(decodeUtf8("\xe2(\xff\xc3"), (std::vector<char32_t>{0xe2, '(', 0xff, 0xc3}));
}

}  // namespace

}  // namespace utf8_pieces_test
