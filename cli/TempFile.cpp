#include "TempFile.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "Utf8Path.h"

namespace olvane::cli {

TempFile::TempFile() {
    static std::atomic<unsigned> serial{0};
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    // The folder may have any name (a user's is part of it): the path is
    // kept in UTF-8, as every name the library takes.
    const std::filesystem::path path =
        folder / ("olvane-cli-" + std::to_string(device()) + "-" +
                  std::to_string(static_cast<unsigned long long>(now)) + "-" +
                  std::to_string(serial++) + ".tmp");
    path_ = Utf8Name(path);
    // Made at once and for the owner alone: a macro holds keystrokes, and a
    // file that is replaced keeps the permissions it had.
    std::ofstream created(path, std::ios::binary);
    std::error_code ignored;
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::replace, ignored);
}

TempFile::~TempFile() {
    std::error_code ignored;
    std::filesystem::remove(Utf8Path(path_), ignored);
}

}  // namespace olvane::cli
