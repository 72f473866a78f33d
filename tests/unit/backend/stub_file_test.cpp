/*
 * Checks the C stub file generated for a module's foreign imports and operations. parseEntity
 * splits an import string into kind, header, address mark and C name, and marshalSpec describes
 * how a value of a type crosses to C. stubFileText combines both into one CCALL macro per
 * function, followed by the ccalls table and its count. What cannot be expressed in C ends in a
 * Fatal, whose message the tests compare.
 */
#include "backend/stub_file.h"

#include <gtest/gtest.h>

#include "printer/show_annot.h"
#include "syntax/fatal.h"

namespace stub_file_test {

using namespace orvo;
using namespace AbsSyn;

namespace {

TypeP intT(int64_t n) { return mkType(IntT{n}); }
TypeP fun(TypeP a, TypeP r) { return mkType(FunT{std::move(a), std::move(r)}); }
TypeP tupleT(std::vector<TypeP> ts) { return mkType(TupleT{std::move(ts)}); }
DeclP cImport(const std::string& entity, const std::string& name, TypeP t, CallConv conv = CallConv::CCallConv) {
  return mkDecl(ForeignImpD{conv, std::nullopt, entity, name, std::move(t)});
}
std::string stubs(Decls decls) { return stubFileText(AModule{"m", std::move(decls)}); }
// Returns the message of the Fatal, or a fixed text when nothing is thrown, so that a missing
// error shows up as an ordinary mismatch.
std::string failure(Decls decls) {
  try {
    stubs(std::move(decls));
  } catch (const Fatal& e) {
    return e.what();
  }
  return "(no error)";
}

const std::string head = "#include \"am.h\" /* @NOTE: for eoami use \"ccall.h\" */\n";
const std::string count = "unsigned nccalls = sizeof(ccalls)/sizeof(CCALL);\n";

}  // namespace

// The words dynamic and wrapper count only as the entire string, so a leading space turns dynamic
// into a plain name. After an optional header and mark, the first word is the name and the rest is
// dropped: "foo.hpp bar" yields foo.hpp. The bytes C2 A0 are a no-break space in UTF-8 and
// separate words like other white space.
TEST(StubFile, Entities) {
  using K = ImportKind;
  struct Case {
    std::string entity;
    ImportEntity parsed;
  } cases[] = {
      {"math.h sin", {K::StaticImp, "math.h", false, "sin"}},
      {"math.h &errno", {K::StaticImp, "math.h", true, "errno"}},
      {"sin", {K::StaticImp, "", false, "sin"}},
      {"stdio.h", {K::StaticImp, "stdio.h", false, ""}},
      {"", {K::StaticImp, "", false, ""}},
      {"dynamic", {K::DynamicImp, "", false, ""}},
      {"wrapper", {K::WrapperImp, "", false, ""}},
      {" dynamic", {K::StaticImp, "", false, "dynamic"}},
      // The mark is found after white space with and without a header.
      {"  &foo", {K::StaticImp, "", true, "foo"}},
      {"\tm.h\xC2\xA0 & bar baz", {K::StaticImp, "m.h", true, "bar"}},
      // A header is a whole word.
      {"foo.hpp bar", {K::StaticImp, "", false, "foo.hpp"}},
      {"foo.hbar", {K::StaticImp, "", false, "foo.hbar"}},
      {".h f", {K::StaticImp, ".h", false, "f"}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseEntity(c.entity), c.parsed) << c.entity;
}

// Simple types are named by kind alone, so int 12 is just INT. Tuples and vectors go as RAW, with
// widths in bytes and a total without padding: int 32 and float 64 give 4 + 8 = 12, and bool, char
// and a string of 10 give 1 + 1 + 10 = 12.
TEST(StubFile, MarshalSpecs) {
  struct Case {
    TypeP t;
    std::string spec;
  } cases[] = {
      {mkType(BoolT{}), "BOOL, \"-\""},
      {intT(12), "INT, \"-\""},
      {mkType(StringT{std::nullopt}), "STRING, \"-\""},
      {tupleT({}), "RAW, \"t0\"/*0*/"},
      {tupleT({intT(32), mkType(FloatT{64})}), "RAW, \"t2i4f8\"/*12*/"},
      {mkType(VectorT{3, intT(8)}), "RAW, \"v3i1\"/*3*/"},
      {tupleT({mkType(BoolT{}), mkType(CharT{}), mkType(StringT{10})}), "RAW, \"t3bcs10\"/*12*/"},
      {tupleT({mkType(WordT{16}), mkType(NatT{64})}), "RAW, \"t2i2i8\"/*10*/"},
  };
  for (const Case& c : cases) EXPECT_EQ(marshalSpec(c.t), c.spec) << ShowAnnot::show(c.t);
  // A string without a size is accepted on its own but refused inside a tuple, where the total
  // would be unknown.
  for (TypeP t : {tupleT({intT(32), mkType(StringT{std::nullopt})}), mkType(ListT{intT(32)}), fun(intT(8), intT(8))}) {
    std::string msg;
    try {
      marshalSpec(t);
    } catch (const Fatal& e) {
      msg = e.what();
    }
    EXPECT_EQ(msg, "can't pass variable size type:" + ShowAnnot::show(t));
  }
}

TEST(StubFile, WholeFile) {
  EXPECT_EQ(stubs({}), head + "CCALL ccalls[] = {};\n" + count);
  // Two curried arguments, the second a tuple that counts once, which makes the stub a CCALL2.
  TypeP addT = fun(intT(32), fun(tupleT({intT(32), mkType(FloatT{64})}), intT(16)));
  // The StdCallConv import w leaves neither a stub nor a table entry. The import "m.h" names no C
  // function and falls back to its own name m, and the header is included again for every import
  // that gives it.
  EXPECT_EQ(stubs({mkDecl(OperationD{"add", "addc", addT}), cImport("m.h k", "k", intT(8)),
                   cImport("w", "w", intT(8), CallConv::StdCallConv), cImport("m.h", "m", fun(mkType(CharT{}), intT(8))),
                   cImport("dynamic", "d", intT(8))}),
            head +
                "CCALL2(ccall_add, addc, TOCINT, \"-\", TOCRAW, \"t2i4f8\"/*12*/, FROMCINT, \"-\")\n"
                "#include \"m.h\"\n"
                "CCALL0(ccall_k, k, FROMCINT, \"-\")\n"
                "#include \"m.h\"\n"
                "CCALL1(ccall_m, m, TOCCHAR, \"-\", FROMCINT, \"-\")\n"
                "CCALL0(ccall_d, d, FROMCINT, \"-\")\n"
                "CCALL ccalls[] = {{\"add\", &ccall_add}, {\"k\", &ccall_k}, {\"m\", &ccall_m}, {\"d\", &ccall_d}};\n" +
                count);
}

// The name is checked after parsing and after the fallback to the declared name, which is how f'
// is caught although its entity is empty. A leading digit is refused as well. The list argument
// passes the name check and fails in marshalling instead.
TEST(StubFile, RefusesWhatIsNotC) {
  EXPECT_EQ(failure({cImport("foo.hpp bar", "f", intT(8))}), "foreign import f: \"foo.hpp\" is not a C identifier");
  EXPECT_EQ(failure({cImport("", "f'", intT(8))}), "foreign import f': \"f'\" is not a C identifier");
  EXPECT_EQ(failure({cImport("m.h 9lives", "f", intT(8))}), "foreign import f: \"9lives\" is not a C identifier");
  TypeP bad = mkType(ListT{intT(8)});
  EXPECT_EQ(failure({cImport("f", "f", fun(bad, intT(8)))}), "can't pass variable size type:" + ShowAnnot::show(bad));
}

}  // namespace stub_file_test
