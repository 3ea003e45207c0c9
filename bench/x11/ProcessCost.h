#pragma once
// What a process costs the machine over a span: processor time (all its
// threads, from /proc/PID/task/*/schedstat, else /proc/PID/stat) and context
// switches, voluntary and involuntary (/proc/PID/task/*/status).

#include <sys/types.h>

namespace olvane::bench {

struct CostSample {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long switches = 0;
};

CostSample SampleCost(pid_t pid);

// The monotonic clock, in seconds.
double MonotonicSeconds();

// "label: 0.12 % of a core, 45 context switches/s over 10.0 s"
void PrintCost(const char* label, const CostSample& before, const CostSample& after);

}  // namespace olvane::bench
