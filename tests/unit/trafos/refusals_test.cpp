/*
 * Checks the exact fatal messages given when a tree operation meets a node kind it has no handling
 * for. A table pairs an operation and a node kind with the full text expected, and three further
 * checks cover box bodies, where the message names the variant of the body. The calls run inside
 * fatalText, which hands the message back as a string, so one refusal does not keep the next from
 * being checked.
 */
#include "normal_form/refusals.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "tree_builder.h"

namespace refusals_test {

using orvotest::fatalText;
using namespace Trafos;
namespace tree = orvotest::tree;

namespace {

TEST(Refusals, Table) {
  struct Case {
    Operation op;
    NodeKind kind;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{
           {Operation::rnm, NodeKind::matchPair, "PANIC: rnm not implemented for match pair"},
           {Operation::boxify, NodeKind::matchPair, "PANIC (I think): hit pair in boxify"},
           {Operation::rnm, NodeKind::handler, "PANIC: rnm not implemented for handler"},
           {Operation::letnf, NodeKind::handler, "PANIC: letnf has hit a handler"},
           {Operation::redDT, NodeKind::handler, "PANIC: redDT has hit a handler"},
           {Operation::scanit, NodeKind::handler, "PANIC: scanit has hit a handler"},
           {Operation::boxify, NodeKind::handler, "PANIC: boxify has hit a handler"},
           {Operation::scanit2, NodeKind::handler, "PANIC: scanit2 has hit a handler"},
           {Operation::rnm, NodeKind::sourceType, "PANIC: rnm not implemented for AbsSyn.Type"},
           {Operation::letnf, NodeKind::sourceType, "PANIC: letnf has hit an AbsSyn.Type"},
           {Operation::redDT, NodeKind::sourceType, "PANIC: redDT has hit an AbsSyn.Type"},
           {Operation::boxify, NodeKind::sourceType, "PANIC: boxify has hit an AbsSyn.Type"},
           {Operation::scanit2, NodeKind::sourceType, "PANIC: scanit2 has hit an AbsSyn.Type"},
       })
    EXPECT_EQ(fatalText([&] { refuse(c.op, c.kind); }), c.text);
  EXPECT_EQ(fatalText([] { refuseBoxify(tree::unfair({})); }), "PANIC: boxify not implemented for UnfairB");
  EXPECT_EQ(fatalText([] { refuseBoxify(tree::fair({})); }), "PANIC: boxify not implemented for FairB");
  EXPECT_EQ(fatalText([] { refuseBoxify(AbsSyn::Body(AbsSyn::RFairB{})); }),
            "PANIC: boxify not implemented for RFairB");
}

}  // namespace

}  // namespace refusals_test
