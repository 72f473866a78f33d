/* Cells, frames, wires and the runtime services that generated programs
 * use: the umbrella of the runtime's lower three layers, cells and heap
 * (cells.h), the engine (engine.h), wires and boxes (wires.h). The top
 * layer, devices and the run loop, is devices.h. */
#ifndef ORVO_AM_H
#define ORVO_AM_H

#include <stdio.h>
#include <stdint.h>
#include "cells.h"
#include "engine.h"
#include "wires.h"

#endif
