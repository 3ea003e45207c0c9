#pragma once
// olvane-cli.exe started by a Windows program as a shell starts it: its
// command line given in UTF-8 and passed on wide, its standard input from a
// file (or none), its standard output and error kept in files of their own.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Desktop.h"
#include "OlvaneLib.h"

namespace olvane::test {

// `text` as one argument of a command line, in quotes.
std::string Quoted(const std::string& text);

// The bytes of a file named in UTF-8; empty when there is none.
std::string ReadBytes(const std::string& path);

// The macro in a file, read by the library; empty when it reads none.
std::vector<OlvaneEventMsg> ReadBack(const std::string& path);
// Whether a macro holds a record of the key `vk`.
bool HasKey(const std::vector<OlvaneEventMsg>& macro, std::uint32_t vk);

// Where its standard error goes: a file, or the console of this process.
enum class ErrorsTo { File, Console };

class CliRun {
public:
    // `arguments` follow the program's name on its command line; `input`
    // names the file of its standard input (none when empty).
    explicit CliRun(const std::string& arguments, const std::string& input = "",
                    ErrorsTo errorsTo = ErrorsTo::File);
    ~CliRun();
    CliRun(const CliRun&) = delete;
    CliRun& operator=(const CliRun&) = delete;

    bool Started() const { return started_; }
    // Ends it from outside, as a task manager does: it cannot clean up.
    void Kill() const;
    std::string Output() const { return ReadBytes(output_.c_str()); }
    const char* OutputPath() const { return output_.c_str(); }
    std::string Errors() const { return ReadBytes(errors_.c_str()); }
    // Waits (generously, pumping this thread's messages) until stderr shows text.
    bool WaitForErrors(const std::string& text);
    // The exit code; -1 when it did not end in time.
    int Wait();

private:
    TempFile output_;
    TempFile errors_;
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

}  // namespace olvane::test
