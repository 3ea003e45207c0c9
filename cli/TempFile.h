#pragma once
// A file of a fresh name in the system's temporary folder, empty and readable
// by its owner only, removed with the object.

#include <string>

namespace olvane::cli {

class TempFile {
public:
    // Throws std::filesystem::filesystem_error when there is no temporary folder.
    TempFile();
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace olvane::cli
