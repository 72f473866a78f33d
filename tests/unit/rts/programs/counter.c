/* A program laid out as the translator writes one: a box "counter" whose
 * feedback wire starts at 0 and which writes n+1 to itself and to std_out
 * until n is 5. Built boxed, or unboxed with UNBOXED defined; with EXIT_AT
 * defined it also writes 3 to the exit device when n+1 is EXIT_AT, which
 * ends the run after that commit. */
#define ORVOSTACKSIZE 100
#define ORVOHEAPSIZE 100
#define ORVOWIRESIZE 16
#define nWires 3
#define nBoxes 3
#define BOX_NAMES {"counter", "std_out", "exit"}
#include "program.h"

static FILE *groupFile0(void) { return stdout; }
static outstream_t device1;
void ioInit1(void) { streamOutOpen(&device1, wire + 1, "i", groupFile0()); }
void ioOutput1(void) { streamOutWrite(&device1); }
void ioOutput2(void) { exitOutput(wire + 2); }
static void ioInits(void) { ioInit1(); }

void output() {
	hp = heap;
	/* box counter */
	if(!box[0].blockPattern) {
		if(wire[0].pendingFlag) { /* wire to <internal> */
			wireOutput(wire+0);
			box[0].runPattern &= 0xFFFE;
		}
		if(wire[1].pendingFlag) { /* wire to std_out */
			toDevice(1, 1, ioOutput1);
		}
		if(wire[2].pendingFlag) { /* wire to exit */
			toDevice(2, 2, ioOutput2);
		}
		committed(0);
	}
}

void output0() {
	uint16 blocking = 0x0000;
	uint16 empty = outputBegin(0);
	commit(empty, &blocking, 0, wire + 0);
	commit(empty, &blocking, 1, wire + 1);
	commit(empty, &blocking, 2, wire + 2);
	outputEnd(0, blocking);
}

void engineRun() {
	if(setjmp(excJmp) == 0)
		goto counter_init;
DISPATCH_AND_SUPERSTEP(counter_enter)

counter_init:
	boxStart(0);
	MKINT(0);
#ifdef UNBOXED
	(wire+0)->pending.value = stack[--sp];
#else
	if(!(wire+0)->pending.region) { hpLimit -= 2; (wire+0)->pending.region = hpLimit; }
	copyPending(wire+0, stack[--sp].hp, 2);
#endif
	wireSetPending(wire+0);
	goto _QX58_orvoSuperstep;

counter_enter:
	if(box[0].runPattern)
		goto _QX58_orvoSuperstep;
	boxStart(0);
	stack[inc_sp()] = wireRead(wire+0);
	if(!wire[0].availableFlag) {
		box[0].runPattern |= 0x0001;
		goto _QX58_orvoSuperstep;
	}
	rp = sp;
	mp = sp;
	if(INTOF(stack[--mp]) == 5) { /* 5 -> (*, *, *) */
		wireConsume(wire+0);
		box[0].blockPattern |= 0x0007;
		stack[inc_sp()].hp = NULL;
		stack[inc_sp()].hp = NULL;
		stack[inc_sp()].hp = NULL;
		output0();
		goto _QX58_orvoSuperstep;
	}
	wireConsume(wire+0); /* n -> (n+1, n+1, 3 at EXIT_AT or *) */
#ifdef EXIT_AT
	if(INTOF(stack[0]) + 1 == EXIT_AT) {
		MKINT(3);
	} else
#endif
	{
		box[0].blockPattern |= 0x0004;
		stack[inc_sp()].hp = NULL;
	}
	MKINT(1);
	stack[inc_sp()] = stack[0];
	primInt2(intAdd);
	stack[sp] = stack[sp-1];
	inc_sp();
	output0();
	goto _QX58_orvoSuperstep;
}

