#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace olvane::test {

// Sets or unsets one environment variable and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::optional<std::string>& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    static void Set(const std::string& name, const std::optional<std::string>& value);
    std::string name_;
    std::optional<std::string> saved_;
};

// The sanitizer's options for a program on the real window system: the
// system's libxkbcommon-x11, which Qt's xcb platform loads, calls strndup on a
// buffer without a terminator, which the strict string checks stop at, so they
// are off; every other check stays as given. None when `options` (ASAN_OPTIONS)
// has them on nowhere.
std::optional<std::string> WithoutStrictStringChecks(const char* options);

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace olvane::test
