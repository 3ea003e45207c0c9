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

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace olvane::test
