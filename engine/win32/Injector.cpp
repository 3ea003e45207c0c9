#include "Injector.h"

#include <vector>

#include "DpiScope.h"
#include "EventTranslation.h"

namespace olvane::win32 {
namespace {

VirtualDesk CurrentVirtualDesk() {
    const DpiScope physicalPixels;
    VirtualDesk desk;
    desk.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    desk.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    desk.width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    desk.height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    return desk;
}

}  // namespace

void Injector::Play(const olvane::EVENTMSG& event) {
    INPUT input;
    if (!InputForEvent(event, CurrentVirtualDesk(), input)) {
        return;
    }
    if (SendInput(1, &input, sizeof(INPUT)) == 1) {
        pressed_.Note(input);
    }
}

void Injector::Note(const olvane::EVENTMSG& event) {
    INPUT input;
    if (InputForEvent(event, VirtualDesk{}, input)) {
        pressed_.Note(input);
    }
}

void Injector::ReleaseAll() {
    std::vector<INPUT> releases = pressed_.TakeReleases();
    if (!releases.empty()) {
        SendInput(static_cast<UINT>(releases.size()), releases.data(), sizeof(INPUT));
    }
}

}  // namespace olvane::win32
