#pragma once

#include <filesystem>
#include <string>

namespace olvane::test {

// A fresh folder of its own under the system's temporary folder, made so that
// no other process (nor a parallel test) can have it, and removed with
// everything in it when the object goes, even where a test took its rights away.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace olvane::test
