#include "MacroFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

#include "AtomicFile.h"
#include "Diagnostics.h"
#include "Pipes.h"
#include "RegularFile.h"
#include "TempFile.h"
#include "Utf8Path.h"

namespace olvane::cli {
namespace {

struct EventsFreer {
    void operator()(OlvaneEventMsg* events) const { FreeMacroEvents(events); }
};

bool FailOn(const std::string& path, bool output, const std::string& reason) {
    Fail(ShownName(path, output) + ": " + reason);
    return false;
}

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

// A code that the library or the atomic writer reports: the system's own code.
std::string SystemCode(std::uint32_t code) {
    return std::system_category().message(static_cast<int>(code)) + " (system error " +
           std::to_string(code) + ")";
}

bool ReadAll(std::FILE* file, std::string& bytes) {
    char block[65536];
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, file);
        bytes.append(block, got);
        if (got < sizeof block) {
            return std::ferror(file) == 0;
        }
    }
}

bool WriteToStdout(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
        return FailOn("-", true, SystemReason(errno));
    }
    return true;
}

bool CopyFileTo(const std::string& from, std::string& bytes) {
    const FilePtr file = OpenFile(from, "rb");
    return file && ReadAll(file.get(), bytes);
}

// The library ignores bytes after the last whole record; say so rather than
// lose them unnoticed.
void WarnOfTrailingBytes(const std::string& path, std::uintmax_t size) {
    constexpr std::uintmax_t kSignature = 6;
    constexpr std::uintmax_t kRecord = 20;
    if (size > kSignature && (size - kSignature) % kRecord != 0) {
        Warn(ShownName(path, false) + ": the last " +
             std::to_string((size - kSignature) % kRecord) +
             " byte(s) make no whole record and are not part of the macro");
    }
}

}  // namespace

std::string ShownName(const std::string& path, bool output) {
    if (path == "-") {
        return output ? "standard output" : "standard input";
    }
    return path;
}

std::string NoMacroReason(const std::string& path) {
    return KindOf(path) == FileKind::Special ? "is a pipe or a device, not a regular file"
                                             : "not a macro file";
}

std::string WriteFailureReason(const std::string& path, std::uint32_t error) {
    switch (KindOf(path)) {
        case FileKind::Folder:
            return "is a folder, not a regular file";
        case FileKind::Special:
            return "is a pipe or a device, not a regular file";
        default:
            return "cannot be written: " + SystemCode(error);
    }
}

bool IsStream(const std::string& path) {
    return path == "-" || IsPipe(path);
}

bool LoadMacro(const std::string& path, Macro& events) {
    std::unique_ptr<TempFile> copy;
    std::string readFrom = path;
    if (IsStream(path)) {
        std::string bytes;
        if (path == "-" ? !ReadAll(stdin, bytes) : (errno = ReadPipe(path, bytes)) != 0) {
            return FailOn(path, false, SystemReason(errno));
        }
        copy = std::make_unique<TempFile>();
        if (const std::uint32_t error =
                ReplaceFileAtomically(copy->Path(), bytes.data(), bytes.size());
            error != 0) {
            return FailOn(copy->Path(), true,
                          "cannot keep " + ShownName(path, false) + " here: " + SystemCode(error));
        }
        readFrom = copy->Path();
        WarnOfTrailingBytes(path, bytes.size());
    } else {
        std::error_code error;
        const auto status = std::filesystem::status(Utf8Path(path), error);
        if (!std::filesystem::exists(status)) {
            return FailOn(path, false, "no such file");
        }
        if (std::filesystem::is_directory(status)) {
            return FailOn(path, false, "is a folder");
        }
        // Opening a pipe would wait for a writer; the library refuses it.
        if (std::filesystem::is_regular_file(status) && !OpenFile(path, "rb")) {
            return FailOn(path, false, SystemReason(errno));
        }
    }
    OlvaneEventMsg* array = nullptr;
    std::int32_t count = 0;
    const std::int32_t result = ReadMacroFile(readFrom.c_str(), &array, &count);
    if (result == OLVANE_NOT_A_MACRO_FILE) {
        return FailOn(path, false, NoMacroReason(readFrom));
    }
    if (result != 0) {
        return FailOn(path, false,
                      "cannot be read: " + SystemCode(static_cast<std::uint32_t>(result)));
    }
    const std::unique_ptr<OlvaneEventMsg, EventsFreer> owned(array);
    events.assign(array, array + count);
    if (!copy) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(Utf8Path(path), error);
        if (!error) {
            WarnOfTrailingBytes(path, size);
        }
    }
    return true;
}

