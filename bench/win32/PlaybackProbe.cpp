// Timing of a playback on Windows as another process sees it, as figures (not
// a test). It writes the X11 timing benchmark's macro, sets the program to
// close after playback, starts `Olvane.exe FILE /playback` from its own folder
// and stamps every key and mouse event that reaches its low-level hooks with
// QueryPerformanceCounter. First it prints what the system's timers and hooks
// allow, which bounds those figures. It writes the user's Options file: run it
// in a Windows account or Wine prefix of its own.
//   olvane_win32_playback_probe.exe [PATH_TO_OLVANE_EXE]

#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchMacro.h"
#include "OlvaneLib.h"
#include "TimingFigures.h"

namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

constexpr DWORD kStartAllowanceMs = 60'000;  // Wine's first start of a program is slow
constexpr int kTrials = 50;

// Written by the hook thread only while it runs; read after it has ended.
std::vector<LONGLONG> seenCounts;
int keyEvents = 0;
int mouseEvents = 0;
HANDLE stamped = nullptr;  // set after every stamp

void Stamp() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    if (seenCounts.size() < seenCounts.capacity()) {
        seenCounts.push_back(now.QuadPart);  // never allocates in the hook
    }
    SetEvent(stamped);
}

LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        Stamp();
        keyEvents += 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == WM_MOUSEMOVE) {
        Stamp();
        mouseEvents += 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct HookThread {
    HANDLE ready = nullptr;
    DWORD id = 0;
    bool installed = false;
};

DWORD WINAPI RunHooks(void* parameter) {
    auto* thread = static_cast<HookThread*>(parameter);
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // a queue for WM_QUIT
    const HINSTANCE module = GetModuleHandleW(nullptr);
    HHOOK keyboard = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardProc, module, 0);
    HHOOK mouse = SetWindowsHookExW(WH_MOUSE_LL, MouseProc, module, 0);
    thread->installed = keyboard != nullptr && mouse != nullptr;
    if (!thread->installed) {
        std::fprintf(stderr, "SetWindowsHookExW failed: %lu\n", GetLastError());
    }
    SetEvent(thread->ready);
    while (thread->installed && GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    if (keyboard != nullptr) {
        UnhookWindowsHookEx(keyboard);
    }
    if (mouse != nullptr) {
        UnhookWindowsHookEx(mouse);
    }
    return 0;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The defaults, but the program closes when the playback has ended.
bool WriteOptions() {
    char appData[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) {
        return false;
    }
    const std::string folder = std::string(appData) + "\\Olvane";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::FILE* file = std::fopen((folder + "\\Options").c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const char lines[] = "0\r\n0\r\n1\r\n0\r\n0\r\n115\r\n6\r\n116\r\n6\r\n\r\n1";
    const bool written = std::fwrite(lines, 1, sizeof lines - 1, file) == sizeof lines - 1;
    return std::fclose(file) == 0 && written;
}

LONGLONG Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double Ms(LONGLONG counts) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counts) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void PrintSpread(const char* what, const std::vector<double>& ms) {
    std::printf("   %s: median %.3f ms, max %.3f ms\n", what, olvane::bench::Percentile(ms, 0.5),
                olvane::bench::Percentile(ms, 1.0));
}

// How late the waitable timers that the player waits on fire, how fine the
// tick count that times every event is, and how soon a low-level hook in
// another thread learns of an event.
void PrintSystemFigures() {
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                          TIMER_ALL_ACCESS);
    const bool highResolution = timer != nullptr;
    if (timer == nullptr) {
        timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }
    std::printf("System: %s waitable timer\n", highResolution ? "high-resolution" : "plain");
    for (const int delayMs : {1, 5}) {
        std::vector<double> late;
        for (int trial = 0; trial < kTrials; ++trial) {
            LARGE_INTEGER due;
            due.QuadPart = -static_cast<LONGLONG>(delayMs) * 10000;
            const LONGLONG armed = Now();
            SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE);
            WaitForSingleObject(timer, INFINITE);
            late.push_back(Ms(Now() - armed) - delayMs);
        }
        char what[64];
        std::snprintf(what, sizeof what, "a %d ms wait fires late by", delayMs);
        PrintSpread(what, late);
    }
    CloseHandle(timer);

    std::vector<double> steps;
    DWORD tick = GetTickCount();
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    for (const LONGLONG end = Now() + frequency.QuadPart * 3 / 10; Now() < end;) {  // 300 ms
        const DWORD next = GetTickCount();
        if (next != tick) {
            steps.push_back(next - tick);
            tick = next;
        }
    }
    PrintSpread("GetTickCount advances in steps of", steps);

    std::vector<double> delivery;
    for (int trial = 0; trial < kTrials; ++trial) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = trial % 2 == 0 ? 1 : -1;
        input.mi.dwFlags = MOUSEEVENTF_MOVE;
        ResetEvent(stamped);
        const std::size_t before = seenCounts.size();
        const LONGLONG sent = Now();
        SendInput(1, &input, sizeof input);
        if (WaitForSingleObject(stamped, 1000) == WAIT_OBJECT_0 && seenCounts.size() > before) {
            delivery.push_back(Ms(seenCounts.back() - sent));
        }
    }
    char what[80];
    std::snprintf(what, sizeof what,
                  "SendInput to the hook thread's low-level hook (%zu of %d seen)", delivery.size(),
                  kTrials);
    PrintSpread(what, delivery);
    seenCounts.clear();
    keyEvents = 0;
    mouseEvents = 0;
}

}  // namespace

