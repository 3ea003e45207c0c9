#include "TempFile.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>

namespace olvane::cli {

TempFile::TempFile() {
    static std::atomic<unsigned> serial{0};
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    path_ = (folder / ("olvane-cli-" + std::to_string(device()) + "-" +
                       std::to_string(static_cast<unsigned long long>(now)) + "-" +
                       std::to_string(serial++) + ".tmp"))
                .string();
}

TempFile::~TempFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

}  // namespace olvane::cli
