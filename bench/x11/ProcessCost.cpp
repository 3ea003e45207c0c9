#include "ProcessCost.h"

#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace olvane::bench {

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

namespace {

// The first field of schedstat: time on the processor in nanoseconds.
bool ReadSchedstat(const std::string& task, double& seconds) {
    std::ifstream file(task + "/schedstat");
    double ns = 0;
    if (!(file >> ns)) {
        return false;
    }
    seconds += ns / 1e9;
    return true;
}

// utime and stime, fields 14 and 15, after the command name in parentheses.
double StatSeconds(const std::string& task) {
    std::ifstream file(task + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number >= 14) {
            ticks += std::stol(field);
        }
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long Switches(const std::string& task) {
    std::ifstream file(task + "/status");
    std::string line;
    long total = 0;
    while (std::getline(file, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
            line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
            total += std::stol(line.substr(line.find(':') + 1));
        }
    }
    return total;
}

}  // namespace

CostSample SampleCost(pid_t pid) {
    CostSample sample;
    sample.wallSeconds = MonotonicSeconds();
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr) {
        std::perror(tasks.c_str());
        return sample;
    }
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        const std::string task = tasks + "/" + entry->d_name;
        if (!ReadSchedstat(task, sample.cpuSeconds)) {
            sample.cpuSeconds += StatSeconds(task);
        }
        sample.switches += Switches(task);
    }
    closedir(folder);
    return sample;
}

void PrintCost(const char* label, const CostSample& before, const CostSample& after) {
    const double span = after.wallSeconds - before.wallSeconds;
    std::printf("   %s: %.2f %% of a core, %.0f context switches/s over %.1f s\n", label,
                100.0 * (after.cpuSeconds - before.cpuSeconds) / span,
                static_cast<double>(after.switches - before.switches) / span, span);
}

}  // namespace olvane::bench
