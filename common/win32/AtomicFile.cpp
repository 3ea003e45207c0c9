#include "AtomicFile.h"

#include <windows.h>

namespace olvane {
namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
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

}  // namespace

std::uint32_t ReplaceFileAtomically(const std::string& path, const void* data, std::size_t size) {
    return ReplaceFileAtomically(path, data, size, nullptr, 0);
}

std::uint32_t ReplaceFileAtomically(const std::string& path, const void* head, std::size_t headSize,
                                    const void* body, std::size_t bodySize) {
    char tempPath[MAX_PATH + 1] = {};
    // Creates a new, empty file with a unique name in the target's folder.
    if (GetTempFileNameA(FolderOf(path).c_str(), "olv", 0, tempPath) == 0) {
        return GetLastError();
    }
    const HANDLE file = CreateFileA(tempPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        DeleteFileA(tempPath);
        return error;
    }
    DWORD error = 0;
    if (WriteAll(file, head, headSize, error)) {
        WriteAll(file, body, bodySize, error);
    }
    if (error == 0 && !FlushFileBuffers(file)) {
        error = GetLastError();
    }
    CloseHandle(file);
    if (error == 0 &&
        !MoveFileExA(tempPath, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
    }
    if (error != 0) {
        DeleteFileA(tempPath);
    }
    return error;
}

}  // namespace olvane
