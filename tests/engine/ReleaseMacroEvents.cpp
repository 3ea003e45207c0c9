// The C test's way to hand back what ReadMacroFile allocated: the C++ run-time's
// array delete, which C itself cannot call.
#include "OlvaneLib.h"

extern "C" void ReleaseMacroEvents(OlvaneEventMsg* events) { delete[] events; }
