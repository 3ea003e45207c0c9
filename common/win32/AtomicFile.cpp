#include "AtomicFile.h"

#include <windows.h>

#include "RegularFile.h"
#include "ResultCodes.h"
#include "TemporaryName.h"
#include "WideText.h"

namespace olvane {
namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".\\") : path.substr(0, slash + 1);
}

bool WriteAll(HANDLE file, const void* data, std::size_t size, DWORD& error) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, bytes, chunk, &written, nullptr) || written == 0) {
            error = GetLastError() != 0 ? GetLastError() : ERROR_WRITE_FAULT;
            return false;
        }
        bytes += written;
        size -= written;
    }
    return true;
}

// Writes both pieces and flushes them to the disk; 0 or the error.
DWORD WriteAndFlush(HANDLE file, const void* head, std::size_t headSize, const void* body,
                    std::size_t bodySize) {
    DWORD error = 0;
    if (WriteAll(file, head, headSize, error)) {
        WriteAll(file, body, bodySize, error);
    }
    if (error == 0 && !FlushFileBuffers(file)) {
        error = GetLastError();
    }
    return error;
}

// A name beside the target that no other writer picks; CREATE_NEW settles races.
HANDLE CreateTemporaryBeside(const std::string& path, std::string& tempPath, DWORD& error) {
    const std::string folder = FolderOf(path);
    const DWORD pid = GetCurrentProcessId();
    error = ERROR_FILE_EXISTS;
    for (unsigned attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        tempPath = folder + TemporaryName(pid, attempt);
        const std::wstring wideTemp = WideFromUtf8(tempPath);
        const HANDLE file = CreateFileW(wideTemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            return file;
        }
        error = GetLastError();
        // A folder of that name refuses with access denied rather than "exists".
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS &&
            !(error == ERROR_ACCESS_DENIED &&
              (GetFileAttributesW(wideTemp.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
              GetFileAttributesW(wideTemp.c_str()) != INVALID_FILE_ATTRIBUTES)) {
            break;
        }
    }
    return INVALID_HANDLE_VALUE;
}

bool ProcessIsGone(std::uint32_t pid) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) {
        return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
    }
    DWORD code = 0;
    const bool gone = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    CloseHandle(process);
    return gone;
}

std::uint64_t AsTicks(const FILETIME& time) {
    return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// Removes what saves cut short (the program killed, the machine gone down) left
// beside the target: our own temporary files whose writer has gone or that
// have not been touched for a while. Anything else is left alone.
void RemoveStaleTemporaries(const std::string& folder) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(WideFromUtf8(folder + ".olvane-*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    FILETIME nowTime{};
    GetSystemTimeAsFileTime(&nowTime);
    const std::uint64_t now = AsTicks(nowTime);
    constexpr std::uint64_t kTicksPerSecond = 10000000;
    do {
        std::uint32_t pid = 0;
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
                0 ||
            !ParseTemporaryName(Utf8FromWide(found.cFileName), pid)) {
            continue;
        }
        const std::uint64_t written = AsTicks(found.ftLastWriteTime);
        const bool old = now > written && now - written > kStaleTemporarySeconds * kTicksPerSecond;
        if (old || ProcessIsGone(pid)) {
            DeleteFileW((WideFromUtf8(folder) + found.cFileName).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// Where the file cannot be replaced (no new file can be made in its folder, or
// another program holds it open without letting it be renamed over) but can be
// written, it is rewritten in place: not all or nothing, but what a plain save
// would do.
DWORD RewriteInPlace(const std::string& path, const void* head, std::size_t headSize,
                     const void* body, std::size_t bodySize) {
    const HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return GetLastError();
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return kWriteNotRegular;
    }
    DWORD error = WriteAndFlush(file, head, headSize, body, bodySize);
    if (error == 0 && !SetEndOfFile(file)) {
        error = GetLastError();
    }
    if (error == 0 && !FlushFileBuffers(file)) {
        error = GetLastError();
    }
    CloseHandle(file);
    return error;
}

}  // namespace

std::uint32_t ReplaceFileAtomically(const std::string& path, const void* data, std::size_t size) {
    return ReplaceFileAtomically(path, data, size, nullptr, 0);
}

std::uint32_t ReplaceFileAtomically(const std::string& path, const void* head, std::size_t headSize,
                                    const void* body, std::size_t bodySize) {
    const FileKind kind = KindOf(path);
    if (kind == FileKind::Folder) {
        return kWriteFolder;
    }
    if (kind == FileKind::Special) {
        return kWriteNotRegular;
    }
    RemoveStaleTemporaries(FolderOf(path));
    std::string tempPath;
    DWORD error = 0;
    const HANDLE file = CreateTemporaryBeside(path, tempPath, error);
    if (file == INVALID_HANDLE_VALUE) {
        return RewriteInPlace(path, head, headSize, body, bodySize);
    }
    error = WriteAndFlush(file, head, headSize, body, bodySize);
    CloseHandle(file);
    if (error == 0 && !MoveFileExW(WideFromUtf8(tempPath).c_str(), WideFromUtf8(path).c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
        DeleteFileW(WideFromUtf8(tempPath).c_str());
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED) {
            return RewriteInPlace(path, head, headSize, body, bodySize);
        }
        return error;
    }
    if (error != 0) {
        DeleteFileW(WideFromUtf8(tempPath).c_str());
    }
    return error;
}

}  // namespace olvane