bool SaveMacro(const std::string& path, const Macro& events) {
    if (path != "-") {
        const std::int32_t error =
            WriteMacroFile(path.c_str(), events.data(), static_cast<std::uint32_t>(events.size()));
        if (error != 0) {
            return FailOn(path, true, WriteFailureReason(path, static_cast<std::uint32_t>(error)));
        }
        return true;
    }
    TempFile copy;
    const std::int32_t error = WriteMacroFile(copy.Path().c_str(), events.data(),
                                              static_cast<std::uint32_t>(events.size()));
    std::string bytes;
    if (error != 0 || !CopyFileTo(copy.Path(), bytes)) {
        return FailOn(copy.Path(), true, "cannot hold the macro for standard output");
    }
    return WriteToStdout(bytes);
}

bool CheckWritable(const std::string& path) {
    if (path == "-") {
        return true;
    }
    switch (KindOf(path)) {
        case FileKind::Folder:
            return FailOn(path, true, "is a folder, not a regular file");
        case FileKind::Special:
            return FailOn(path, true, "is a pipe or a device, not a regular file");
        case FileKind::Regular:
            // A file that may be written is rewritten in place at worst.
            if (OpenFile(path, "ab")) {
                return true;
            }
            break;
        case FileKind::Missing:
            break;
    }
    // Else the folder must take a new file: one is made there and removed.
    namespace fs = std::filesystem;
    const fs::path parent = Utf8Path(path).parent_path();
    const fs::path folder = parent.empty() ? fs::path(".") : parent;
    if (KindOf(Utf8Name(folder)) != FileKind::Folder) {
        return FailOn(path, true, "cannot be written: no such folder");
    }
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path probe = folder / (".olvane-cli-probe-" + std::to_string(random()) + ".tmp");
        if (KindOf(Utf8Name(probe)) != FileKind::Missing) {
            continue;
        }
        if (OpenFile(Utf8Name(probe), "wb")) {
            std::error_code error;
            fs::remove(probe, error);
            return true;
        }
        break;
    }
    return FailOn(path, true, "cannot be written: " + SystemReason(errno));
}

bool LoadText(const std::string& path, std::string& text) {
    if (path == "-") {
        if (!ReadAll(stdin, text)) {
            return FailOn(path, false, SystemReason(errno));
        }
        return true;
    }
    if (IsPipe(path)) {
        if (const int error = ReadPipe(path, text); error != 0) {
            return FailOn(path, false, SystemReason(error));
        }
        return true;
    }
    std::error_code error;
    if (std::filesystem::is_directory(Utf8Path(path), error)) {
        return FailOn(path, false, "is a folder");
    }
    const FilePtr file = OpenFile(path, "rb");
    if (!file) {
        return FailOn(path, false, errno == ENOENT ? "no such file" : SystemReason(errno));
    }
    // The size is a hint only: the file may change while it is read.
    if (const std::uintmax_t size = std::filesystem::file_size(Utf8Path(path), error); !error) {
        text.reserve(static_cast<std::size_t>(size));
    }
    if (!ReadAll(file.get(), text)) {
        return FailOn(path, false, SystemReason(errno));
    }
    return true;
}

bool SaveText(const std::string& path, std::string_view text) {
    if (path == "-") {
        return WriteToStdout(text);
    }
    if (const std::uint32_t error = ReplaceFileAtomically(path, text.data(), text.size());
        error != 0) {
        return FailOn(path, true, WriteFailureReason(path, error));
    }
    return true;
}

bool MakeExecutable(const std::string& path) {
    if (path == "-") {
        return true;
    }
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file = Utf8Path(path);
    const fs::perms perms = fs::status(file, error).permissions();
    if (!error) {
        // As the file's readers stand: run by whoever may read it.
        fs::perms run = fs::perms::none;
        for (const auto& [read, exec] :
             {std::pair{fs::perms::owner_read, fs::perms::owner_exec},
              std::pair{fs::perms::group_read, fs::perms::group_exec},
              std::pair{fs::perms::others_read, fs::perms::others_exec}}) {
            if ((perms & read) != fs::perms::none) {
                run |= exec;
            }
        }
        fs::permissions(file, run, fs::perm_options::add, error);
    }
    if (error) {
        return FailOn(path, true, "cannot be made executable: " + error.message());
    }
    return true;
}

}  // namespace olvane::cli
