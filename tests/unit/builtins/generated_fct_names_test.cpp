#include "builtins/gen_frame.h"
#include "fixture.h"
#include "printer/builtin_fct_names.h"
#include "printer/fun_types.h"
#include "printer/red_ty.h"

namespace generated_fct_names_test {

using namespace builtinterms;
using namespace TrafosAux;

namespace {

const TypeP V3 = vec(3, intTy()), L = list(intTy());

// The name of builtin b at the arguments and result of function type t.
std::string nameAt(const std::string& b, const TypeP& t) {
  return builtinFctName(b, argTypes(t), resType(t), NameMode::Stop);
}

TEST(GeneratedFctNames, NamesOfBuiltinsAndConstructors) {
  const TypeP V23 = vec(2, V3);
  EXPECT_EQ(nameAt("length", arrow(V3, intTy())), "length1vector3_1int");
  EXPECT_EQ(mkVectorName(vectorShape(V23), NameMode::Stop), "mkVector2_3_1int");
  EXPECT_EQ(vecConName(vectorShape(V23), NameMode::Stop), "?V2_3_1int");
  EXPECT_EQ(nameAt("vecfoldrn", fn({intTy(), V3, intTy(), fn({intTy(), intTy(), intTy()}), intTy()})),
            "vecfoldrn4intvector3_1intintLPintTOLPintTOintRPRP");
  EXPECT_EQ(nameAt("unsafeUpdate", fn({V3, intTy(), intTy(), V3})), "unsafeUpdate3vector3_1intintint");
  // a list and its reduction name alike
  EXPECT_EQ(nameAt("nth", fn({L, intTy(), intTy()})), "nth2list1intint");
  EXPECT_EQ(nameAt("nth", fn({redTy(L), intTy(), intTy()})), "nth2list1intint");
  EXPECT_EQ(consName(intTy(), NameMode::Stop), "?C1int");
  EXPECT_EQ(nilName(L, NameMode::Stop), "?N1list1int");
  EXPECT_EQ(coercionFctName(intTy(), floatTy()), "intTofloat");
  EXPECT_EQ(coercionFctName(L, V3), "?list1intTovector3_1int");
  EXPECT_EQ(coercionFctName(tuple({intTy(), boolTy()}), sizedInt(8)), "?tuple2intboolToint");
  // the constructor a generator matches is the one the reduced vector type has
  const TypeP nested = vec(2, vec(3, L));
  EXPECT_EQ(vecConName(vectorShape(nested), NameMode::Stop), redVecTy(nested).conName);
  // a shape without sizes names one element
  EXPECT_EQ(mkVectorName(vectorShape(data("?vector", {intTy()})), NameMode::Stop), "mkVector1_1vector");
}

TEST(GeneratedFctNames, VecdefAndVecmakeNameTheirResult) {
  const TypeP init = arrow(intTy(), intTy());
  const std::string at3 = nameAt("vecdef", fn({intTy(), init, V3}));
  EXPECT_EQ(at3, "vecdef3intLPintTOintRPvector3_1int");
  EXPECT_NE(at3, nameAt("vecdef", fn({intTy(), init, vec(4, intTy())})));
  EXPECT_EQ(nameAt("vecmake", fn({intTy(), fn({intTy(), intTy(), intTy()}), intTy(), V3})),
            "vecmake4intLPintTOLPintTOintRPRPintvector3_1int");
  // The hack switch changes what is generated, not the name calls use.
  std::string underHack = traceOf([&] {
    orvo::setVecdefHackSwitch();
    std::cerr << nameAt("vecdef", fn({intTy(), init, V3}));
  });
  EXPECT_EQ(underHack, at3);
}

TEST(GeneratedFctNames, CallOfAHelperNamesTheFunctionItsDefinitionNames) {
  // vecfoldr over ints into a [int] calls vecfoldrn at the type its rule
  // gives; the definition names itself from its instantiated type, reduced.
  const TypeP acc = L, f = fn({intTy(), acc, acc});
  std::vector<BuiltinUse> uses = Builtins::neededBuiltinFcts("vecfoldr", fn({V3, acc, f, acc}));
  const TypeP callee = uses[3].second;
  ASSERT_EQ(uses[3].first, "vecfoldrn");
  Builtins::Instantiated in = Builtins::instantiate("vecfoldrn", Builtins::polyType("vecfoldrn", {{}, intTy()}), callee,
                                                    Builtins::PolyTrace::None);
  std::vector<TypeP> reduced;
  for (const TypeP& a : argTypes(in.type)) reduced.push_back(redTy(a));
  const std::string defined = builtinFctName("vecfoldrn", reduced, redTy(resType(in.type)), NameMode::Stop);
  EXPECT_EQ(defined, "vecfoldrn4intvector3_1intlist1intLPintTOLPlist1intTOlist1intRPRP");
  EXPECT_EQ(nameAt("vecfoldrn", callee), defined);
}

TEST(GeneratedFctNames, TypeNotFixed) {
  const std::vector<TypeP> args{list(fresh(3)), intTy()};
  EXPECT_EQ(fatalText([&] { builtinFctName("nth", args, fresh(3), NameMode::Stop); }),
            "PANIC: mkConName: found ty-var when building ConName with base 'nth' and types [t3] int");
  testing::internal::CaptureStderr();
  EXPECT_EQ(builtinFctName("nth", args, fresh(3), NameMode::Warn), "nth2listint");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "-- sort-of-PANIC: mkConName: found ty-var when building ConName with base 'nth' and types [t3] int\n");
}

}  // namespace

}  // namespace generated_fct_names_test
