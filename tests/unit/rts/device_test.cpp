/*
 * Drives the runtime's stream, argument, clock and exit devices by hand on the global wires, in
 * both value layouts. A read offers a value on its wire and raises availableFlag; the value stays
 * until deviceConsume takes it, and a later read then moves on. Output goes the other way: the
 * test puts a value on the wire and the device's write clears the flag. The tests set schedules
 * themselves and watch nSchedules, which shows how far each device extends the run.
 */
#include <unistd.h>

#include <cstring>

#include "devices.h"
#include "machine.h"

namespace device_test {

using namespace rtstest;

namespace {

// An input stream reading text through a pipe.
struct Input {
  instream_t s;
  // The whole text is written before anything reads it, so it must fit in the pipe's buffer.
  // Closing the write end lets the reader meet the end of input after the text instead of
  // blocking.
  Input(const char *type, uint32 cells, const std::string &text) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(write(fds[1], text.data(), text.size()), (ssize_t)text.size());
    close(fds[1]);
    wireInit(wire);
    streamInOpen(&s, wire, type, cells, fds[0], "in");
  }
  ~Input() {
    closeText(&s.text);
    std::free(s.scratch);
  }
};

// Unboxed, the integer is the cell itself; boxed, it follows the tag in the node's second cell.
int32 intOf(HEAP v) { return unboxedMode ? v.lv : v.hp[1].lv; }

TEST_P(Machine, InputStreamRegionLargerThanTheHeapRaises) {
  HEAP *limit = hpLimit;
  instream_t s;
  // One cell more than the whole heap is asked for, and the failed open must leave hpLimit where
  // it was.
  EXPECT_TRUE(raises([&] { streamInOpen(&s, wire, "s8", kHeap + 1, -1, "in"); }));
  EXPECT_EQ(recordedException(), unboxedMode ? HeapOverflow - 7 : HeapOverflow);
  EXPECT_EQ(hpLimit, limit);
}

TEST_P(Machine, InputStreamDeliversValuesThenTheEndOnceAllIsQuiet) {
  Input in("i", 2, "5\n6");
  // A delivery sets nSchedules to one more than schedules: 1 gives 2 here, and 5 gives 6 below.
  schedules = 1;
  nSchedules = 0;
  EXPECT_EQ(intOf(streamInRead(&in.s)), 5);
  EXPECT_EQ(nSchedules, 2u);  // a value delivered is activity
  EXPECT_EQ(intOf(streamInRead(&in.s)), 5);  // until consumed
  deviceConsume(wire);
  EXPECT_EQ(intOf(streamInRead(&in.s)), 6);
  deviceConsume(wire);
  schedules = 5;
  STACK none = streamInRead(&in.s);
  if (unboxedMode) {
    // A simple unboxed type cannot carry the end: the run just ends.
    EXPECT_FALSE(wire->availableFlag);
    EXPECT_EQ(nSchedules, 2u);
    return;
  }
  EXPECT_EQ(none.hp, nullptr);
  EXPECT_EQ(nSchedules, 6u);  // kept alive, but not activity
  wireOutput(wire + 1);       // another box is still busy
  schedules = 6;
  EXPECT_EQ(streamInRead(&in.s).hp, nullptr);
  schedules = 7;
  STACK end = streamInRead(&in.s);
  // Stops the test here if no end was delivered, since the next line reads through the pointer.
  ASSERT_TRUE(wire->availableFlag);
  EXPECT_EQ(end.hp->tag, TCON + EndOfFile);
  // The end is delivered once: after it is consumed, reads give null and leave the flag down.
  deviceConsume(wire);
  EXPECT_EQ(streamInRead(&in.s).hp, nullptr);
  EXPECT_FALSE(wire->availableFlag);
}

// Unboxed, the end is a plain cell of four times the exception number plus one, so the pointer
// test comes first; boxed, it is a constructor node.
bool isEnd(HEAP v) {
  return unboxedMode ? !ISPTR(v) && v.lv == 4 * EndOfFile + 1 : v.hp->tag == TCON + EndOfFile;
}

TEST_P(Machine, InputStreamOfStructuredValues) {
  Input in("t2is3", 12, "7 xyz\n21 abc");
  std::string got;
  int reads = 0;
  // The bound of ten keeps a stream that never delivers its end from looping forever.
  for (; reads < 10; reads++) {
    STACK v = streamInRead(&in.s);
    if (!wire->availableFlag) continue;  // the end seen, not yet delivered
    if (isEnd(v)) break;
    EXPECT_GE((uintptr_t)v.hp, (uintptr_t)hpLimit);  // in the wire's region
    // A boxed tuple has its tag and size before the fields, an unboxed one starts with them. A
    // boxed string likewise has a tag before its length, so s ends up at the length in both modes.
    HEAP number = v.hp[unboxedMode ? 0 : 2], text = v.hp[unboxedMode ? 1 : 3];
    HEAP *s = unboxedMode ? text.hp : text.hp + 1;
    got += std::string(reinterpret_cast<char *>(s + 1), s[0].lv) + std::to_string(2 * intOf(number)) + ",";
    deviceConsume(wire);
  }
  EXPECT_EQ(got, "xyz14,abc42,");
  // Reads 0 and 1 give the values, read 2 sees the end without delivering it, and read 3 delivers
  // it and breaks before the count goes up.
  EXPECT_EQ(reads, 3);
}

TEST_P(Machine, InputFormatErrorSkipsOneValue) {
  Input in("i", 2, "1 x 3");
  EXPECT_EQ(intOf(streamInRead(&in.s)), 1);
  deviceConsume(wire);
  // The bad token x leaves the wire empty, so nothing is consumed before the next read, which
  // gives 3.
  streamInRead(&in.s);
  EXPECT_FALSE(wire->availableFlag);
  EXPECT_EQ(intOf(streamInRead(&in.s)), 3);
}

TEST_P(Machine, OutputStreamPrintsAndConsumes) {
  char *text = nullptr;
  size_t length = 0;
  FILE *f = open_memstream(&text, &length);
  outstream_t out;
  wireInit(wire);
  streamOutOpen(&out, wire, "s", f);
  HEAP v = {.hp = mkStr("abc", 3)};
  wire->available.value = v;
  wire->availableFlag = TRUE;
  streamOutWrite(&out);
  EXPECT_FALSE(wire->availableFlag);
  streamOutWrite(&out);  // nothing committed: nothing printed
  streamOutOpen(&out, wire, "i", f);
  wire->available.value = unboxedMode ? cell(12) : (HEAP){.hp = mkInt(12)};
  wire->availableFlag = TRUE;
  streamOutWrite(&out);
  // The memory stream's text and length are only dependable after a flush or close, so the file is
  // closed before they are compared. The buffer is then the caller's to free.
  std::fclose(f);
  EXPECT_EQ(std::string(text, length), "abc12\n");
  std::free(text);
}

TEST_P(Machine, ArgumentsClockAndExit) {
  const char *argv[] = {"prog", "a", "bc", nullptr};
  runStart(const_cast<char **>(argv), unboxedMode);
  textdev_t args;
  wireInit(wire);
  textsOpen(&args, wire, arguments);
  std::string got;
  // Consuming in the loop's step makes room for the next argument; a null pointer ends the loop.
  // The program name is not among the values.
  for (STACK v; (v = textsRead(&args)).hp; deviceConsume(wire)) {
    HEAP *s = unboxedMode ? v.hp : v.hp + 1;
    got += std::string(reinterpret_cast<char *>(s + 1), s[0].lv) + ";";
  }
  EXPECT_EQ(got, "a;bc;");
  std::free(args.kept);

  clockdev_t clock;
  wireInit(wire + 1);
  clockOpen(&clock, wire + 1);
  usleep(1000);
  int32 t = intOf(clockRead(&clock));
  // The clock counts microseconds from its opening: a sleep of 1000 must show, and ten seconds is
  // a generous upper limit for a slow machine.
  EXPECT_GE(t, 1000);
  EXPECT_LT(t, 10000000);

  wireInit(wire + 2);
  wire[2].available.value = unboxedMode ? cell(3) : (HEAP){.hp = mkInt(3)};
  wire[2].availableFlag = TRUE;
  schedules = 4;
  exitOutput(wire + 2);
  // Here nSchedules equals schedules instead of passing it by one, and the output on another wire
  // below cannot extend the run again.
  EXPECT_EQ(nSchedules, 4u);  // the run ends after this commit
  wireOutput(wire + 3);
  EXPECT_EQ(nSchedules, 4u);  // whatever follows
  currentBox = nullptr;
  EXPECT_EQ(runFinish(), 3);
}

TEST_P(Machine, RunEndReportsAnUnhandledException) {
  runStart(arguments, unboxedMode);
  box[0].runPattern = 0x2000;
  EXPECT_TRUE(raises([] { throwException(DivisionByZero); }));
  testing::internal::CaptureStderr();
  EXPECT_EQ(runFinish(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unhandled exception Div0 in box main\n");

  resetMachine(GetParam());
  box[0].runPattern = 0x2000;
  // An unhandled EndOfFile is a normal end of the run: status 0 and no message.
  EXPECT_TRUE(raises([] { throwException(EndOfFile); }));
  testing::internal::CaptureStderr();
  EXPECT_EQ(runFinish(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  resetMachine(GetParam());
  currentBox = nullptr;
  EXPECT_EQ(runFinish(), 0);
}

}  // namespace

}  // namespace device_test
