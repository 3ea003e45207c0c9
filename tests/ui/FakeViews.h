#pragma once
// Views that do what a window would be asked and write it down.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CallLog.h"
#include "platform/ViewFactory.h"

namespace olvane::test {

struct MessageBoxShown {
    std::string text;
    std::string caption;
};

class FakeMainView final : public MainView {
public:
    explicit FakeMainView(CallLog& callLog) : log(callLog) {}

    int RunModal(OlvaneDialog2& dialog) override;
    std::string GetFileNameText() override;
    void SetFileNameText(const std::string& text) override;
    void EnableControl(int id, bool enable) override;
    void SetStatusText(const std::string& text) override;
    void Minimize() override;
    void Restore() override;
    void FocusDialog() override;
    void PostToSelf(std::uint32_t message) override;
    void ShowMessageBox(const std::string& text, const std::string& caption) override;
    void EndDialog(int result) override;
    bool StartTimer(int id, std::uint32_t periodMs) override;
    void StopTimer(int id) override;

    // Delivers the queued messages as the window's loop would; returns how many.
    int DeliverQueued(OlvaneDialog2& dialog);
    // One tick of each running timer, as the window's loop would deliver it.
    void TickTimers(OlvaneDialog2& dialog);

    CallLog& log;
    std::string fileName;
    std::string statusText;
    std::map<int, bool> enabled;
    bool minimized = false;
    std::deque<std::uint32_t> queued;
    std::vector<MessageBoxShown> boxes;
    bool ended = false;
    int endResult = 0;
    std::map<int, std::uint32_t> timers;  // running: id to period
    bool timersFail = false;              // the system gives no timer
    // What the user does once the window runs (RunModal); queued messages are
    // delivered after it.
    std::function<void(OlvaneDialog2&, FakeMainView&)> user;
    // Runs inside each message box, as its modal loop would.
    std::function<void()> whileBoxShown;
};

// What an overlay window was told; kept by the factory after the view is gone.
struct StatusViewRecord {
    bool created = false;
    bool shown = false;
    bool destroyed = false;
    std::map<int, FontSpec> fonts;
    std::map<int, bool> labelShown;
    std::map<int, std::string> labels;
    std::map<int, int> labelWrites;
    int opacity = -1;
    int timerId = 0;
    std::uint32_t timerPeriod = 0;
    StatusWindow* overlay = nullptr;
};

class FakeStatusView final : public StatusView {
public:
    FakeStatusView(CallLog& callLog, StatusViewRecord& into) : log(callLog), record(into) {}
    ~FakeStatusView() override;
    void Create(StatusWindow& overlay) override;
    void ShowNoActivate() override;
    void SetLabelFont(int id, const FontSpec& font) override;
    void SetOpacity(std::uint8_t alpha) override;
    void MoveToTopRight() override;
    void ShowLabel(int id, bool show) override;
    void StartTimer(int id, std::uint32_t periodMs) override;
    void SetLabelText(int id, const std::string& text) override;

    CallLog& log;
    StatusViewRecord& record;
};

class FakeOptionsView final : public OptionsView {
public:
    explicit FakeOptionsView(CallLog& callLog) : log(callLog) {}

    int RunModal(OptionsDialog& dialog) override;
    bool IsChecked(int id) override { return checked[id]; }
    void SetChecked(int id, bool value) override;
    void EnableControl(int id, bool enable) override;
    std::string GetText(int id) override { return texts[id]; }
    void SetText(int id, const std::string& text) override;
    std::uint16_t GetHotkeyValue(int id) override { return hotkeys[id]; }
    void SetHotkeyValue(int id, std::uint16_t value) override;
    void ShowErrorMessage(const std::string& text, const std::string& caption) override;
    void EndDialog(int result) override;

    // The user's clicks: the control changes as a real one would, then the
    // dialog hears of it.
    void ClickRecordedSpeed(OptionsDialog& dialog);
    void ClickOwnSpeed(OptionsDialog& dialog);
    void ClickRepeat(OptionsDialog& dialog);

    CallLog& log;
    std::map<int, bool> checked;
    std::map<int, bool> enabled;
    std::map<int, std::string> texts;
    std::map<int, std::uint16_t> hotkeys;
    std::vector<MessageBoxShown> errors;
    bool ended = false;
    int endResult = 0;
    // What the user does while the dialog is open; without an end, Cancel.
    std::function<void(OptionsDialog&, FakeOptionsView&)> user;
};

class FakeAboutView final : public AboutView {
public:
    FakeAboutView(CallLog& callLog, std::map<int, std::string>& into) : log(callLog), texts(into) {}
    int RunModal(AboutDialog& dialog) override;
    void SetText(int id, const std::string& text) override;

    CallLog& log;
    std::map<int, std::string>& texts;
};

class FakeViewFactory final : public ViewFactory {
public:
    explicit FakeViewFactory(CallLog& callLog) : log(callLog) {}

    std::unique_ptr<MainView> CreateMainView() override;
    std::unique_ptr<StatusView> CreateStatusView() override;
    std::unique_ptr<OptionsView> CreateOptionsView() override;
    std::unique_ptr<AboutView> CreateAboutView() override;

    CallLog& log;
    FakeMainView* mainView = nullptr;  // owned by the dialog
    std::vector<std::unique_ptr<StatusViewRecord>> overlays;
    // What the user does in the next Options dialogs; the last one stays.
    std::function<void(OptionsDialog&, FakeOptionsView&)> optionsUser;
    std::map<int, std::string> lastAboutTexts;
    int optionsOpened = 0;
    int aboutOpened = 0;
    // Set on each main view as it is made.
    std::function<void(OlvaneDialog2&, FakeMainView&)> mainUser;

    StatusViewRecord& LastOverlay() { return *overlays.back(); }
};

}  // namespace olvane::test
