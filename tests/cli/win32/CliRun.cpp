#include "CliRun.h"

#include <fstream>
#include <iterator>

#include "WideText.h"

namespace olvane::test {
namespace {

HANDLE Inherited(const wchar_t* path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    return CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(WideFromUtf8(path).c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<OlvaneEventMsg> ReadBack(const std::string& path) {
    OlvaneEventMsg* events = nullptr;
    std::int32_t count = 0;
    if (ReadMacroFile(path.c_str(), &events, &count) != 0) {
        return {};
    }
    std::vector<OlvaneEventMsg> copy(events, events + count);
    FreeMacroEvents(events);
    return copy;
}

bool HasKey(const std::vector<OlvaneEventMsg>& macro, std::uint32_t vk) {
    for (const OlvaneEventMsg& event : macro) {
        if (event.message >= WM_KEYDOWN && event.message <= WM_SYSKEYUP &&
            (event.paramL & 0xFF) == vk) {
            return true;
        }
    }
    return false;
}

CliRun::CliRun(const std::string& arguments, const std::string& input, ErrorsTo errorsTo)
    : output_("olvane-cli-wine-test.out"), errors_("olvane-cli-wine-test.err") {
    const HANDLE in = Inherited(input.empty() ? L"NUL" : WideFromUtf8(input).c_str(), GENERIC_READ,
                                OPEN_EXISTING);
    const HANDLE out =
        Inherited(WideFromUtf8(output_.c_str()).c_str(), GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err =
        errorsTo == ErrorsTo::Console
            ? Inherited(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING)
            : Inherited(WideFromUtf8(errors_.c_str()).c_str(), GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    std::wstring commandLine = WideFromUtf8(Quoted(OLVANE_CLI_PATH) + " " + arguments);
    started_ = in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE &&
               err != INVALID_HANDLE_VALUE &&
               CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                              nullptr, &startup, &process_) != 0;
    for (const HANDLE handle : {in, out, err}) {
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
}

CliRun::~CliRun() {
    if (started_) {
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 99);
            WaitForSingleObject(process_.hProcess, 10000);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
}

void CliRun::Kill() const {
    TerminateProcess(process_.hProcess, 137);
    WaitForSingleObject(process_.hProcess, 10000);
}

bool CliRun::WaitForErrors(const std::string& text) {
    return PumpUntil([&] { return Errors().find(text) != std::string::npos; }, 20000);
}

int CliRun::Wait() {
    if (!started_ ||
        !PumpUntil([&] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; },
                   30000)) {
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<int>(code);
}

}  // namespace olvane::test
