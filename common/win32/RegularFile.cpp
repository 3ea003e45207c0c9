#include "RegularFile.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "WideText.h"

namespace olvane {
namespace {

// Opening does not wait, whatever the name: a pipe's client end opens or fails
// at once, and a console or a serial port waits only when read.
HANDLE OpenForLooking(const std::string& path, DWORD access) {
    return CreateFileW(WideFromUtf8(path).c_str(), access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

FileKind KindOfHandle(HANDLE file) {
    if (GetFileType(file) != FILE_TYPE_DISK) {
        return FileKind::Special;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) {
        return FileKind::Missing;
    }
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Folder
                                                                   : FileKind::Regular;
}

}  // namespace

FileKind KindOf(const std::string& path) {
    const HANDLE file = OpenForLooking(path, 0);
    if (file == INVALID_HANDLE_VALUE) {
        return FileKind::Missing;
    }
    const FileKind kind = KindOfHandle(file);
    CloseHandle(file);
    return kind;
}

FilePtr OpenRegularFileForReading(const std::string& path, FileKind& kind) {
    const HANDLE file = OpenForLooking(path, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) {
        kind = KindOf(path);
        if (kind == FileKind::Regular) {
            kind = FileKind::Missing;  // there, but not to be read
        }
        return nullptr;
    }
    kind = KindOfHandle(file);
    if (kind != FileKind::Regular) {
        CloseHandle(file);
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        kind = FileKind::Missing;
        return nullptr;
    }
    FilePtr opened(_fdopen(fd, "rb"));
    if (!opened) {
        _close(fd);
        kind = FileKind::Missing;
    }
    return opened;
}

FilePtr OpenFile(const std::string& path, const char* mode) {
    return FilePtr(_wfopen(WideFromUtf8(path).c_str(), WideFromUtf8(mode).c_str()));
}

}  // namespace olvane
