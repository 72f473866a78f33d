// The vector combinators' uses closed over the dependency table and
// generated: every function the generated code calls is defined, once, under
// the name it is called by, with the vecdef-hack switch off and on.
#include <map>

#include "syntax/state.h"
#include "vector_fixture.h"

namespace vector_closure_test {

using namespace vectorterms;

namespace {

const TypeP V3 = vec(3, intTy()), V4 = vec(4, intTy()), V23 = vec(2, V3), L = list(intTy());
const TypeP ii = arrow(intTy(), intTy());

const std::vector<BuiltinUse> uses = {
    {"vecmap", fn({V3, arrow(intTy(), boolTy()), vec(3, boolTy())})},
    {"vecmap", fn({V23, arrow(V3, V3), V23})},
    {"vecmake", fn({intTy(), fn({intTy(), boolTy(), intTy()}), boolTy(), V3})},
    {"vecdef", fn({intTy(), ii, V3})},
    {"vecdef", fn({intTy(), ii, V4})},
    {"vecfoldr", fn({V3, intTy(), fn({intTy(), intTy(), intTy()}), intTy()})},
    {"vecfoldr", fn({V3, L, fn({intTy(), L, L}), L})},
    {"vecmap", fn({vec(3, L), arrow(L, intTy()), V3})},
};

// What is wrong with the closure's declarations, one a line: a name defined
// twice, a called name not defined, a function expected and missing.
std::string faults(const std::vector<std::string>& expected) {
  const AbsSyn::Decls decls = closureDecls(uses);
  std::map<std::string, int> defined;
  for (const AbsSyn::DeclP& d : decls)
    if (const auto* f = AbsSyn::as<AbsSyn::FunD>(d)) ++defined[f->name];
  std::string out;
  for (const auto& [name, count] : defined)
    if (count != 1) out += "defined " + std::to_string(count) + " times: " + name + "\n";
  for (const std::string& f : calledFunctions(decls))
    if (!defined.count(f)) out += "not defined: " + f + "\n";
  for (const std::string& e : expected)
    if (!defined.count(e)) out += "missing: " + e + "\n";
  return out;
}

// The two vecdef functions, one for each result size.
const std::vector<std::string> vecdefs = {"vecdef3intLPintTOintRPvector3_1int", "vecdef3intLPintTOintRPvector4_1int"};

TEST(VectorClosure, EveryCalledFunctionIsDefinedOnce) {
  std::vector<std::string> expected = vecdefs;
  for (const char* f : {"vecdefn3intvector3_1intLPintTOintRP", "vecdefn3intvector4_1intLPintTOintRP",
                        "mkVector2_3_1int", "vecfoldrn4intvector3_1intlist1intLPintTOLPlist1intTOlist1intRPRP",
                        "unsafeUpdate3vector3_1intintint", "nth2vector3_1list1intint"})
    expected.push_back(f);
  EXPECT_EQ(faults(expected), "");
}

TEST(VectorClosure, UnderTheVecdefHackItsStandInsTakeVecdefsNames) {
  EXPECT_EXIT(
      {
        orvo::setVecdefHackSwitch();
        std::string found = faults(vecdefs);
        for (const AbsSyn::DeclP& d : closureDecls(uses))
          if (const auto* f = AbsSyn::as<AbsSyn::FunD>(d); f && f->name.rfind("vecdefn", 0) == 0)
            found += "made under the hack: " + f->name + "\n";
        std::cerr << found;
        std::exit(found.empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace

}  // namespace vector_closure_test
