// Operations become a foreign import and a box in the front end, so that
// their wiring is resolved like any other box's.
#include <gtest/gtest.h>

#include "run_tool.h"

namespace operation_boxes_test {

namespace {

// An operation with arguments turns into a foreign import of the same name plus a box whose one
// rule applies it to the inputs. The one without arguments, value, stays an operation and gets no
// box.
TEST(OperationBoxes, ImportAndBoxInPlaceOfTheOperation) {
  orvotest::Sandbox box;
  // blink is wired port by port in two separate declarations and mix by position, so inp0 and outp
  // must exist as box ports before the wires are resolved.
  box.write("op.orvo",
            "operation blink as \"c_blink\" :: int 32 -> bool;\n"
            "operation mix as \"c_mix\" :: int 32 -> int 32 -> bool;\n"
            "operation value as \"c_value\" :: int 32;\n"
            "stream input from \"std_in\";\n"
            "stream output to \"std_out\";\n"
            "wire input to blink.inp0;\n"
            "wire blink.outp to output;\n"
            "wire mix (input, input) (output);\n");
  orvotest::RunResult r = box.run(orvotest::poamc(), {"-a", "--nt", "--nc", "op.orvo"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  // Inputs are numbered from zero along the curried type: int 32 -> int 32 -> bool gives mix the
  // ports inp0 and inp1, with the final bool as outp. The two blink wires come out merged into
  // one.
  EXPECT_EQ(r.out,
            "-- importing op.orvo\n"
            "module \n"
            "foreign import ccall unsafe \"c_blink\" blink::(int 32->bool)\n"
            "foreign import ccall unsafe \"c_mix\" mix::(int 32->(int 32->bool))\n"
            "operation value as \"c_value\"::int 32\n"
            "stream input from \"std_in\"<<Nothing>>\n"
            "stream output to \"std_out\"<<Nothing>>\n"
            "box blink\n"
            "  in  (inp0::int 32)\n"
            "  out (outp::bool) \n"
            "match\n"
            "a0<<Nothing>> -> (blink a0<<Nothing>>)<<Nothing>>\n"
            "<<Nothing>>\n"
            "box mix\n"
            "  in  (inp0::int 32,inp1::int 32)\n"
            "  out (outp::bool) \n"
            "match\n"
            "(a0<<Nothing>>,a1<<Nothing>>)<<Nothing>> -> (mix a0<<Nothing>> a1<<Nothing>>)<<Nothing>>\n"
            "<<Nothing>>\n"
            "wire blink\n"
            "  (input)\n"
            "  (output)\n"
            "wire mix\n"
            "  (input,input)\n"
            "  (output)\n"
            "\n");
}

}  // namespace

}  // namespace operation_boxes_test
