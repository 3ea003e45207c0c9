#include "TempFolder.h"

#include <random>
#include <stdexcept>
#include <system_error>

namespace olvane::test {

namespace {

constexpr int kAttempts = 100;

// Lower-case letters and digits only: a test may type the path with keys.
std::string RandomName(std::mt19937_64& random) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = "olvane-test-";
    for (int i = 0; i < 12; ++i) {
        name += kDigits[random() % (sizeof kDigits - 1)];
    }
    return name;
}

}  // namespace

// mkdtemp's way on every system: a folder that does not exist yet is made,
// and making it fails when another has taken the name meanwhile.
TempFolder::TempFolder() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device seed;
    std::mt19937_64 random(seed());
    std::error_code error;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::filesystem::path candidate = base / RandomName(random);
        if (std::filesystem::create_directory(candidate, error)) {
            // Only the user's own, as mkdtemp makes it.
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
            path_ = std::move(candidate);
            return;
        }
        if (error) {
            break;  // not a name taken: the folder cannot be made at all
        }
    }
    throw std::system_error(error, "no temporary folder could be made under " + base.string());
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace olvane::test
