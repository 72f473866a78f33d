/* A program laid out as the translator writes one: "reader" takes numbers
 * from in.txt (as one-component tuples) through "times" (x10) and "plus"
 * (+1) to std_out; the reader's EndOfFile handler writes -1 straight to a
 * second std_out. The end is delivered only once the last value has passed
 * the three boxes. Built boxed, or unboxed with UNBOXED. */
#define ORVOSTACKSIZE 100
#define ORVOHEAPSIZE 100
#define ORVOWIRESIZE 32
#define nWires 5
#define nBoxes 6
#define BOX_NAMES {"reader", "times", "plus", "in", "out", "out2"}
#include "program.h"

#ifdef UNBOXED
#define FIELD0(c) (c).hp[0]
#else
#define FIELD0(c) (c).hp[2]
#endif

static instream_t device3;
void ioInit3(void) { streamInOpen(&device3, wire + 0, "t1i", MODE ? 1 : 5, groupFd0(), "in"); }
STACK ioRead3(void) { return streamInRead(&device3); }
void ioConsume3(void) { deviceConsume(wire + 0); }

static FILE *groupFile1(void) { return stdout; }
static outstream_t device4, device5;
void ioInit4(void) { streamOutOpen(&device4, wire + 4, "i", groupFile1()); }
void ioOutput4(void) { streamOutWrite(&device4); }
void ioInit5(void) { streamOutOpen(&device5, wire + 2, "i", groupFile1()); }
void ioOutput5(void) { streamOutWrite(&device5); }
static void ioInits(void) { ioInit3(); ioInit4(); ioInit5(); }

/* A box's commit of one output wire to another box. */
static void toBox(int w, int consumer) {
	wireOutput(wire+w);
	box[consumer].runPattern &= 0xFFFE;
}

void output() {
	hp = heap;
	if(!box[0].blockPattern) {
		if(wire[1].pendingFlag) toBox(1, 1);
		if(wire[2].pendingFlag) toDevice(2, 5, ioOutput5);
		committed(0);
	}
	if(!box[1].blockPattern) {
		if(wire[3].pendingFlag) toBox(3, 2);
		committed(1);
	}
	if(!box[2].blockPattern) {
		if(wire[4].pendingFlag) toDevice(4, 4, ioOutput4);
		committed(2);
	}
}

/* The output function of box b: its outputs' wires from sp-1 down. */
static void outputs(int b, int n, const int *wires) {
	uint16 blocking = 0x0000;
	uint16 empty = outputBegin(b);
	for (int i = 0; i < n; i++) commit(empty, &blocking, i, wire + wires[i]);
	outputEnd(b, blocking);
}
void output0() { static const int w[] = {1, 2}; outputs(0, 2, w); }
void output1() { static const int w[] = {3}; outputs(1, 1, w); }
void output2() { static const int w[] = {4}; outputs(2, 1, w); }

void engineRun() {
	if(setjmp(excJmp) == 0)
		goto _QX58_orvoSuperstep;
_QX58_orvoHandle:
	if(currentBox->runPattern & 0x6000) { /* dead or handling */
	} else {
		currentBox->runPattern |= 0x4000;
		if(currentBox == box + 0) goto reader_handler;
	}
	currentBox->runPattern |= 0x2000; /* dead */
	return;
SUPERSTEP(reader_enter)

reader_enter:
	if(box[0].runPattern)
		goto times_enter;
	boxStart(0);
	stack[inc_sp()] = ioRead3();
	if(wire[0].availableFlag) {
#ifdef UNBOXED
		if(!ISPTR(stack[sp-1])) { /* Stream exception? */
			uint32 type = (stack[sp-1].lv-1) >> 2;
#else
		int16 type = stack[sp-1].hp->tag - TCON; /* Stream exception? */
		if((type >= BUILTIN_EXCEPTIONS_OFFSET) && (type < USER_CONSTRUCTORS_OFFSET)) {
#endif
			ioConsume3(); /* Consume, otherwise forever receive exceptions */
			throwException(type);
		}
	}
	if(!wire[0].availableFlag)
		goto times_enter;
	ioConsume3();
	box[0].blockPattern |= 0x0002;
	stack[inc_sp()].hp = NULL;
	stack[inc_sp()] = FIELD0(stack[0]);
	output0();
	goto times_enter;

reader_handler:
	wireRevokePending(wire+1);
	wireRevokePending(wire+2);
	box[0].blockPattern = 0x8000;
	MKINT(-1);
	box[0].blockPattern |= 0x0001;
	stack[inc_sp()].hp = NULL;
	output0();
	goto times_enter;

times_enter:
	if(box[1].runPattern)
		goto plus_enter;
	boxStart(1);
	stack[inc_sp()] = wireRead(wire+1);
	if(!wire[1].availableFlag) {
		box[1].runPattern |= 0x0001;
		goto plus_enter;
	}
	wireConsume(wire+1);
	box[0].blockPattern &= 0xfffe;
	MKINT(10);
	stack[inc_sp()] = stack[0];
	primInt2(intMul);
	output1();
	goto plus_enter;

plus_enter:
	if(box[2].runPattern)
		goto _QX58_orvoSuperstep;
	boxStart(2);
	stack[inc_sp()] = wireRead(wire+3);
	if(!wire[3].availableFlag) {
		box[2].runPattern |= 0x0001;
		goto _QX58_orvoSuperstep;
	}
	wireConsume(wire+3);
	box[1].blockPattern &= 0xfffe;
	MKINT(1);
	stack[inc_sp()] = stack[0];
	primInt2(intAdd);
	output2();
	goto _QX58_orvoSuperstep;
}
