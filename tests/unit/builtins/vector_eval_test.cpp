// The vector combinators and workers run with the functions they call, as
// generated for the same request: the order of their calls, and what they
// compute with the placeholders of nth (the first element) and
// unsafeUpdate (its vector unchanged).
#include "gen_eval.h"
#include "vector_fixture.h"

namespace vector_eval_test {

using namespace vectorterms;
using namespace geneval;

namespace {

const TypeP V3 = vec(3, intTy()), VB3 = vec(3, boolTy()), i2b = arrow(intTy(), boolTy());

// The request's declarations and the name of its own function, the last one.
struct Program {
  AbsSyn::Decls decls;
  std::string entry;
};
Program program(const std::string& builtin, const TypeP& instance) {
  AbsSyn::Decls decls = closureDecls({{builtin, instance}});
  return {decls, std::get<AbsSyn::FunD>(decls.back()->v).name};
}

// The index arguments of the calls of the functions whose names begin with
// prefix, in order.
std::vector<int64_t> indices(const Evaluator& ev, const std::string& prefix) {
  std::vector<int64_t> out;
  for (const Call& c : ev.calls())
    if (c.name.rfind(prefix, 0) == 0) out.push_back(std::get<int64_t>(c.args.at(1).v));
  return out;
}

// A native function that records its arguments and yields result.
Value recording(std::vector<Values>* log, Value result) {
  return nativeV([log, result](const Values& args) {
    log->push_back(args);
    return result;
  });
}

const Value ints123 = conV("?V3_1int", {intV(1), intV(2), intV(3)});
using Ints = std::vector<int64_t>;

TEST(VectorEval, TheWorkersCountDownFromTheIndex) {
  std::vector<Values> applied;
  const Value bools = conV("?V3_1bool", {boolV(false), boolV(true), boolV(false)});
  const Program mapn = program("vecmapn", fn({intTy(), V3, VB3, i2b, VB3}));
  Evaluator ev(mapn.decls);
  EXPECT_EQ(text(ev.call(mapn.entry, {intV(3), ints123, bools, recording(&applied, boolV(true))})),
            text(bools));
  EXPECT_EQ(indices(ev, "nth"), (Ints{3, 2, 1}));
  EXPECT_EQ(indices(ev, "unsafeUpdate"), (Ints{3, 2, 1}));
  EXPECT_EQ(applied.size(), 3u);
  for (int64_t n : {0, -2}) {
    EXPECT_EQ(text(ev.call(mapn.entry, {intV(n), ints123, bools, recording(&applied, boolV(true))})), text(bools));
    EXPECT_TRUE(ev.calls().empty()) << n;
  }

  applied.clear();
  const Program maken = program("vecmaken", fn({intTy(), V3, fn({intTy(), boolTy(), intTy()}), boolTy(), V3}));
  Evaluator evMaken(maken.decls);
  EXPECT_EQ(text(evMaken.call(maken.entry, {intV(3), ints123, recording(&applied, intV(7)), boolV(true)})),
            text(ints123));
  EXPECT_EQ(applied, (std::vector<Values>{{intV(3), boolV(true)}, {intV(2), boolV(true)}, {intV(1), boolV(true)}}));
  EXPECT_EQ(indices(evMaken, "unsafeUpdate"), (Ints{3, 2, 1}));

  applied.clear();
  const Program defn = program("vecdefn", fn({intTy(), V3, arrow(intTy(), intTy()), V3}));
  Evaluator evDefn(defn.decls);
  EXPECT_EQ(text(evDefn.call(defn.entry, {intV(3), ints123, recording(&applied, intV(7))})), text(ints123));
  EXPECT_EQ(indices(evDefn, "unsafeUpdate"), (Ints{3, 2, 1}));
  EXPECT_EQ(applied, (std::vector<Values>{{intV(3)}, {intV(2)}, {intV(1)}}));
  EXPECT_EQ(text(evDefn.call(defn.entry, {intV(0), ints123, recording(&applied, intV(7))})), text(ints123));
  EXPECT_TRUE(evDefn.calls().empty());
}

TEST(VectorEval, TheCombinatorsWithThePlaceholders) {
  const Value plus = nativeV([](const Values& a) { return intV(std::get<int64_t>(a[0].v) + std::get<int64_t>(a[1].v)); });
  // nth yields the first element: 1 is added three times
  const Program foldr = program("vecfoldr", fn({V3, intTy(), fn({intTy(), intTy(), intTy()}), intTy()}));
  Evaluator evFoldr(foldr.decls);
  EXPECT_EQ(text(evFoldr.call(foldr.entry, {ints123, intV(0), plus})), "3");
  EXPECT_EQ(indices(evFoldr, "nth"), (Ints{3, 2, 1}));

  std::vector<Values> applied;
  const Program map = program("vecmap", fn({V3, i2b, VB3}));
  Evaluator evMap(map.decls);
  const std::string fresh = text(evMap.call("mkVector3_1bool", {intV(3)}));
  EXPECT_EQ(text(evMap.call(map.entry, {ints123, recording(&applied, boolV(true))})), fresh);
  EXPECT_EQ(applied.size(), 3u);

  applied.clear();
  const Program make = program("vecmake", fn({intTy(), fn({intTy(), boolTy(), intTy()}), boolTy(), V3}));
  Evaluator evMake(make.decls);
  EXPECT_EQ(text(evMake.call(make.entry, {intV(3), recording(&applied, intV(7)), boolV(false)})),
            text(evMake.call("mkVector3_1int", {intV(3)})));
  EXPECT_EQ(applied, (std::vector<Values>{{intV(3), boolV(false)}, {intV(2), boolV(false)}, {intV(1), boolV(false)}}));

  applied.clear();
  const Program def = program("vecdef", fn({intTy(), arrow(intTy(), intTy()), V3}));
  Evaluator evDef(def.decls);
  EXPECT_EQ(text(evDef.call(def.entry, {intV(3), recording(&applied, intV(7))})),
            text(evDef.call("mkVector3_1int", {intV(3)})));
  EXPECT_EQ(applied.size(), 3u);

  // vecdef_HACK only makes the vector
  applied.clear();
  const Program hack = program("vecdef_HACK", fn({intTy(), arrow(intTy(), intTy()), V3}));
  Evaluator evHack(hack.decls);
  EXPECT_EQ(text(evHack.call(hack.entry, {intV(3), recording(&applied, intV(7))})),
            text(evHack.call("mkVector3_1int", {intV(3)})));
  EXPECT_TRUE(applied.empty());
}

TEST(VectorEval, AnEmptyVectorStopsWhereItIsRead) {
  // the workers are made as at any size; the indexing they call is not
  const std::string empty = "PANIC: mkBuiltinFct: vectors of length 0 are not supported; type: vector 0 of int";
  EXPECT_EQ(fatalText([] { closureDecls({{"vecmap", fn({vec(0, intTy()), i2b, vec(0, boolTy())})}}); }), empty);
  EXPECT_EQ(fatalText([] {
              closureDecls({{"vecfoldr", fn({vec(0, intTy()), intTy(), fn({intTy(), intTy(), intTy()}), intTy()})}});
            }),
            empty);
  // the others call no indexing: unsafeUpdate, vecdefn, mkVector and vecdef are made
  EXPECT_EQ(closureDecls({{"vecdef", fn({intTy(), arrow(intTy(), intTy()), vec(0, intTy())})}}).size(), 8u);
}

}  // namespace

}  // namespace vector_eval_test
