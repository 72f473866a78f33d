// The node-sharing helpers live beside the tree now.
#pragma once

#include "syntax/share.h"
