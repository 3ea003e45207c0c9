#pragma once
// File names outside the ANSI code page (Wine's here is 1252, an English
// Windows's), for the tests of every Windows deliverable: Cyrillic, accented
// Latin (outside code page 1252 as well as in it) and CJK, each in UTF-8 as the
// library and the programs take names, and as the system holds them.

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

namespace olvane::test {

struct ForeignName {
    const char* script;
    const char* utf8;
    const wchar_t* wide;
};

inline void PrintTo(const ForeignName& name, std::ostream* out) {
    *out << name.script;
}

inline const ForeignName kForeignNames[] = {
    {"Cyrillic", "\xd0\xbc\xd0\xb0\xd0\xba\xd1\x80\xd0\xbe.mac",
     L"\u043c\u0430\u043a\u0440\u043e.mac"},
    {"AccentedLatin", "caf\xc3\xa9-\xc5\x91\xc5\xb1.mac", L"caf\u00e9-\u0151\u0171.mac"},
    {"Cjk", "\xe5\xae\x8f\xe6\x96\x87\xe4\xbb\xb6.mac", L"\u5b8f\u6587\u4ef6.mac"},
};

// The test name of a case of kForeignNames.
struct ForeignNameScript {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return info.param.script;
    }
};

// The names of the files in a folder, as the system holds them.
inline std::vector<std::wstring> FilesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.push_back(found.cFileName);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

}  // namespace olvane::test
