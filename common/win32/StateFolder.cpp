#include "StateFolder.h"

#include <windows.h>

#include "WideText.h"

namespace olvane {
namespace {

// Closes a handle when it goes.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (Valid()) {
            CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

std::wstring Wide(const std::string& folder, const std::string& name) {
    return WideFromUtf8(folder + "\\" + name);
}

bool IsPlainFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

bool MakeFolder(const std::wstring& path) {
    return CreateDirectoryW(path.c_str(), nullptr) != 0 || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::uint64_t Ticks(const FILETIME& time) {
    return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

std::uint64_t CreationOf(HANDLE process) {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    return GetProcessTimes(process, &created, &exited, &kernel, &user) != 0 ? Ticks(created) : 0;
}

}  // namespace

StateFolder::Mapping::Mapping(unsigned char* bytes, std::size_t size, void* handle)
    : bytes_(bytes), size_(size), handle_(handle) {}

StateFolder::Mapping::~Mapping() {
    UnmapViewOfFile(bytes_);
    CloseHandle(static_cast<HANDLE>(handle_));
}

StateFolder::StateFolder(std::string path, int descriptor)
    : path_(std::move(path)), descriptor_(descriptor) {}

StateFolder::~StateFolder() = default;

std::unique_ptr<StateFolder> StateFolder::Open(bool create, std::string& problem) {
    problem.clear();
    wchar_t localAppData[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", localAppData, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    const std::wstring olvane = std::wstring(localAppData) + L"\\Olvane";
    const std::wstring sessions = olvane + L"\\sessions";
    if (create && !(MakeFolder(olvane) && MakeFolder(sessions))) {
        problem = Utf8FromWide(sessions) + " cannot be made";
        return nullptr;
    }
    if (!IsPlainFolder(sessions)) {
        if (GetFileAttributesW(sessions.c_str()) != INVALID_FILE_ATTRIBUTES) {
            problem = Utf8FromWide(sessions) + " is no folder";
        }
        return nullptr;
    }
    return std::unique_ptr<StateFolder>(new StateFolder(Utf8FromWide(sessions), -1));
}

std::unique_ptr<StateFolder::Mapping> StateFolder::Create(const std::string& pendingName,
                                                          const std::string& name,
                                                          const unsigned char* bytes,
                                                          std::size_t size) {
    const std::wstring pending = Wide(path_, pendingName);
    const std::wstring final = Wide(path_, name);
    {
        // Left by an attempt of this same process that failed half-way, if any.
        DeleteFileW(pending.c_str());
        const Handle file(CreateFileW(pending.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        if (!file.Valid() ||
            WriteFile(file.Get(), bytes, static_cast<DWORD>(size), &written, nullptr) == 0 ||
            written != size) {
            DeleteFileW(pending.c_str());
            return nullptr;
        }
    }
    if (MoveFileExW(pending.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING) == 0) {
        DeleteFileW(pending.c_str());
        return nullptr;
    }
    const Handle file(CreateFileW(final.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    HANDLE mapping = file.Valid() ? CreateFileMappingW(file.Get(), nullptr, PAGE_READWRITE, 0,
                                                       static_cast<DWORD>(size), nullptr)
                                  : nullptr;
    void* view = mapping != nullptr ? MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, size) : nullptr;
    if (view == nullptr) {
        if (mapping != nullptr) {
            CloseHandle(mapping);
        }
        DeleteFileW(final.c_str());
        return nullptr;
    }
    // The mapping keeps the file open once its handle is closed.
    return std::make_unique<Mapping>(static_cast<unsigned char*>(view), size, mapping);
}

std::vector<StateFolder::Entry> StateFolder::Entries(std::size_t limit) const {
    std::vector<Entry> entries;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(Wide(path_, "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return entries;
    }
    do {
        const std::wstring wideName = found.cFileName;
        if (wideName == L"." || wideName == L"..") {
            continue;
        }
        Entry entry;
        entry.name = Utf8FromWide(wideName);
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
            0) {
            entry.kind = EntryKind::NotAFile;
            entries.push_back(std::move(entry));
            continue;
        }
        const Handle file(CreateFileW(Wide(path_, entry.name).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT,
                                      nullptr));
        if (!file.Valid()) {
            entry.kind = EntryKind::Unreadable;
        } else if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
            entry.kind = EntryKind::NotAFile;
        } else {
            entry.bytes.resize(limit + 1);
            DWORD read = 0;
            if (ReadFile(file.Get(), entry.bytes.data(), static_cast<DWORD>(entry.bytes.size()),
                         &read, nullptr) == 0) {
                entry.kind = EntryKind::Unreadable;
                read = 0;
            }
            entry.bytes.resize(read);
        }
        entries.push_back(std::move(entry));
    } while (FindNextFileW(search, &found) != 0);
    FindClose(search);
    return entries;
}

bool StateFolder::Remove(const std::string& name) {
    return DeleteFileW(Wide(path_, name).c_str()) != 0;
}

leftovers::ProcessIdentity ThisProcess() {
    return {static_cast<std::uint32_t>(GetCurrentProcessId()), CreationOf(GetCurrentProcess())};
}

bool HasEnded(leftovers::ProcessIdentity process) {
    const Handle handle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process.pid));
    if (!handle.Valid()) {
        return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
    }
    DWORD exitCode = 0;
    if (GetExitCodeProcess(handle.Get(), &exitCode) != 0 && exitCode != STILL_ACTIVE) {
        return true;
    }
    const std::uint64_t created = CreationOf(handle.Get());
    return created != 0 && process.started != 0 && created != process.started;
}

}  // namespace olvane