int main(int argc, char** argv) {
    char own[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, own, MAX_PATH);
    const std::string program = argc > 1 ? argv[1] : FolderOf(own) + "Olvane.exe";

    const std::vector<OlvaneEventMsg> macro = olvane::bench::TimingMacro();
    char tempFolder[MAX_PATH] = {};
    char macroPath[MAX_PATH] = {};
    if (GetTempPathA(MAX_PATH, tempFolder) == 0 ||
        GetTempFileNameA(tempFolder, "olv", 0, macroPath) == 0 ||
        WriteMacroFile(macroPath, macro.data(), static_cast<int32_t>(macro.size())) != 0) {
        std::fprintf(stderr, "could not write the macro\n");
        return 1;
    }
    if (!WriteOptions()) {
        std::fprintf(stderr, "could not write the Options file\n");
        return 1;
    }
    seenCounts.reserve(macro.size() * 2);

    stamped = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HookThread hooks;
    hooks.ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, RunHooks, &hooks, 0, &hooks.id);
    if (thread == nullptr || hooks.ready == nullptr) {
        std::fprintf(stderr, "could not start the hook thread: %lu\n", GetLastError());
        return 1;
    }
    WaitForSingleObject(hooks.ready, INFINITE);
    if (!hooks.installed) {
        return 1;
    }
    PrintSystemFigures();

    std::string commandLine = "\"" + program + "\" " + macroPath + " /playback";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        std::fprintf(stderr, "could not start %s: %lu\n", program.c_str(), GetLastError());
        PostThreadMessageW(hooks.id, WM_QUIT, 0, 0);
        WaitForSingleObject(thread, INFINITE);
        return 1;
    }
    const DWORD recordedMs = macro.back().time;
    const bool ended =
        WaitForSingleObject(process.hProcess, recordedMs + kStartAllowanceMs) == WAIT_OBJECT_0;
    if (!ended) {
        std::fprintf(stderr, "the program did not close after its playback\n");
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    PostThreadMessageW(hooks.id, WM_QUIT, 0, 0);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(hooks.ready);
    DeleteFileA(macroPath);

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> seenMs;
    seenMs.reserve(seenCounts.size());
    for (const LONGLONG count : seenCounts) {  // from the first event on
        seenMs.push_back(static_cast<double>(count - seenCounts.front()) * 1000.0 /
                         static_cast<double>(frequency.QuadPart));
    }
    std::printf(
        "Recorded speed through Olvane.exe /playback, %zu events, gaps 0-50 ms"
        " (recorded %u ms)\n",
        macro.size(), macro.back().time - macro.front().time);
    std::printf("   low-level hooks saw %d key and %d mouse-move events; counter %lld Hz\n",
                keyEvents, mouseEvents, static_cast<long long>(frequency.QuadPart));
    olvane::bench::PrintGapFigures(stdout, macro, seenMs);
    return ended ? 0 : 1;
}
