/* A program laid out as the translator writes one: the initialiser of box
 * "starter" divides by zero. No handler runs; the run ends reporting it. */
#define ORVOSTACKSIZE 100
#define ORVOHEAPSIZE 100
#define ORVOWIRESIZE 16
#define nWires 1
#define nBoxes 1
#define BOX_NAMES {"starter"}
#include "program.h"

static void ioInits(void) { }

void output() { hp = heap; }

void engineRun() {
	if(setjmp(excJmp) == 0)
		goto starter_init;
DISPATCH_AND_SUPERSTEP(starter_enter)

starter_init:
	boxStart(0);
	MKINT(0);
	MKINT(1);
	primInt2(intDiv);
	goto _QX58_orvoSuperstep;

starter_enter:
	goto _QX58_orvoSuperstep;
}
