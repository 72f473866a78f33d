// The C program oam2c writes, checked as text against a target whose macro
// bodies show their names and placeholders: whole programs against golden
// files, the frame, the instructions, the devices and the rule selection in
// tables of small programs, and every error of the writer.
#include <gtest/gtest.h>

#include "golden.h"
#include "run_tool.h"
#include "writer_target.h"

namespace oam2c_writer_test {

using orvotest::oam2c;
using orvotest::RunResult;
using orvotest::Sandbox;

namespace {

// A sandbox with the writer's test target in lib/.
struct Writer : Sandbox {
  Writer() { orvotest::copyWriterTarget(*this); }
  // The C program goes to p.c, named after the input, and is read back by program(). The options
  // stand after the fixed ones and before the file name.
  RunResult translate(const std::string& oam, const std::vector<std::string>& options = {}) const {
    write("p.oam", oam);
    std::vector<std::string> args = {"-nb", "-q", "-l", "lib"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("p.oam");
    return run(oam2c(), args);
  }
  // The program written, with the sandbox's own path made neutral.
  std::string program(const std::string& name = "p.c") const {
    return orvotest::comparableC(orvotest::readFile(dir() + "/" + name), dir());
  }
};

// A box "b" writing one integer to the standard output; body stands after
// its only rule has matched.
std::string oneBox(const std::string& body, const std::string& more = "") {
  return more +
         "Stream \"out\" Out \"s_write\" \"std_out\" 0 1 0\n"
         "Box \"b\" \"b\" 1 1 0 1 1 \"b_init\" \"b_handler\"\nRule \"b\" \"b_0\"\nRequire \"b\"\n"
         "Wire \"out\" 0 \"b\" 0 4 0 \"i32\"\n"
         "Label \"b\"\nPush 1\nCreateFrame 1\n\nLabel \"b_0\"\nMatchRule\nMatchedRule\n" +
         body + "\nCheckOutputs\nWrite 0\nSchedule\n";
}

// A box "b" reading from an input device and writing to an output device.
std::string devices(const std::string& in, const std::string& out, const std::string& inType = "i32",
                    const std::string& outType = "i32") {
  // There is no code for the box in this text; a test that needs some appends it from the label
  // "b" on. The union U is declared so that a wire can be given the type "(U)". Box b gets number
  // 0, the input device 1 and the output device 2, which is why the expected text calls ioOutput2.
  return "Union \"U\" 0\nUnionC \"U\" \"K\" \"t0\"\n"
         "Stream \"i\" In \"s_read\" \"" + in + "\" 0 1 0\nStream \"o\" Out \"s_write\" \"" + out + "\" 0 1 0\n"
         "Box \"b\" \"b\" 1 1 1 1 1 \"b_init\" \"b_handler\"\nRule \"b\" \"b_0\"\nRequire \"b\" True\n"
         "Wire \"b\" 0 \"i\" 0 4 0 \"" + inType + "\"\nWire \"o\" 0 \"b\" 0 4 0 \"" + outType + "\"\n";
}

// The texts in "present" are each searched from the start of the program, so their order among
// themselves is not checked. Lines that must follow one another have to stand in one string.
struct Pieces {
  std::string oam;
  std::vector<std::string> options, present, absent;
};

// The assertion leaves this function when the translation fails, since there is then no program to
// search. It does not leave expectEach, so the remaining cases still run.
void expectPieces(const Pieces& c) {
  Writer box;
  RunResult r = box.translate(c.oam, c.options);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string text = box.program();
  for (const std::string& p : c.present) EXPECT_NE(text.find(p), std::string::npos) << "missing: " << p;
  for (const std::string& p : c.absent) EXPECT_EQ(text.find(p), std::string::npos) << "present: " << p;
}

// The size is deduced from the table, so a new entry is run without a count to keep in step.
template <size_t N>
void expectEach(const Pieces (&cases)[N]) {
  for (const Pieces& c : cases) {
    SCOPED_TRACE(c.oam);
    expectPieces(c);
  }
}

}  // namespace

TEST(Oam2cWriter, WholePrograms) {
  struct Case {
    std::string oam;
    std::vector<std::string> options;
    std::string golden;
  };
  // The first two cases translate the same text unboxed and boxed, so their golden files differ by
  // the layout alone. The third adds the debugger and the m32c architecture to the boxed one, and
  // the last takes a program of its own with a compiler other than the default.
  const Case cases[] = {
      {"writer.oam", {"-unsafe"}, "writer.c"},
      {"writer.oam", {"-unsafe", "-nub"}, "writer_nub.c"},
      {"writer.oam", {"-unsafe", "-nub", "-g", "-arch", "m32c"}, "writer_m32c_g.c"},
      {"m32c.oam", {"-arch", "m32c", "-compiler", "renesas"}, "m32c.c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    Writer box;
    // The copy is called p.oam for every case, so the name of the input is the same in each
    // translation.
    box.copyFixture("oam2c/" + c.oam, "p.oam");
    // Here the output is named by -o, while the tables of small programs rely on the name derived
    // from the input.
    std::vector<std::string> args = {"-nb", "-q", "-l", "lib", "-o", "out.c"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("p.oam");
    RunResult r = box.run(oam2c(), args);
    EXPECT_EQ(r.status, 0) << r.err;
    orvotest::expectGolden(box.program("out.c"), "oam2c/" + c.golden);
  }
}

// Written to standard output, the program stays clean of the info lines.
TEST(Oam2cWriter, ProgramOnStandardOutput) {
  Writer box;
  box.write("p.oam", oneBox("Goto \"l_do_1\"\nLabel \"l_do_1\""));
  // Neither -nb nor -q is given, so there is a banner and a line about the renamed label that
  // could end up in the program. Both must go to standard error, and standard output must open
  // with the comment that heads the C text. In a -doam run the same lines go to standard output.
  RunResult r = box.run(oam2c(), {"-l", "lib", "-o", "/dev/stdout", "p.oam"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("/*\n * compiler.date = ", 0), 0u);
  EXPECT_NE(r.out.find("\tgoto Ml_do_1;\n"), std::string::npos);
  EXPECT_EQ(r.err.find("oam2c - Orvo abstract machine code to C translator\n"), 0u);
  EXPECT_NE(r.err.find("Munged label name: \"l_do_1\" -> \"Ml_do_1\"\n"), std::string::npos);
}

TEST(Oam2cWriter, Frame) {
  // A function and no box at all: both the initialisation and the run have nothing to enter and go
  // straight to the superstep. Appended to oneBox, the same text serves to define the "f" that
  // MkFun and Call refer to.
  const std::string noBoxes = "Function \"f\" \"f_0\"\nLabel \"f\"\nLabel \"f_0\"\nMatchRule\nMatchedRule\n";
  // A second box and a second device, so that the greatest of the stacks and the sum of the wires
  // can be told from the figures of one box. Box c asks for a stack of 300 against the 1 of box b.
  // Two device wires of 50 cells give 2 * (50 + 50) = 200 for the wires.
  const std::string wires = oneBox("MkInt 1", "Stream \"o2\" Out \"s_write\" \"std_err\" 0 1 0\n") +
                            "Box \"c\" \"c\" 1 300 0 1 1 \"c_init\" \"c_handler\"\nWire \"o2\" 0 \"c\" 0 0 0 \"i32\"\n";
  // The stack is the greatest of the boxes' figures and -ms: 200 leaves the 300 of box c in force,
  // 500 replaces it. Wires of 10 and 5 cells give 2 * (10 + 5) = 30. The argument of -N is in
  // nanoseconds and is split for nanosleep, so 1500000000 becomes 1 second and 500000000
  // nanoseconds, while 0 leaves the call out. The heap and cycle records appear for m32c and not
  // by default.
  const Pieces cases[] = {
      {noBoxes, {}, {"#define nBoxes 0\n", "box_t box[nBoxes];\n", "\t\tgoto _QX58_orvoSuperstep; /* exit init */\n",
                     "\tgoto _QX58_orvoSuperstep; /* exit run */\n", "\t/* No handlers */\n"}, {"_QX58_orvoFunction:"}},
      // Stack sizes 1 and 300, raised by -ms; the two device wires get 50 cells each.
      {wires, {"-arch", "m32c", "-ms", "200"}, {"#define ORVOSTACKSIZE 300 ", "#define ORVOWIRESIZE 200\n"}, {}},
      {wires, {"-arch", "m32c", "-ms", "500"}, {"#define ORVOSTACKSIZE 500 "}, {}},
      // Twice the heap sizes of the wires.
      {"Box \"b\" \"b\" 1 1 0 2 1 \"b_init\" \"b_handler\"\nBox \"c\" \"c\" 1 1 2 0 1 \"c_init\" \"c_handler\"\n"
       "Wire \"c\" 0 \"b\" 0 10 0 \"s\"\nWire \"c\" 1 \"b\" 1 5 0 \"s\"\n",
       {}, {"#define ORVOWIRESIZE 30\n"}, {}},
      {oneBox("MkInt 1"), {"-N", "1500000000"}, {"\t  req.tv_sec = 1; req.tv_nsec = 500000000;\n"}, {}},
      {oneBox("MkInt 1"), {"-N", "0"}, {}, {"nanosleep"}},
      {oneBox("MkInt 1"), {}, {"\tswitch(pc) {\n\t\tdefault:\n"}, {"_QX58_orvoFunction:", "hpMaxes", "cycles"}},
      {oneBox("MkInt 1"), {"-arch", "m32c"}, {"uint32 hpMaxes[nBoxes];\n", "\t\tstatic uint32 cycles = 0;\n"}, {}},
      // A closure call needs the switch even when no closure is made here.
      {oneBox("PushVar 0\nAp 1"), {}, {"_QX58_orvoFunction:\n\tswitch(pc) {\n\t\tdefault:\n"}, {}},
      {oneBox("CallVar 0 1"), {}, {"_QX58_orvoFunction:\n\tswitch(pc) {\n\t\tdefault:\n"}, {}},
      {oneBox("CallVarF 1 0 1"), {}, {"_QX58_orvoFunction:\n\tswitch(pc) {\n\t\tdefault:\n"}, {}},
      {oneBox("CallPrim \"vecmap\" \"v3i32\""), {},
       {"\t\tcase 4: \tgoto _QX58_orvoReturn_4; /* vecdef/vecmap/vecmake/vecfoldr callback */\n",
        "_QX58_orvoFunction:\n\tswitch(pc) {\n\t\tdefault:\n"}, {}},
      {oneBox("MkFun \"f\" 0 0\nMkFun \"f\" 0 0") + noBoxes, {},
       {"\t\tcase 0: \tgoto _QX58_orvoFunction_0; /* f */\n\t\tdefault:\n"}, {}},
      {oneBox("Call \"f\"") + "Label \"_consts_init\"\nCall \"f\"\n" + noBoxes, {},
       {"\t\tcase 4: \tgoto _QX58_orvoReturn_4;\n\t\tcase 6: \tgoto _QX58_orvoReturn_6;\n"}, {"_QX58_orvoReturn_6:"}},
      {oneBox("CallExtern \"&put\"\nCallExtern \"put\""), {}, {"extern void ccall_put(void);\n\n/*\n * main"}, {}},
  };
  expectEach(cases);
}

TEST(Oam2cWriter, Instructions) {
  // A constructor with a field and one without. Boxed, an addition on this union still takes the
  // plain "+" primitive; unboxed, an addition on a union is refused, as the table in Errors shows.
  const std::string shape = "Union \"Shape\" 0\nUnionC \"Shape\" \"Circle\" \"t1f32\"\nUnionC \"Shape\" \"Dot\" \"t0\"\n";
  // Input 0 of box b comes from a device and input 1 from box c, so one program shows both ways of
  // consuming. Wires are numbered from the last one declared: the output is wire 0, input 1 is
  // wire 1 and input 0 is wire 2. The boxes are c with 0, b with 1 and the input device with 2.
  // Clearing bit 0 with 0xfffe unblocks output 0 of the producer.
  const std::string maybe =
      "Stream \"i\" In \"s_read\" \"std_in\" 0 1 0\nStream \"out\" Out \"s_write\" \"std_out\" 0 1 0\n"
      "Box \"b\" \"b\" 1 1 2 1 1 \"b_init\" \"b_handler\"\nRule \"b\" \"b_0\"\nRequire \"b\" True True\n"
      "Wire \"b\" 0 \"i\" 0 4 0 \"i32\"\nWire \"b\" 1 \"c\" 0 4 0 \"i32\"\nWire \"out\" 0 \"b\" 0 4 0 \"i32\"\n"
      "Box \"c\" \"c\" 1 1 0 1 1 \"c_init\" \"c_handler\"\n"
      "Label \"b\"\nCopyInput 1\nCopyInput 0\nPush 3\nCreateFrame 0\n\nLabel \"b_0\"\nMatchRule\nMatchAny\nMatchAny\n"
      "MaybeConsume 0\nConsume 1\nMatchedRule\nMkInt 1\nCheckOutputs\nWrite 0\nSchedule\n";
  // A time bound on a user exception: unboxed by its tag in the runtime's numbering.
  const std::string bound = oneBox("Within \"w\" 10\nDoneWithin", "UnionC \"#exception\" \"Oops\" \"t1i32\"\n") +
                            "Label \"w\"\nRaiseWithin\nMkTuple 0\nRaise \"Oops\"\n";
  // The literal 4294967295 has all 32 bits set and is therefore written as -1; 2147483648 has only
  // the top bit set and becomes -2147483648. The length of an "v8i32" is known from its type, so
  // the vector is dropped from the stack and 8 is put in its place, while a list is counted at run
  // time. A text with a NUL inside keeps its full length, because sizeof less 1 leaves out only
  // the closing zero.
  const Pieces cases[] = {
      {bound, {}, {"\tpushWithin(10, 23);\n", "\tsetException(16, stack[--sp]);\n"}, {}},
      {bound, {"-nub"}, {"\tpushWithin(10, 32);\n", "\tsetException(32, stack[--sp]);\n"}, {}},
      {oneBox("CallPrim \"+\" \"i32\""), {}, {"\t/* CallPrim \"+.i\" pc=4 type=i32 */\n"}, {}},
      {oneBox("CallPrim \"+\" \"(Shape)\"", shape), {"-nub"}, {"\t/* CallPrim \"+\" pc=4 type=(Shape) */\n"}, {}},
      // Words divide by their own primitives; a word 32 literal above
      // INT32_MAX is the cell's bits, in every layout.
      {oneBox("CallPrim \"div\" \"w32\""), {}, {"\t/* CallPrim \"div.w\" pc=4 type=w32 */\n"}, {}},
      {oneBox("CallPrim \"div\" \"w32\""), {"-nub"}, {"\t/* CallPrim \"div.w\" pc=4 type=w32 */\n"}, {}},
      {oneBox("MkInt 4294967295\nMkInt 2147483648\nMkInt (-2147483648)"), {},
       {"\t/* MkInt int=-1 */\n", "MkInt 2147483648 */\n\t/* MkInt int=-2147483648 */\n",
        "MkInt -2147483648 */\n\t/* MkInt int=-2147483648 */\n"},
       {}},
      {oneBox("MkInt 4294967295"), {"-nub"}, {"{CVAR(lv) -1}"}, {}},
      {"Function \"f\" \"f_0\"\nLabel \"f\"\nLabel \"f_0\"\nMatchRule\nMatchInt 4294967295\nMatchedRule\n",
       {"-arch", "m32c"},
       {"\tif(stack[--mp].lv != -1) {\n"}, {}},
      // Wrap makes the result of the operator before it a value of its size;
      // a right shift or a rotation before it reads its operand at that size.
      {oneBox("CallPrim \"+\" \"i8\"\nWrap \"i8\""), {},
       {"\t/* CallPrim \"+.i\" pc=4 type=i8 */\n", "\t/* Wrap \"i\" bits=8 pc=5 type=i8 */\n"}, {}},
      {oneBox("CallPrim \"rotr\" \"w16\"\nWrap \"w16\""), {"-nub"},
       {"\t/* SizedPrim bits=16 pc=4 type=w16 */\n", "\t/* Wrap \"w\" bits=16 pc=5 type=w16 */\n"}, {}},
      {oneBox("CallPrim \"length\" \"v8i32\""), {}, {"\tsp--;\n\t/* MkInt int=8 */\n"}, {}},
      {oneBox("CallPrim \"length\" \"li32\""), {}, {"\t/* CallPrim \"length.l\" pc=4 type=li32 */\n"}, {}},
      // A string's size is not always its length: it is counted at run time.
      {oneBox("CallPrim \"length\" \"s2\""), {}, {"\t/* CallPrim \"length.s\" pc=4 type=s2 */\n"}, {"\t/* MkInt int=2 */\n"}},
      {oneBox("CallPrim \"unsafeAssignment\""), {"-unsafe"}, {"\t/* CallPrim \"unsafeAssignment\" pc=4 type= */\n"}, {}},
      // An input device's value is consumed only when there is one; the
      // producing box of another box gets its output unblocked.
      {maybe, {}, {"\tif(wire[2].availableFlag) ioConsume2();\n\tbox[2].blockPattern &= 0xfffe;\n"
                   "\twireConsume(wire+1);\n\tbox[0].blockPattern &= 0xfffe;\n"}, {}},
      // A wrapping constructor among others and constants tests the pointer and the tag.
      {"Union \"M\" 0\nUnionC \"M\" \"A\" \"t1i32\"\nUnionC \"M\" \"B\" \"t1i32\"\nUnionC \"M\" \"C\" \"t0\"\n"
       "Function \"f\" \"f_0\"\nLabel \"f\"\nLabel \"f_0\"\nMatchRule\nMatchCon \"B\"\nMatchedRule\n",
       {}, {"\t\tif(!ISPTR(v) || (v.hp->lv != 5)) { /* tagged mixture */\n"}, {}},
      // Boxed, a node without a count unpacks as many fields as it holds,
      // asking for their cells first.
      {oneBox("PushVar 0\nUnpack"), {"-nub"},
       {"\t\tuint32 size = nodep[1].lv;\n\t\tstackNeed(size);\n\t\tfor (i = 0; i < size; i++)\n"
        "\t\t\tstack[sp++].hp = nodep[(1+size)-i].hp;\n\t\tmp = sp;\n"}, {}},
      // Floats exactly, characters and texts by number and length.
      {"Function \"f\" \"f_0\"\nLabel \"f\"\nLabel \"f_0\"\nMatchRule\nMatchFloat 1.0e-7\nMatchChar '\\n'\n"
       "MatchString \"a\\NULb\"\nMatchedRule\nMkFloat (-Infinity)\n",
       {"-arch", "m32c"},
       {"\tif(stack[--mp].fv != 1.00000001e-07) {\n", "\t/* MkFloat float=-INFINITY */\n",
        "\tif(stack[--mp].lv != 10) {\n", "static const char str_0[] = \"a\\000b\";\n",
        "(char*)str_0, sizeof(str_0)-1)) != 0) {\n"}, {}},
  };
  expectEach(cases);
}

TEST(Oam2cWriter, Devices) {
  // Box b has three outputs, one to a device and two to box c, all of scalar type. The wires are
  // numbered from the last declared, so outputs 0, 1 and 2 use wires 2, 1 and 0. Box c is declared
  // last and gets number 0, b gets 1 and the device 2, which are the numbers in the expected port
  // table.
  const std::string three =
      "Stream \"o\" Out \"s_write\" \"std_out\" 0 1 0\nBox \"b\" \"b\" 1 1 0 3 1 \"b_init\" \"b_handler\"\n"
      "Rule \"b\" \"b_0\"\nRequire \"b\"\nWire \"o\" 0 \"b\" 0 4 0 \"i32\"\nWire \"c\" 0 \"b\" 1 4 0 \"i32\"\n"
      "Wire \"c\" 1 \"b\" 2 4 0 \"i32\"\nBox \"c\" \"c\" 1 1 2 0 1 \"c_init\" \"c_handler\"\n";
  std::string threeWithString = three;
  // The last "i32" in the text is the type of the wire from output 2 of b to input 1 of c. The 5
  // characters replaced include both quotes. One output that is not a scalar is enough to take the
  // whole box out of the port tables.
  threeWithString.replace(threeWithString.rfind("\"i32\""), 5, "\"s2\"");
  // A bar in a file name stands for a colon, since a colon has a meaning of its own in the device
  // text. An http address without a port gets 80, and one without a path gets "/". The group
  // numbers do not follow the direction: in the third case the http device is the input and still
  // comes second, after the data socket.
  const Pieces cases[] = {
      {devices("std_in", "std_out"), {}, {"\t/* io_groupopen_stdin group=0 */\n", "\t/* io_groupopen_stdout group=1 */\n"}, {}},
      {devices("in|put.txt", "out.txt"), {},
       {"\t/* io_groupopen_fileread group=0 path=\"in:put.txt\" */\n",
        "\t/* io_groupopen_filewrite group=1 path=\"out.txt\" */\n"}, {}},
      {devices("http://host/x", "data://h:80"), {},
       {"\t/* io_groupopen_socket group=0 hostname=\"h\" port=80 */\n",
        "\t/* io_groupopen_http group=1 hostname=\"host\" port=80 path=\"/x\" */\n"}, {}},
      {devices("bind://localhost:99", "http://h:8"), {},
       {"\t/* io_groupopen_bind group=0 port=99 */\n", "\t/* io_groupopen_http group=1 hostname=\"h\" port=8 path=\"/\" */\n"}, {}},
      // The ports in the order of the box's outputs, whatever their wires' numbers.
      {three, {}, {"static const port_t ports1[] = {\n\t{2, 0, 2, ioOutput2}, /* wire to o, type i32 */\n"
                   "\t{1, 0, 0, NULL}, /* wire to c, type i32 */\n\t{0, 0, 0, NULL}, /* wire to c, type i32 */\n};\n",
                   "static const commit_t commits[] = {\n\t{0, NULL, 0}, /* box c */\n\t{1, ports1, 3}, /* box b */\n};\n",
                   "\tboxCommits(readyBits, commits + 0, 2); /* c to b */\n"},
       {"void output0", "ports0"}},
      // A box with a value that does not move by itself commits by code of its
      // own, between the runs of the others.
      {threeWithString, {}, {"\tboxCommits(readyBits, commits + 0, 1); /* c */\n#endif\n\t/* box b */\n\tif(!box[1].blockPattern) {\n",
                             "void output1() {\n"}, {"ports1"}},
  };
  // Two streams of one group share its open code and number.
  {
    // What stands before the double colon is the path, the same for both streams. The expected
    // text is one string over consecutive lines, so it also shows that no second open call stands
    // between the two. Stream j was declared later and has the lower box and wire numbers.
    Writer box;
    RunResult r = box.translate(
        "Stream \"i\" In \"s_read\" \"g.txt::a\" 0 1 0\nStream \"j\" In \"s_read\" \"g.txt::b\" 0 1 0\n"
        "Box \"b\" \"b\" 1 1 2 0 1 \"b_init\" \"b_handler\"\nRule \"b\" \"b_0\"\nRequire \"b\" True True\n"
        "Wire \"b\" 0 \"i\" 0 4 0 \"i32\"\nWire \"b\" 1 \"j\" 0 4 0 \"i32\"\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(box.program().find("\t/* io_groupopen_fileread group=0 path=\"g.txt\" */\n"
                                 "\t/* io_streamin box=1 dest=0 wire=1 type=i size=0 group=0 */\n\n"
                                 "\t/* io_streamin box=2 dest=0 wire=0 type=i size=0 group=0 */\n\n"),
              std::string::npos);
  }
  expectEach(cases);
}

TEST(Oam2cWriter, RuleSelection) {
  // Three rules test the first input for 0, 1 and 2, so a failed match has a next rule twice and
  // none the third time. The numbers run from the last declaration: c is box 0 and b is box 1, and
  // the inputs 0, 1 and 2 of b are the wires 2, 1 and 0. Nothing refers to the last label, and its
  // name must not turn up in the program.
  const std::string rules =
      "Box \"b\" \"b\" 1 1 3 0 1 \"b_init\" \"b_handler\"\nRule \"b\" \"b_0\" \"b_1\" \"b_2\"\n"
      "Require \"b\" True True True\nWire \"b\" 0 \"c\" 0 4 0 \"i32\"\nWire \"b\" 1 \"c\" 1 4 0 \"i32\"\n"
      "Wire \"b\" 2 \"c\" 2 4 0 \"i32\"\nBox \"c\" \"c\" 1 1 0 3 1 \"c_init\" \"c_handler\"\n"
      "Label \"b\"\nCopyInput 2\nCopyInput 1\nCopyInput 0\nPush 3\nCreateFrame 0\n"
      "Label \"b_0\"\nMatchRule\nMatchInt 0\nMatchedRule\nCheckOutputs\nSchedule\n"
      "Label \"b_1\"\nMatchRule\nMatchInt 1\nMatchedRule\nCheckOutputs\nSchedule\n"
      "Label \"b_2\"\nMatchRule\nMatchInt 2\nMatchedRule\nCheckOutputs\nSchedule\n"
      "Label \"nowhere\"\n";
  std::string availTwo = rules;
  // Replacing 0 characters inserts the line in front of the last rule's match, so it is that rule
  // which waits for values. Inputs 0 and 2 are wires 2 and 0, the two that the expected condition
  // tests in this order.
  availTwo.replace(availTwo.find("MatchInt 2\n"), 0, "Extension.AvailSet 0 2\n");
  // What a box does when its last rule fails: it marks itself as not to be run and leaves for the
  // superstep. An earlier rule must not do this, because a later one may still match.
  const std::string lastFails = "\t\t\tbox[1].runPattern |= 0x0001;\n\t\t\tgoto _QX58_orvoSuperstep; /* exit run */\n";
  const Pieces cases[] = {
      {availTwo, {}, {"\tif(!wire[2].availableFlag || !wire[0].availableFlag) {\n" + lastFails + "\t}\n"}, {}},
      {rules, {}, {"\t\t\tgoto b_1; /* next rule */\n", "\t\t\tgoto b_2; /* next rule */\n", lastFails}, {"nowhere"}},
      // Only a box whose next value may arrive at any time is tried again.
      {devices("std_in", "std_out") + "Label \"b\"\nCopyInput 0\nPush 2\nCreateFrame 0\nLabel \"b_0\"\nMatchRule\n"
                                      "MatchInt 0\nMatchedRule\nMkInt 1\nCheckOutputs\nWrite 0\nSchedule\n",
       {}, {"\tif(stack[--mp].lv != 0) {\n\t\t\tgoto _QX58_orvoSuperstep; /* exit run */\n"}, {"runPattern |= 0x0001"}},
      // A box that may not run passes on to the search of the ready set
      // before anything of its run, under the debugger too.
      {rules, {"-g"}, {"b_enter:\n\tif(box[1].runPattern) goto _QX58_orvoNextBox; /* may not run */\n#ifdef INSTRUMENTATION\n",
                       "\tcurrentBox = box + 1;\n\thp = heap;\n\tsp = 0;\n\tfp = 0;\n\tslp = 0;\n"
                       "\t/* LineHeader line=8 opcode=Label \"b\" */\n\t/* LineDebug line=8 */\n\thpSoftLimit = heap + 1;\n"},
       {}},
      {"Function \"f\" \"f_0\" \"f_1\"\nLabel \"f\"\nLabel \"f_0\"\nMatchRule\nMatchInt 0\nMatchedRule\n"
       "Label \"f_1\"\nMatchRule\nMatchInt 1\nMatchedRule\n",
       {}, {"\t\t\tgoto f_1; /* next rule */\n", "\t\t\tthrowException(MatchFail);\n"}, {}},
  };
  expectEach(cases);
}

// The boxes a (number 0) and b (1) in a ring: a leaves for b, whose entry
// passes on to the search of the ready set when b may not run; the commit
// makes a box and its consumers ready.
TEST(Oam2cWriter, Scheduler) {
  // Box b is declared first and gets number 1, a gets 0 and the device 2, so the search of the
  // ready set covers boxes 0 and 1 only. Wires count from the last as well: the one from a to b is
  // wire 1. Only a has rules here; b is present as a place to go to.
  const std::string ring =
      "Stream \"o\" Out \"s_write\" \"std_out\" 0 1 0\n"
      "Box \"b\" \"b\" 1 1 1 2 1 \"b_init\" \"b_handler\"\nBox \"a\" \"a\" 1 1 1 1 1 \"a_init\" \"a_handler\"\n"
      "Rule \"a\" \"a_0\"\nRequire \"a\" True\nWire \"a\" 0 \"b\" 0 4 0 \"i32\"\nWire \"b\" 0 \"a\" 0 4 0 \"i32\"\n"
      "Wire \"o\" 0 \"b\" 1 4 0 \"i32\"\n"
      "Label \"a\"\nCopyInput 0\nPush 2\nCreateFrame 0\nLabel \"a_0\"\nMatchRule\nMatchInt 0\nMatchedRule\nMkInt 1\n"
      "CheckOutputs\nWrite 0\nSchedule\n";
  // The jump expected after a run of box a, both when its rule has matched and when it has failed.
  const std::string toB = "goto b_enter; /* next box */\n";
  // Three boxes are declared but only two run, as the device counts as a box without being
  // scheduled. The search for a ready box starts one past the current box, or at 0 when there is
  // none. In the port table the entry for the wire to b reads wire 1, no cells to copy unboxed,
  // and consumer 1; with -nub the second figure becomes 2.
  const Pieces cases[] = {
      {ring, {},
       {"#define nBoxes 3\n", "#define nRunBoxes 2\nuint64 readyBits[BOX_WORDS(nRunBoxes)];\n",
        "\tboxesInit(readyBits, nRunBoxes);\n",
        "\toutput();\n\tschedules++;\n\tif((nSchedules != 0) && (schedules > nSchedules)) return;\n"
        "\tgoto a_enter; /* next box */\n",
        "\tif(box[0].runPattern) goto _QX58_orvoNextBox; /* may not run */\n#ifdef INSTRUMENTATION\n",
        "_QX58_orvoNextBox:\n\tswitch(nextReady(readyBits, currentBox ? (uint32)(currentBox - box) + 1 : 0, nRunBoxes)) {\n"
        "\t\tcase 0: \tgoto a_enter;\n\t\tcase 1: \tgoto b_enter;\n\t\tdefault: \tgoto _QX58_orvoSuperstep; /* exit run */\n\t}\n",
        "\t\t\tbox[0].runPattern |= 0x0001;\n\t\t\t" + toB, "\tRTS_CALL(boxOutput(0, ports0, 1, stack + sp));\n\t" + toB,
        "static const port_t ports0[] = {\n\t{1, 0, 1, NULL}, /* wire to b, type i32 */\n};\n",
        "static const commit_t commits[] = {\n\t{0, ports0, 1}, /* box a */\n\t{1, ports1, 2}, /* box b */\n};\n",
        "#ifdef __OPTIMIZE__\n\tboxCommit(readyBits, 0, ports0, 1); /* box a */\n\tboxCommit(readyBits, 1, ports1, 2); /* box b */\n"
        "#else\n\tboxCommits(readyBits, commits + 0, 2); /* a to b */\n#endif\n"},
       {"else goto _QX58_orvoNextBox", "void output0"}},
      // Boxed, a scalar moves by its two cells, any other value by a deep copy.
      {ring, {"-nub"}, {"\t{1, 2, 1, NULL}, /* wire to b, type i32 */\n"}, {"copyPending"}},
      // A box with an output that is not a scalar has an output function and
      // a commit of its own.
      {devices("std_in", "std_out", "i32", "s2"), {"-nub"},
       {"\t\tcopyPending(w, value.hp, 50);\n", "void output0() {\n",
        "\t/* box b */\n\tif(!box[0].blockPattern) {\n\t\tif(wire[0].pendingFlag) { /* wire to o */\n\t\t\twireOutput(wire+0);\n"
        "\t\t\tupdateCurrentTime();\n\t\t\tboxBegin(box,2);\n\t\t\tioOutput2();\n\t\t\tupdateCurrentTime();\n"
        "\t\t\tboxEnd(box,2);\n\t\t}\n\t\tboxRestart(readyBits, 0);\n\t}\n"},
       {"copyScalar", "ports0"}},
  };
  expectEach(cases);
}

TEST(Oam2cWriter, Errors) {
  struct Case {
    std::string oam;
    std::vector<std::string> options;
    std::string error;
  };
  const std::string fn = "Function \"f\" \"f_0\"\n";
  // The instruction is inserted before the end of the only rule. The box has no inputs at all, so
  // whatever wire it names is out of range.
  std::string consumeOne = oneBox("MkInt 1");
  consumeOne.replace(consumeOne.find("MatchedRule"), 0, "Consume 1\n");
  // The header's count of inputs is raised from 1 to 2 while the Wire lines stay as they are, so
  // input 1 has no wire. The nine characters replaced are the five figures of the box with the
  // spaces between them.
  std::string twoInputs = devices("std_in", "std_out") + "Label \"b\"\nCopyInput 1\nCopyInput 0\n";
  twoInputs.replace(twoInputs.find("1 1 1 1 1"), 9, "1 1 2 1 1");
  // The same for the outputs: the header now promises two, and only output 0 has a wire.
  std::string twoOutputs = oneBox("MkInt 1");
  twoOutputs.replace(twoOutputs.find("1 1 0 1 1"), 9, "1 1 0 2 1");
  // Each case has a single fault, and the line it names follows from the builder: 13 for the first
  // line of the body, later when declarations stand in front. The bounds are tried one step
  // outside: 4294967296 and -2147483649 for a literal, whose last good neighbours are accepted in
  // the Instructions table. The memory is a plain sum, as in 2000000000 + 10000 + 100 = 2000010100
  // cells, compared with a limit of 268435455. A compiler's name is part of the macro name looked
  // for, hence CIncludes_iar.
  const Case cases[] = {
      {oneBox("MkInt 1"), {"-arch", "m32c", "-compiler", "iar"}, "missing macro 'CIncludes_iar'"},
      {oneBox("StartTime 1\nStartTime 1\nEndTime"), {}, "Different numbers of StartTime and EndTime opcodes"},
      {oneBox("MkFun \"nope\" 0 0"), {}, "unknown dynamic function 'nope'"},
      {oneBox("CallPrim \"<\" \"?x\""), {}, "Badly typed < :: ?x at OAM line 13"},
      {oneBox("CallPrim \"+\" \"(U)\"", "Union \"U\" 0\n"), {}, "Badly typed + :: (U) at OAM line 14"},
      {oneBox("CallPrim \"nope\" \"i\""), {"-nub"}, "CallPrim nope :: i is not defined"},
      {oneBox("CallPrim \"unsafeAssignment\""), {}, "CallPrim unsafeAssignment disallowed without -unsafe"},
      {oneBox("Unpack 1 \"Nope\""), {}, "unknown constructor 'Nope' in unpack"},
      {oneBox("Raise \"Nope\""), {}, "unknown exception 'Nope'"},
      {oneBox("WithinSpace 10 20 \"Nope\"\nDoneWithinSpace \"Nope\""), {"-nub"}, "unknown exception 'Nope'"},
      {oneBox("MatchCon \"Nope\""), {}, "unknown constructor/exception 'Nope'"},
      {oneBox("MkCon \"Nope\" 0"), {}, "unknown constructor 'Nope'"},
      {oneBox("MkFloat"), {"-nub"}, "malformed MkFloat at OAM line 13"},
      {oneBox("MkFloat 3"), {"-nub"}, "malformed MkFloat at OAM line 13"},
      {oneBox("PushVar 0\nMkCon \"Red\" 1", "Union \"C\" 0\nUnionC \"C\" \"Red\" \"t0\"\n"), {},
       "constructor 'Red' takes 0 fields, not 1 at OAM line 16"},
      {oneBox("Output"), {}, "deprecated instruction Output"},
      {oneBox("Reorder"), {}, "missing instruction Reorder"},
      // An integer literal fits a 32-bit cell, signed or unsigned; other operands are signed.
      {oneBox("MkInt 4294967296"), {}, "integer 4294967296 out of range at OAM line 13"},
      {oneBox("MkInt (-2147483649)"), {"-nub"}, "integer -2147483649 out of range at OAM line 13"},
      {oneBox("Push 4294967295"), {}, "operand 4294967295 out of range at OAM line 13"},
      {oneBox("MkInt 1\nWrite 3"), {}, "write to output 3 of box 'b' out of range"},
      {consumeOne, {}, "wire consume of box 'b' references out of range wire"},
      {oneBox("Extension.AvailSet 2"), {}, "wire avail check of box 'b' references out of range wire"},
      {oneBox("MatchInt 2"), {}, "match outside a rule at OAM line 13"},
      {fn + "Label \"f\"\nLabel \"f_0\"\nMatchRule\nMatchedRule\nCheckOutputs\n", {},
       "output check outside a box at OAM line 6"},
      {fn + "Label \"f\"\nLabel \"f_0\"\nMatchRule\nExtension.AvailSet 0\n", {},
       "wire avail check outside a box at OAM line 5"},
      {oneBox("CallPrim \"length\" \"v3000000000i32\""), {}, "Badly typed length :: v3000000000i32 at OAM line 13"},
      {oneBox("Wrap \"f8\""), {}, "Badly typed Wrap :: f8 at OAM line 13"},
      {oneBox("Wrap \"i32\""), {"-nub"}, "Badly typed Wrap :: i32 at OAM line 13"},
      {oneBox("MkChar 'ab'"), {}, "invalid character at OAM line 13"},
      {oneBox("MkString \"a\\q\""), {"-arch", "m32c"}, "invalid string <a\\q>"},
      {"Box \"b\" \"b\" 2147483647 1 0 1 1 \"i\" \"h\"\nStream \"o\" Out \"w\" \"std_out\" 0 1 0\n"
       "Wire \"o\" 0 \"b\" 0 4 0 \"i32\"\n", {}, "invalid size 2147483647 of box 'b'"},
      {fn + "Label \"f\"\nLabel \"f_0\"\nMatchRule\nMatchedRule\nLabel \"f_0\"\nMatchRule\nMatchInt 1\n", {},
       "label 'f_0' defined twice at OAM line 6"},
      // Operands checked against what the program declares.
      {oneBox("Goto \"nowhere\""), {}, "Goto to undefined label 'nowhere' at OAM line 13"},
      {oneBox("Call \"f\""), {}, "Call to undefined label 'f' at OAM line 13"},
      {oneBox("PushVar -1"), {}, "PushVar -1 outside every frame of the program (1 variables at most) at OAM line 13"},
      {oneBox("PushVar 99999"), {},
       "PushVar 99999 outside every frame of the program (1 variables at most) at OAM line 13"},
      {oneBox("MakeVar 1"), {}, "MakeVar 1 outside every frame of the program (1 variables at most) at OAM line 13"},
      {oneBox("MkVector 2147483647"), {}, "MkVector count 2147483647 is more than the stack holds (10000) at OAM line 13"},
      {oneBox("MkCon \"Red\" 2147483647", "Union \"C\" 0\nUnionC \"C\" \"Red\" \"t0\"\n"), {"-nub"},
       "MkCon count 2147483647 is more than the stack holds (10000) at OAM line 15"},
      {oneBox("MkInt 1"), {"-ms", "2000000000"},
       "the program's memory of 2000010100 cells (stack 2000000000, heap 10000, wires 100) is more than the "
       "268435455 it may take"},
      {oneBox("MkInt 1"), {"-mw", "99999999999"}, "invalid size 99999999999 of -mw"},
      {devices("std_in", "std_out", "i32", "s1000000000"), {"-nub"},
       "the program's memory of 500020008 cells (stack 10000, heap 10000, wires 500000008) is more than the "
       "268435455 it may take"},
      {fn + "Label \"x\"\nMatchRule\n", {}, "MatchRule - no defined function name to use"},
      {fn + "Label \"f\"\nMatchedRule\nMatchedRule\n", {}, "MatchedRule - no defined function name to use"},
      {fn + "Label \"x\"\nStartMatches\n", {}, "StartMatches - no defined function name to use"},
      {"Box \"b\" \"b\" 1 1 0 0 1 \"i\" \"h\"\nRule \"b\" \"b_0\"\nLabel \"b\"\nStartMatches\n", {},
       "StartMatches - not a fair box"},
      {devices("f", "f"), {}, "reading and writing to the same file 'f'"},
      {devices("bind://other:99", "std_out"), {}, "malformed bind socket description"},
      {devices("data://h", "std_out"), {}, "malformed data socket description"},
      {devices("ftp://x", "std_out"), {}, "protocol 'ftp' is not supported"},
      {devices("file://h/x", "std_out"), {}, "non-local files are not supported"},
      {devices("http://h/a:b", "std_out"), {}, "malformed device text 'http://h/a:b' of io box 'i'"},
      {devices("std_in", "std_out", "s"), {}, "variable size string/vector on input"},
      {devices("std_in", "std_out", "li32"), {}, "union/list on input"},
      {devices("std_in", "std_out", "i32", "(U)"), {}, "union on output"},
      {"Stream \"o\" Out \"w\" \"std_out\" 0 1 0\n", {}, "io box 'o' is not wired"},
      {twoInputs, {}, "input 1 of box 'b' is not wired"},
      {twoOutputs, {}, "output 1 of box 'b' is not wired"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // A fresh sandbox for each case keeps the list of files below exact, with nothing left over
    // from the case before.
    Writer box;
    // An output from an earlier run is put in place first, so that the test can tell an untouched
    // file from one that was emptied or half written.
    box.write("p.c", "old\n");
    RunResult r = box.translate(c.oam, c.options);
    EXPECT_EQ(r.err, "ERROR: " + c.error + "\n");
    EXPECT_EQ(r.status, 1);
    // An error found while writing leaves the earlier output as it was.
    EXPECT_EQ(box.read("p.c"), "old\n");
    // The list holds just the target folder, the old output and the input: a failed translation
    // may leave no temporary file behind either.
    EXPECT_EQ(box.names(), (std::vector<std::string>{"lib", "p.c", "p.oam"}));
  }
}

}  // namespace oam2c_writer_test
