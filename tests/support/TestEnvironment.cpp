#include "TestEnvironment.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace olvane::test {

ScopedVariable::ScopedVariable(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
    if (const char* old = ::getenv(name_.c_str())) {
        saved_ = old;
    }
    Set(name_, value);
}

ScopedVariable::~ScopedVariable() {
    Set(name_, saved_);
}

std::optional<std::string> WithoutStrictStringChecks(const char* options) {
    const std::string strict = "strict_string_checks=1";
    std::string relaxed = options != nullptr ? options : "";
    const std::size_t at = relaxed.find(strict);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    relaxed.replace(at, strict.size(), "strict_string_checks=0");
    return relaxed;
}

void ScopedVariable::Set(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace olvane::test
