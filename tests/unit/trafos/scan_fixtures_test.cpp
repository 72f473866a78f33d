// Programs through the front end, the type checker, the renaming, the
// let-normal form and the first scan: what the scan records is golden.
#include <gtest/gtest.h>

#include "golden.h"
#include "normal_form/scan.h"
#include "program_pipeline.h"
#include "syntax/show_value.h"
#include "syntax/type_text.h"
#include "trafo_state/type_list_text.h"

namespace scan_fixtures_test {

using namespace AbsSyn;
using namespace TraMonad;

namespace {

// Iterating the persistent list starts at its front, where the latest record sits, so the text
// keeps that order. The caller's show function turns each element into text, and showList adds the
// brackets and separators.
template <class T, class F>
std::string listText(const PList<T>& xs, F show) {
  std::vector<std::string> shown;
  for (const T& x : xs) shown.push_back(show(x));
  return orvo::showList(shown);
}

std::string quoted(const std::string& s) { return orvo::showString(s); }

// Each field the scan writes, one a line, lists newest first.
std::string fields(const TRAS& s) {
  // The entries are joined by hand: a comma goes in front of each one except the first, which is
  // recognised by subst still being empty.
  std::string subst;
  s.subst.forEach([&](const TypeDefs::TName& v, const TypeDefs::TypeP& t) {
    subst += (subst.empty() ? "" : ",") + orvo::showPair(TypeDefs::showTName(v), TypeDefs::tyText(t));
  });
  auto type = [](const TypeDefs::TypeP& t) { return TypeDefs::tyText(t); };
  // Labels, field order and line breaks are all part of the golden text, so a change here alters
  // the expected output of all four fixtures. An unset currFct prints as Nothing, and a set one as
  // Just with the quoted name.
  return "wireTys " + listText(s.wireTys, type) + "\nbundleTys " + listText(s.bundleTys, typeListText) + "\ntupleTys " +
         listText(s.tupleTys, typeListText) + "\nlistTys " + listText(s.listTys, type) + "\nvectorTys " +
         listText(s.vectorTys, type) + "\ncoercions " +
         listText(s.coercions, [&](const Coercion& c) { return orvo::showPair(type(c.first), type(c.second)); }) +
         "\nbuiltinFcts " +
         listText(s.builtinFcts, [&](const BuiltinUse& b) { return orvo::showPair(quoted(b.first), type(b.second)); }) +
         "\ntopLevelConstants " + listText(s.topLevelConstants, quoted) + "\nhasConstants " +
         listText(s.hasConstants, quoted) + "\nliftedFcts " + listText(s.liftedFcts, quoted) +
         "\nno_of_return_labels " + std::to_string(s.no_of_return_labels) + "\nframeDepth " +
         std::to_string(s.frameDepth) + "\nsubst fromList [" + subst + "]\ncurrFct " +
         (s.currFct ? "Just " + quoted(*s.currFct) : "Nothing") + "\nfctFlag " + (s.fctFlag ? "True" : "False") +
         "\ntrasFlag " + (s.trasFlag ? "True" : "False") + "\n";
}

void scanned(const std::string& path, const std::string& golden) {
  // The steps depend on their order: scanit works on the let-normal form of a typed program. The
  // same normalised module then goes to withConstants, which prepares the starting state, and to
  // the scan itself.
  AModule normal = trafostest::letNormal(trafostest::typedProgram(path).program);
  // The scan's product is the state it leaves behind, the second half of the pair, so its fields
  // are what gets compared.
  TRAS out = runTraMonad(trafostest::withConstants(normal), [&](TraM& m) { Trafos::scanit(m, normal); }).second;
  orvotest::expectGolden(fields(out), golden);
}

// The path macros must expand to string literals, since they are joined to the file names by
// literal concatenation.
TEST(ScanFixtures, Hello) { scanned(ORVO_EXAMPLES "/hello.orvo", "trafos/hello.scan"); }
TEST(ScanFixtures, ValuesBeforeAnyFunction) {
  scanned(ORVO_FIXTURES "/trafos/scan_values.orvo", "trafos/scan_values.scan");
}
TEST(ScanFixtures, VectorsAndACoercion) {
  scanned(ORVO_FIXTURES "/trafos/scan_vectors.orvo", "trafos/scan_vectors.scan");
}
TEST(ScanFixtures, ABoxCallingAPairValuedFunction) {
  scanned(ORVO_FIXTURES "/trafos/scan_pair_box.orvo", "trafos/scan_pair_box.scan");
}

}  // namespace

}  // namespace scan_fixtures_test
