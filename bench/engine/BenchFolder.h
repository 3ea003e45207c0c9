#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace olvane::bench {

// Where the benchmarks put their macro files: OLVANE_BENCH_DIR, or a folder of
// their own in the system's temporary folder.
inline std::string BenchFile(const std::string& name) {
    const char* chosen = std::getenv("OLVANE_BENCH_DIR");
    const std::filesystem::path folder =
        chosen != nullptr && *chosen != '\0'
            ? std::filesystem::path(chosen)
            : std::filesystem::temp_directory_path() / "olvane-bench";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

}  // namespace olvane::bench
