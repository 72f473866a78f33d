/* A program laid out as the translator writes one: a box "double" reading
 * integers from the file in.txt and writing twice each to std_out. At the
 * end of the input, boxed code delivers EndOfFile, which the box does not
 * handle: the run ends quietly. Built boxed, or unboxed with UNBOXED. */
#define ORVOSTACKSIZE 100
#define ORVOHEAPSIZE 100
#define ORVOWIRESIZE 16
#define nWires 2
#define nBoxes 3
#define BOX_NAMES {"double", "in", "std_out"}
#include "program.h"

static instream_t device1;
void ioInit1(void) { streamInOpen(&device1, wire + 0, "i", MODE ? 0 : 2, groupFd0(), "in"); }
STACK ioRead1(void) { return streamInRead(&device1); }
void ioConsume1(void) { deviceConsume(wire + 0); }

static FILE *groupFile1(void) { return stdout; }
static outstream_t device2;
void ioInit2(void) { streamOutOpen(&device2, wire + 1, "i", groupFile1()); }
void ioOutput2(void) { streamOutWrite(&device2); }
static void ioInits(void) { ioInit1(); ioInit2(); }

void output() {
	hp = heap;
	/* box double */
	if(!box[0].blockPattern) {
		if(wire[1].pendingFlag) { /* wire to std_out */
			toDevice(1, 2, ioOutput2);
		}
		committed(0);
	}
}

void output0() {
	uint16 blocking = 0x0000;
	uint16 empty = outputBegin(0);
	commit(empty, &blocking, 0, wire + 1);
	outputEnd(0, blocking);
}

void engineRun() {
	if(setjmp(excJmp) == 0)
		goto _QX58_orvoSuperstep;
DISPATCH_AND_SUPERSTEP(double_enter)

double_enter:
	if(box[0].runPattern)
		goto _QX58_orvoSuperstep;
	boxStart(0);
	stack[inc_sp()] = ioRead1();
#ifndef UNBOXED
	if(wire[0].availableFlag) {
		int16 type = stack[sp-1].hp->tag - TCON; /* Stream exception? */
		if((type >= BUILTIN_EXCEPTIONS_OFFSET) && (type < USER_CONSTRUCTORS_OFFSET)) {
			ioConsume1(); /* Consume, otherwise forever receive exceptions */
			throwException(type);
		}
	}
#endif
	if(!wire[0].availableFlag) {
		goto _QX58_orvoSuperstep;
	}
	ioConsume1();
	MKINT(2);
	stack[inc_sp()] = stack[0];
	primInt2(intMul);
	output0();
	goto _QX58_orvoSuperstep;
}
