#pragma once
// File names travel as UTF-8 on every system. std::filesystem reads a narrow
// name in the ANSI code page on Windows, so paths are made from UTF-8 and read
// back as UTF-8 here.

#include <filesystem>
#include <string>
#include <system_error>

namespace olvane {

// The path that a UTF-8 name names. A name that is not UTF-8 is read as the
// system reads narrow names (on Windows in the ANSI code page), as the
// library's file functions read it.
inline std::filesystem::path Utf8Path(const std::string& name) {
    try {
        return std::filesystem::path(std::u8string(name.begin(), name.end()));
    } catch (const std::system_error&) {
        return std::filesystem::path(name);
    }
}

// The name of a path in UTF-8.
inline std::string Utf8Name(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

}  // namespace olvane
