#pragma once
// The codes the engine and its platform layers return live in the one table of
// results, beside the texts the program shows for them.

#include "ResultCodes.h"
