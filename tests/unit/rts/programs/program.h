/* What every translated program holds, for the hand-laid programs here:
 * the headers, the machine arrays, the debug names, engineInit and main.
 * A program defines its sizes, its box names, ioInits() and its code. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <setjmp.h>
#include "am.h"
#include "parlo.h"
#include "devices.h"
#include "prims.h"

#ifdef UNBOXED
#define MODE TRUE
#define MKINT(n) stack[inc_sp()].lv = (n)
#define INTOF(c) (c).lv
#else
#define MODE FALSE
#define MKINT(n) stack[inc_sp()].hp = mkInt(n)
#define INTOF(c) (c).hp[1].lv
#endif

wire_t wire[nWires];
box_t box[nBoxes];
STACK stack[ORVOSTACKSIZE];
HEAP heap[ORVOHEAPSIZE + ORVOWIRESIZE];
static const char *boxName[nBoxes] = BOX_NAMES;
const char *getBoxName(box_t *b) { return boxName[b - box]; }
const char *getWireName(wire_t *w) { (void)w; return "w"; }

int exitCode;
char **arguments;

static void ioInits(void);

/* The file group that input streams read: in.txt. */
__attribute__((unused)) static int groupFd0(void) {
	static int fd = -1;
	if (fd < 0) fd = openInput("in.txt");
	return fd;
}

void engineInit() {
	uint16 i;
	hpLimit = heap + ORVOHEAPSIZE + ORVOWIRESIZE;
	spLimit = ORVOSTACKSIZE;
	initWithin();
	updateCurrentTime();
	for(i=0;i<nWires;i++)
		wireInit(wire+i);
	for(i=0;i<nBoxes;i++)
		boxInit(box,i);
	schedules = 0;
	ioInits();
}

/* Output i of the box writing, a value of 2 cells: the cell sp-1-i. */
static void commit(uint16 empty, uint16 *blocking, int i, wire_t *w) {
	HEAP value = stack[sp-1-i];
	if((empty & (1 << i)) != 0x0000) return;
#ifdef UNBOXED
	w->pending.value = value;
#else
	if(!value.hp) return;
	if(!w->pending.region) { hpLimit -= 2; w->pending.region = hpLimit; }
	copyPending(w, value.hp, 2);
#endif
	wireSetPending(w);
	if(w->availableFlag) *blocking |= 1 << i;
}

/* A committed wire to a device: the device's output, timed. */
static void toDevice(int w, int device, void (*ioOutput)(void)) {
	wireOutput(wire+w);
	updateCurrentTime();
	boxBegin(box,device);
	ioOutput();
	updateCurrentTime();
	boxEnd(box,device);
}

/* After the commit of a box's outputs: it may run again. */
static void committed(int b) {
	box[b].runPattern   = 0x0000;
	box[b].blockPattern = 0x8000;
}

/* The register set-up of a box's entry and initialiser. */
static void boxStart(int b) {
	currentBox = box + b;
	hp = heap;
	sp = 0;
	fp = 0;
	slp = 0;
	hpSoftLimit = heap + 20;
	spSoftLimit = 20;
}

/* A box's output function around the commits of its outputs. */
static uint16 outputBegin(int b) {
	updateCurrentTime();
	boxEnd(box,b);
	return box[b].blockPattern;
}

static void outputEnd(int b, uint16 blocking) {
	box[b].runPattern   = 0x8000;
	box[b].blockPattern = blocking;
}

/* The exception dispatch (no handlers) and the super-step loop. */
#define DISPATCH_AND_SUPERSTEP(first) \
_QX58_orvoHandle: \
	currentBox->runPattern |= 0x2000; \
	return; \
SUPERSTEP(first)

#define SUPERSTEP(first) \
_QX58_orvoSuperstep: \
	currentBox = NULL; \
	output(); \
	schedules++; \
	if((nSchedules != 0) && (schedules > nSchedules)) return; \
	goto first;

int main(int argc, char **argv) {
	(void)argc;
	runStart(argv, MODE);
	engineInit();
	nSchedules = 1;
	engineRun();
	return runFinish();
}
