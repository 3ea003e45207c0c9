#include "FakeViews.h"

#include "AboutDialog.h"
#include "OlvaneDialog2.h"
#include "OptionsDialog.h"
#include "Resources.h"
#include "StatusWindow.h"

namespace olvane::test {

int FakeMainView::RunModal(OlvaneDialog2& dialog) {
    log.Add("RunModal");
    dialog.OnInitDialog();
    if (user && !ended) {
        user(dialog, *this);
    }
    while (!ended && DeliverQueued(dialog) > 0) {
    }
    return endResult;
}

std::string FakeMainView::GetFileNameText() {
    log.Add("GetFileName");
    return fileName;
}

void FakeMainView::SetFileNameText(const std::string& text) {
    log.Add("SetFileName " + text);
    fileName = text;
}

void FakeMainView::EnableControl(int id, bool enable) {
    log.Add("Enable " + std::to_string(id) + (enable ? " on" : " off"));
    enabled[id] = enable;
}

void FakeMainView::SetStatusText(const std::string& text) {
    log.Add("Status " + text);
    statusText = text;
}

void FakeMainView::Minimize() {
    log.Add("Minimize");
    minimized = true;
}

void FakeMainView::Restore() {
    log.Add("Restore");
    minimized = false;
}

void FakeMainView::FocusDialog() {
    log.Add("Focus");
}

void FakeMainView::PostToSelf(std::uint32_t message) {
    log.Add("Post " + std::to_string(message));
    queued.push_back(message);
}

void FakeMainView::ShowMessageBox(const std::string& text, const std::string& caption) {
    log.Add("Box " + caption + ": " + text);
    boxes.push_back({text, caption});
    if (whileBoxShown) {
        whileBoxShown();
    }
}

void FakeMainView::EndDialog(int result) {
    log.Add("EndDialog " + std::to_string(result));
    ended = true;
    endResult = result;
}

bool FakeMainView::StartTimer(int id, std::uint32_t periodMs) {
    log.Add("StartTimer " + std::to_string(id) + " " + std::to_string(periodMs));
    if (timersFail) {
        return false;
    }
    timers[id] = periodMs;
    return true;
}

void FakeMainView::StopTimer(int id) {
    log.Add("StopTimer " + std::to_string(id));
    timers.erase(id);
}

void FakeMainView::TickTimers(OlvaneDialog2& dialog) {
    const auto running = timers;  // a tick may stop or start timers
    for (const auto& [id, period] : running) {
        if (timers.count(id) != 0 && !ended) {
            dialog.OnTimer(id);
        }
    }
}

int FakeMainView::DeliverQueued(OlvaneDialog2& dialog) {
    int delivered = 0;
    while (!queued.empty() && !ended) {
        const std::uint32_t message = queued.front();
        queued.pop_front();
        dialog.DeliverPostedMessage(message);
        ++delivered;
    }
    return delivered;
}

FakeStatusView::~FakeStatusView() {
    log.Add("Overlay destroyed");
    record.destroyed = true;
    record.overlay = nullptr;
}

void FakeStatusView::Create(StatusWindow& overlay) {
    log.Add("Overlay create");
    record.created = true;
    record.overlay = &overlay;
    overlay.OnInitDialog();
}

void FakeStatusView::ShowNoActivate() {
    log.Add("Overlay show");
    record.shown = true;
}

void FakeStatusView::SetLabelFont(int id, const FontSpec& font) {
    log.Add("Font " + std::to_string(id) + " " + font.face + " " +
            std::to_string(font.tenthsOfPoint));
    record.fonts[id] = font;
}

void FakeStatusView::SetOpacity(std::uint8_t alpha) {
    log.Add("Opacity " + std::to_string(alpha));
    record.opacity = alpha;
}

void FakeStatusView::MoveToTopRight() {
    log.Add("TopRight");
}

void FakeStatusView::ShowLabel(int id, bool show) {
    log.Add("ShowLabel " + std::to_string(id) + (show ? " on" : " off"));
    record.labelShown[id] = show;
}

void FakeStatusView::StartTimer(int id, std::uint32_t periodMs) {
    log.Add("Timer " + std::to_string(id) + " " + std::to_string(periodMs));
    record.timerId = id;
    record.timerPeriod = periodMs;
}

void FakeStatusView::SetLabelText(int id, const std::string& text) {
    log.Add("Label " + std::to_string(id) + " " + text);
    record.labels[id] = text;
    ++record.labelWrites[id];
}

int FakeOptionsView::RunModal(OptionsDialog& dialog) {
    log.Add("Options open");
    dialog.OnInitDialog();
    if (user) {
        user(dialog, *this);
    }
    if (!ended) {
        EndDialog(kIdCancel);  // the user gave up: Cancel
    }
    return endResult;
}

void FakeOptionsView::SetChecked(int id, bool value) {
    checked[id] = value;
}

void FakeOptionsView::EnableControl(int id, bool enable) {
    enabled[id] = enable;
}

void FakeOptionsView::SetText(int id, const std::string& text) {
    texts[id] = text;
}

void FakeOptionsView::SetHotkeyValue(int id, std::uint16_t value) {
    hotkeys[id] = value;
}

void FakeOptionsView::ShowErrorMessage(const std::string& text, const std::string& caption) {
    log.Add("Options error " + caption + ": " + text);
    errors.push_back({text, caption});
}

void FakeOptionsView::EndDialog(int result) {
    log.Add("Options end " + std::to_string(result));
    ended = true;
    endResult = result;
}

void FakeOptionsView::ClickRecordedSpeed(OptionsDialog& dialog) {
    checked[kIdRecordedSpeed] = true;
    checked[kIdOwnSpeed] = false;
    dialog.OnRecordedSpeed();
}

void FakeOptionsView::ClickOwnSpeed(OptionsDialog& dialog) {
    checked[kIdOwnSpeed] = true;
    checked[kIdRecordedSpeed] = false;
    dialog.OnOwnSpeed();
}

void FakeOptionsView::ClickRepeat(OptionsDialog& dialog) {
    checked[kIdRepeatPlayback] = !checked[kIdRepeatPlayback];
    dialog.OnRepeatPlayback();
}

int FakeAboutView::RunModal(AboutDialog& dialog) {
    log.Add("About open");
    dialog.OnInitDialog();
    return kIdOk;
}

void FakeAboutView::SetText(int id, const std::string& text) {
    texts[id] = text;
}

std::unique_ptr<MainView> FakeViewFactory::CreateMainView() {
    auto view = std::make_unique<FakeMainView>(log);
    view->user = mainUser;
    mainView = view.get();
    return view;
}

std::unique_ptr<StatusView> FakeViewFactory::CreateStatusView() {
    overlays.push_back(std::make_unique<StatusViewRecord>());
    return std::make_unique<FakeStatusView>(log, *overlays.back());
}

std::unique_ptr<OptionsView> FakeViewFactory::CreateOptionsView() {
    ++optionsOpened;
    auto view = std::make_unique<FakeOptionsView>(log);
    view->user = optionsUser;
    return view;
}

std::unique_ptr<AboutView> FakeViewFactory::CreateAboutView() {
    ++aboutOpened;
    return std::make_unique<FakeAboutView>(log, lastAboutTexts);
}

}  // namespace olvane::test
