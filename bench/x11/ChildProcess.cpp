#include "ChildProcess.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ProcessCost.h"

extern char** environ;

namespace olvane::bench {

ChildRun RunToEnd(const std::vector<std::string>& args,
                  const std::vector<std::string>& environment) {
    std::vector<std::string> strings = args;
    std::vector<char*> argv;
    for (std::string& arg : strings) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> added = environment;
    std::vector<char*> envp;
    for (std::string& entry : added) {
        envp.push_back(entry.data());
    }
    for (char** entry = environ; *entry != nullptr; ++entry) {
        bool replaced = false;
        for (const std::string& mine : environment) {
            const std::size_t name = mine.find('=') + 1;
            replaced = replaced || std::strncmp(*entry, mine.c_str(), name) == 0;
        }
        if (!replaced) {
            envp.push_back(*entry);
        }
    }
    envp.push_back(nullptr);
    ChildRun run;
    const double start = MonotonicSeconds();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return run;
    }
    run.started = true;
    int status = 0;
    waitpid(pid, &status, 0);
    run.seconds = MonotonicSeconds() - start;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ProgramSettings::ProgramSettings(bool atRecordedSpeed, unsigned intervalMs) {
    char pattern[] = "/tmp/olvane-bench-settings-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return;
    }
    const std::string folder = pattern;
    const std::string optionsFolder = folder + "/Olvane";
    if (mkdir(optionsFolder.c_str(), 0700) != 0) {
        std::perror("mkdir");
        rmdir(pattern);
        return;
    }
    // The 11 lines of the Options file: mouse recorded, the timing, no repeat,
    // no hot keys, no last file, close after the playback.
    std::FILE* file = std::fopen((optionsFolder + "/Options").c_str(), "wb");
    if (file == nullptr) {
        std::perror("Options");
        return;
    }
    std::fprintf(file, "0\r\n0\r\n%d\r\n0\r\n%u\r\n0\r\n0\r\n0\r\n0\r\n\r\n1",
                 atRecordedSpeed ? 1 : 0, intervalMs);
    std::fclose(file);
    folder_ = folder;
}

ProgramSettings::~ProgramSettings() {
    if (folder_.empty()) {
        return;
    }
    const std::string remove = "rm -rf '" + folder_ + "'";
    if (std::system(remove.c_str()) != 0) {
        std::fprintf(stderr, "could not remove %s\n", folder_.c_str());
    }
}

}  // namespace olvane::bench
