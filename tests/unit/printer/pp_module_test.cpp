/*
 * Checks the rendering of whole modules and of the parts that only occur there, such as box bodies
 * and link properties. A module text starts with counts and a checksum, then lists types,
 * functions in braces, boxes and the expression. Functions are grouped into letrec blocks, and the
 * experimental switch changes that grouping. The tests turn this switch on and do not turn it off,
 * so checks for the other state are guarded and come first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pp_fixture.h"
#include "syntax/state.h"
#include "tree_builder.h"
#include "type_terms.h"

namespace pp_module_test {

namespace {

using namespace orvotest::tree;
using namespace pptest;
namespace tt = typeterms;

// Adds up bytes, which equals the printer's sum of code points only while the texts are plain
// ASCII. The unsigned char keeps bytes above 127 from counting as negative.
int64_t codeSum(const std::string& s) {
  int64_t sum = 0;
  for (unsigned char c : s) sum += c;
  return sum;
}

std::string moduleText(const std::vector<DeclP>& decls, const Typing::TEnv& env = Typing::TEnv()) {
  return Pretty::renderDoc(Pretty::ppPrimeModule(env, AModule{"m", decls}));
}

TEST(PrettyModule, BodiesLinkPropertiesAndPairs) {
  // Rules line up behind the leading remark: "{-fair-} " is 9 characters wide, so the second rule
  // starts at column 9 and the results at 11. The semi-fair body holds two rule lists, but only
  // the first is printed.
  const std::vector<std::pair<Pretty::Doc, std::string>> cases = {
      {Pretty::pp(unfair({})), "{-unfair-}"},
      {Pretty::pp(fair({{id("a"), id("b")}, {id("c"), id("d")}})),
       "{-fair-} (a ) ->\n           b  \n             |\n         (c ) ->\n           d "},
      {Pretty::pp(Body{RFairB{{{id("a"), id("b")}}, {{id("c"), id("d")}}, std::nullopt, {}, {}}}),
       "{-semi-fair-} (a ) ->\n                b "},
      {Pretty::pp(LinkProp{LPInitial{num(0)}}), "initially 0 "},
      {Pretty::pp(LinkProp{LPTrace{}}), "trace"},
      {Pretty::pp(LinkProp{LPWithin{{5, "ms"}}}), "within 5ms"},
      {Pretty::pp(LinkProp{LPTimeout{{2, "s"}}}), "timeout 2s"},
  };
  for (const auto& [doc, text] : cases) EXPECT_EQ(Pretty::renderDoc(doc), text);
}

TEST(PrettyModule, ChecksumSumsCodePoints) {
  // "ab" and "c ", the line break counting 10; code points of two to four
  // bytes; bytes of no valid sequence (a lead byte cut short, 0xff), each
  // counting its own value; and the blank after each expression.
  const std::pair<std::string, int64_t> cases[] = {
      {"ab\nc", 97 + 98 + 10 + 99 + 32},
      {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", 233 + 0x20ac + 0x1f600 + 32},
      {"\xe2(\xff\xc3", 0xe2 + '(' + 0xff + 0xc3 + 32},
  };
  // An expression that is a bare identifier puts the bytes of its name into the text unescaped.
  // The first case adds up to 97 + 98 + 10 + 99 + 32 = 336.
  for (const auto& [name, sum] : cases) {
    const std::string text = moduleText({exprD(id(name))});
    // Searches for the checksum line alone, so the case does not depend on the rest of the module
    // text.
    EXPECT_NE(text.find("-- checksum: " + std::to_string(sum) + "\n"), std::string::npos) << text;
  }
}

TEST(PrettyModule, WholePrograms) {
  const TypeDefs::TypeP bundle = tt::tuple({tt::intTy()});
  const Typing::TEnv env = envOf({{"f", tt::arrow(tt::intTy(), tt::intTy())},
                                  {"g", tt::arrow(tt::intTy(), tt::intTy())},
                                  {"b", tt::arrow(bundle, bundle)},
                                  {"main", tt::intTy()}});
  // The wire declaration does not appear in the expected text, yet it counts among the 6
  // declarations and in the checksum.
  const DeclP T = typeD("T", intT()), W = wire("b", {stream("s")}, {stream("t")});
  const DeclP f = fun("f", {id("x")}, ifE(id("x"), num(1), num(2)));
  const DeclP b = box("b", unfair({{id("v"), id("v")}}), ports({{"x"}}), ports({{"y"}}));
  const DeclP g = mkDecl(MFunD{"g", {{{num(0)}, num(1)}, {{id("n")}, id("n")}}});
  const DeclP x = exprD(ap("f", {num(3)}));
  const std::vector<DeclP> decls = {T, W, f, b, g, x};
  // The checksum covers each declaration rendered on its own, so headings, braces, separators and
  // added indentation do not count.
  int64_t sum = 0;
  for (const DeclP& d : decls) sum += codeSum(shown(d, env));
  // Inside a block the text stands behind a one-character brace, so each further line moves right
  // by one blank.
  const auto shifted = [&](const DeclP& d) {
    std::string s = shown(d, env), out;
    for (char c : s) out += c == '\n' ? std::string("\n ") : std::string(1, c);
    return out;
  };
  const std::string head = "\n-- 6 declarations in total\n-- 2 function declarations, split into ";
  const std::string middle = " letrec blocks\n-- checksum: " + std::to_string(sum) + "\nprogram\n" + shown(T, env) +
                             "\n-- type of main\n-- val main :: int\n-- Functions\n";
  const std::string tail = "\n-- Boxes\n" + shown(b, env) + "\n-- Expression:\n" + shown(x, env);
  // Skipped if the switch is already on, since then f and g would share one block instead of
  // having one each.
  if (!orvo::experimentalSwitch(true)) {
    EXPECT_EQ(moduleText(decls, env), head + "2" + middle + "{" + shifted(f) + "}\n{" + shifted(g) + "}" + tail);
  }
  orvo::setExperimentalSwitch();
  EXPECT_EQ(moduleText(decls, env), head + "1" + middle + "{" + shifted(f) + ";\n " + shifted(g) + "}" + tail);
  // With the switch on, an empty program still has one block, printed as {}.
  EXPECT_EQ(moduleText({}),
            "\n-- 0 declarations in total\n-- 0 function declarations, split into 1 letrec blocks\n-- checksum: 0\n"
            "program\n\n-- Functions\n{}\n-- Boxes\n");
}

TEST(PrettyModule, EmptyProgramAndGroups) {
  // The counterpart with the switch off: no functions give no blocks, so the count is 0 and no
  // braces appear.
  if (!orvo::experimentalSwitch(true)) {
    EXPECT_EQ(moduleText({}),
              "\n-- 0 declarations in total\n-- 0 function declarations, split into 0 letrec blocks\n-- checksum: 0\n"
              "program\n\n-- Functions\n-- Boxes\n");
  }
  // Two declarations of one name both show the first; a name without a
  // declaration shows an empty line; groups without functions are dropped.
  const Typing::TEnv env = envOf({{"h", tt::intTy()}});
  // The groups below hold only the second h, but its name is looked up in the declaration list, so
  // the text is "h = 1" both times.
  const DeclP first = fun0("h", num(1)), second = fun0("h", num(2));
  const Typing::DepGroups groups = {Typing::AcyclicSCC{second}, Typing::CyclicSCC{{fun0("k", num(0)), second}},
                                    Typing::AcyclicSCC{typeD("T", intT())}};
  // In the cyclic group k is not in the list: it leaves an empty text before the ";", and h
  // follows on the next line.
  EXPECT_EQ(Pretty::renderDoc(Pretty::ppPrimeFunGroups(env, {typeD("T", intT()), first, second}, groups)),
            "{h = 1 }\n{;\n h = 1 }");
}

}  // namespace

}  // namespace pp_module_test
