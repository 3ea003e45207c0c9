#pragma once
// Drives modal windows from within their own loops: each step waits for its
// condition, then acts (real X input; an action must not open a modal loop). A timer advances the
// script, so it goes on inside QDialog::exec and message boxes alike.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "Wait.h"

namespace olvane::test {

class UiScript {
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    // Waits up to timeoutMs for condition, then runs action.
    UiScript& Then(std::string what, Condition condition, Action action,
                   int timeoutMs = kPatienceMs) {
        steps_.push_back({std::move(what), std::move(condition), std::move(action), timeoutMs});
        return *this;
    }

    // Called once when a step times out, to end what the test runs.
    UiScript& OnFailure(Action abort) {
        abort_ = std::move(abort);
        return *this;
    }

    void Start() {
        timer_.setInterval(30);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Advance(); });
        stepTimer_.start();
        timer_.start();
    }

    bool Done() const { return next_ >= steps_.size() && failure_.empty(); }
    // The step that timed out, empty when none did.
    const std::string& Failure() const { return failure_; }

private:
    static constexpr int kEndTimeoutMs = kPatienceMs;

    struct Step {
        std::string what;
        Condition condition;
        Action action;
        int timeoutMs;
    };

    void Advance() {
        if (!failure_.empty()) {
            // Close whatever is open, so the test can end and report.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
            return;
        }
        if (busy_) {
            return;
        }
        if (Done()) {
            // The last action should have ended what the test runs.
            if (stepTimer_.elapsed() > kEndTimeoutMs) {
                failure_ = "the end after the last step";
                if (abort_) {
                    abort_();
                }
            }
            return;
        }
        busy_ = true;
        Step& step = steps_[next_];
        if (step.condition()) {
            ++next_;
            stepTimer_.restart();
            // Actions only send input or post; the windows they open come
            // later from the loop, inside which this timer goes on. An action
            // may run the loop itself: the script waits for it meanwhile.
            step.action();
            busy_ = false;
        } else {
            if (stepTimer_.elapsed() > step.timeoutMs) {
                failure_ = step.what;
                if (abort_) {
                    abort_();
                }
            }
            busy_ = false;
        }
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool busy_ = false;
    std::string failure_;
    Action abort_;
    QTimer timer_;
    QElapsedTimer stepTimer_;
};

// The open message box, or null.
inline QMessageBox* OpenMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// The centre of a widget on the screen.
inline QPoint CentreOf(const QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

}  // namespace olvane::test
