/*
 * Checks how documents built from texts, rows, columns and hangs are laid out, by comparing
 * renderDoc's output with exact strings. Short helpers build the documents, and a table pairs each
 * with its expected text; rowUpTo adds cases on both sides of a width limit. Other tests check the
 * capped length count, that an already rendered text behaves like a plain text of the same
 * content, and punctuation. The last one limits the CPU time for deeply nested hangs, where a
 * layout that measures its inner parts again and again becomes slow.
 */
#include "printer/doc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printer/pretty.h"

#include "cpu_time.h"

namespace doc_test {

namespace {

using namespace Pretty;

Doc t(const std::string& s) { return text(s); }
std::string xs(size_t k) { return std::string(k, 'x'); }
Doc X(size_t k) { return text(xs(k)); }
Doc blank2(const Doc& a, const Doc& b) { return besideBlank(a, b); }
// The blank on top ends up behind the last line of whatever stands to the left, and the bar goes
// on the next line in that column. Beside "  e1" this gives "  e1 " and then four blanks and "|".
Doc bar() { return aboveNoOverlap(t(" "), t("|")); }
// The smallest hang: "if " and k characters in a row, or the x's on a line of their own, indented
// by two.
Doc ifHang(size_t k) { return hang(t("if"), 2, X(k)); }

struct Case {
  std::string name;
  Doc doc;
  std::string rendered;
};

// A fitting row of k characters that is a row exactly when k <= last.
void rowUpTo(std::vector<Case>& cases, const std::string& name, size_t last, const std::string& before,
             const std::string& after, const std::string& brokenBefore, const std::string& brokenAfter,
             Doc (*build)(size_t)) {
  // Two widths that fit and one that does not, so a limit that is off by one in either direction
  // fails.
  for (size_t k : {last - 1, last, last + 1}) {
    const std::string x = xs(k);
    cases.push_back({name + " k=" + std::to_string(k), build(k),
                     k <= last ? before + " " + x + after : brokenBefore + x + brokenAfter});
  }
}

TEST(Doc, LaysOutAsDefined) {
  // The empty document is not the same as t(""), which is a line without characters: besideBlank
  // adds its blank before t("") but not before none.
  const Doc none;
  // The number in a name groups cases of one rule. In group 1 the lower part joins the upper line
  // if it starts at least one column past its end: after "ab", nesting by 3 gives "ab c", but
  // nesting by 2 starts a new line. In group 14 a row holds up to 67 characters: "let x = " and 59
  // x's make 67, while with 60 the outer hang breaks and the inner row, "x = " and 60, still fits.
  // In group 18 the right part may have 69 characters, its line breaks included.
  std::vector<Case> cases = {
      {"1 overlap by two", above(t("ab"), nest(4, t("c"))), "ab  c"},
      {"1 overlap by one", above(t("ab"), nest(3, t("c"))), "ab c"},
      {"1 line ends at its start", above(t("ab"), nest(2, t("c"))), "ab\n  c"},
      {"2 empty text above", above(t(""), nest(2, t("r"))), "  r"},
      {"2 no overlap", aboveNoOverlap(t("ab"), nest(4, t("c"))), "ab\n    c"},
      {"2 overlap keeps the rest", above(t("ab"), nest(5, above(t("c"), t("d")))), "ab   c\n     d"},
      {"3 blank before empty text", blank2(t("x"), t("")), "x "},
      {"3 blank before nothing", blank2(t("x"), none), "x"},
      {"3 blank after empty text", blank2(t(""), t("x")), " x"},
      {"4 column skips empty", column({t(""), t("-- 0"), none, t("program")}), "\n-- 0\nprogram"},
      {"4 empty texts", above(t(""), t("")), "\n"},
      {"4 empty document", none, ""},
      {"5 beside", beside(t("ab"), above(t("c"), t("d"))), "abc\n  d"},
      {"5 beside with blank", blank2(t("ab"), above(t("c"), t("d"))), "ab c\n   d"},
      {"5 nest on the right", beside(t("a"), nest(4, t("b"))), "ab"},
      {"6 matches", column({beside(above(t("(p) ->"), nest(2, t("e1"))), bar()), above(t("(q) ->"), nest(2, t("e2")))}),
       "(p) ->\n  e1 \n    |\n(q) ->\n  e2"},
      {"7 data",
       rowBlanks({t("data"), t("Maybe"), rowBlanks({t("a")}), t("="),
                  nest(2, rowBlanks({beside(t("Nothing"), bar()), rowBlanks({t("Just"), t("a")})}))}),
       "data Maybe a = Nothing \n" + std::string(22, ' ') + "| Just a"},
      {"8 parens", parens(column({beside(t("c.y"), t(",")), t("d.z")})), "(c.y,\n d.z)"},
      {"8 parens of nothing", parens(none), "()"},
      {"8 braces", braces(column({beside(above(t("f1"), t("f2")), t(";")), t("g")})), "{f1\n f2;\n g}"},
      {"9 indented empty line", nest(3, above(t("a"), t(""))), "   a\n   "},
      {"9 line break in a text", nest(3, t("a\nb")), "   a\nb"},
      {"14 let x", hang(t("let"), 2, hang(t("x ="), 2, X(59))), "let x = " + xs(59)},
      {"14 let x inner row", hang(t("let"), 2, hang(t("x ="), 2, X(60))), "let\n  x = " + xs(60)},
      {"14 let x inner row last", hang(t("let"), 2, hang(t("x ="), 2, X(63))), "let\n  x = " + xs(63)},
      {"14 let x broken", hang(t("let"), 2, hang(t("x ="), 2, X(64))), "let\n  x =\n    " + xs(64)},
      {"15 member of two lines", hang(t("if"), 2, above(t("a"), t("b"))), "if\n  a\n  b"},
      {"15 empty member", hang(t("if"), 2, none), "if"},
      {"15 empty text member", hang(t("if"), 2, t("")), "if "},
      {"16 line break counted", hang(t("if"), 2, t(xs(62) + "\ny")), "if " + xs(62) + "\ny"},
      {"16 line break counted, too long", hang(t("if"), 2, t(xs(63) + "\ny")), "if\n  " + xs(63) + "\ny"},
      {"17 no overlap in a column", hang(t("a"), 4, X(70)), "a\n    " + xs(70)},
      {"18 69", ppBesideOrAbove(t("in"), X(69)), "in " + xs(69)},
      {"18 70", ppBesideOrAbove(t("in"), X(70)), "in\n" + xs(70)},
      {"18 two lines of 69", ppBesideOrAbove(t("in"), above(X(34), X(34))), "in " + xs(34) + "\n   " + xs(34)},
      {"18 two lines of 70", ppBesideOrAbove(t("in"), above(X(34), X(35))), "in\n" + xs(34) + "\n" + xs(35)},
  };
  std::string umlauts;
  // Each umlaut is two bytes in UTF-8. The 64 of them fit after "if " as 67 code points, though
  // they take 128 bytes.
  for (int i = 0; i < 64; ++i) umlauts += "\xc3\xa4";
  cases.push_back({"19 code points", hang(t("if"), 2, t(umlauts)), "if " + umlauts});

  rowUpTo(cases, "10 hang", 64, "if", "", "if\n  ", "", ifHang);
  // Two limits meet here: 67 characters of text without the indentation, and 100 columns with it.
  // At nest 33 both are reached with k=64 (33+3+64), while at nest 40 the columns decide, 40+3+57
  // being 100.
  for (auto [i, last] : std::vector<std::pair<size_t, size_t>>{{33, 64}, {34, 63}, {40, 57}}) {
    const std::string ind(i, ' ');
    for (size_t k : {last, last + 1})
      cases.push_back({"11 nest " + std::to_string(i) + " k=" + std::to_string(k),
                       nest(static_cast<int64_t>(i), ifHang(k)),
                       k <= last ? ind + "if " + xs(k) : ind + "if\n" + ind + "  " + xs(k)});
  }
  // Text that follows on the same line counts towards the 67: 3+51, a blank and the 12 characters
  // of "<<Just int>>".
  rowUpTo(cases, "12 text after", 51, "if", " <<Just int>>", "if\n  ", " <<Just int>>",
          [](size_t k) { return blank2(ifHang(k), t("<<Just int>>")); });
  // Text to the left counts as well: "abif " takes 5, which leaves 62. The broken part is indented
  // from the column of "if", so by 4.
  rowUpTo(cases, "12 text before", 62, "abif", "", "abif\n    ", "",
          [](size_t k) { return beside(t("ab"), ifHang(k)); });
  // Blanks that fill the gap of an overlap count as text, so 2+3+62 makes 67.
  rowUpTo(cases, "13 overlap blanks are text", 62, "  if", "", "  if\n    ", "",
          [](size_t k) { return above(t(""), nest(2, ifHang(k))); });
  // On a line of its own the two blanks are indentation and do not count, so 64 fits again.
  rowUpTo(cases, "13 own line", 64, "a\n  if", "", "a\n  if\n    ", "",
          [](size_t k) { return aboveNoOverlap(t("a"), nest(2, ifHang(k))); });

  for (const Case& c : cases) EXPECT_EQ(renderDoc(c.doc), c.rendered) << c.name;
}

TEST(Doc, RenderedLengthStopsAtItsLimit) {
  // The line break counts as one character: 34+1+35 is 70.
  EXPECT_EQ(renderedLengthUpTo(column({X(34), X(35)}), 1000), 70u);
  // A longer document gives the limit itself, so a result equal to the limit means "at least this
  // long".
  EXPECT_EQ(renderedLengthUpTo(column({X(34), X(35)}), 10), 10u);
  EXPECT_EQ(renderedLengthUpTo(Doc(), 10), 0u);
}

// A rendered text stands wherever a text of its rendering would, in the
// layout around it and in its length; none of its lines is indented again.
TEST(Doc, RenderedTextIsTheTextOfItsRendering) {
  const Doc inner[] = {above(t("ab"), nest(2, t("c\xc3\xa9"))), fitRow({X(40), X(40)}), column({}), ifHang(20)};
  for (const Doc& d : inner) {
    const std::string whole = renderDoc(d);
    // The unary plus turns each lambda into a plain function pointer; without it the list would
    // hold four different types and the loop would not compile.
    for (auto place : {+[](const Doc& x) { return x; }, +[](const Doc& x) { return besideBlank(t("let"), x); },
                       +[](const Doc& x) { return nest(3, above(t("a"), x)); },
                       +[](const Doc& x) { return fitRow({X(20), x, t("z")}); }}) {
      EXPECT_EQ(renderDoc(place(renderedText(d))), renderDoc(place(text(whole)))) << whole;
      EXPECT_EQ(renderedLengthUpTo(place(renderedText(d)), 1000), renderedLengthUpTo(place(text(whole)), 1000));
    }
  }
}

TEST(Doc, PunctuateLeavesTheLast) {
  EXPECT_EQ(renderDoc(rowBlanks(punctuate(comma(), {t("a"), t("b"), t("c")}))), "a, b, c");
  // A row puts nothing between its parts; the one blank in the result comes from blank().
  EXPECT_EQ(renderDoc(row({number(-12), semi(), equals(), blank(), doubleQuotes(t("s")), brackets(t("l"))})),
            "-12;= \"s\"[l]");
}

double secondsFor(const Doc& d) {
  orvotest::CpuTimer timer;
  renderDoc(d);
  return timer.seconds();
}

TEST(Doc, NestedFittingRowsAreCheap) {
  orvotest::CpuTimer timer;
  Doc hangs = above(t("a"), t("b"));
  Doc besides = X(10), oneLiners = X(1);
  // Every round wraps the previous document in another hang, so doing the inner layout twice per
  // level would double the work 300 times over.
  for (int i = 0; i < 300; ++i) {
    hangs = hang(t("if"), 2, above(hangs, t("c")));
    oneLiners = hang(t("if"), 2, oneLiners);
    besides = ppBesideOrAbove(t("in"), above(besides, hang(t("let"), 2, X(5))));
  }
  // Read before any rendering, so that work done while the documents are built is counted, and
  // counted once.
  const double building = timer.seconds();
  EXPECT_LT(building + secondsFor(hangs) + secondsFor(oneLiners) + secondsFor(besides), 10.0);
}

}  // namespace

}  // namespace doc_test
