#pragma once
// Drives modal windows from within their own loops: each step waits for its
// condition, then acts (real X input, never blocking). A timer advances the
// script, so it goes on inside QDialog::exec and message boxes alike.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace olvane::test {

class UiScript {
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    // Waits up to timeoutMs for condition, then runs action.
    UiScript& Then(std::string what, Condition condition, Action action, int timeoutMs = 4000) {
        steps_.push_back({std::move(what), std::move(condition), std::move(action), timeoutMs});
        return *this;
    }

    void Start() {
        timer_.setInterval(30);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Advance(); });
        stepTimer_.start();
        timer_.start();
    }

    bool Done() const { return next_ >= steps_.size(); }
    // The step that timed out, empty when none did.
    const std::string& Failure() const { return failure_; }

private:
    struct Step {
        std::string what;
        Condition condition;
        Action action;
        int timeoutMs;
    };

    void Advance() {
        if (busy_ || Done() || !failure_.empty()) {
            return;
        }
        busy_ = true;
        Step& step = steps_[next_];
        if (step.condition()) {
            ++next_;
            stepTimer_.restart();
            // The action may open a modal loop, inside which this timer goes on.
            busy_ = false;
            step.action();
        } else {
            if (stepTimer_.elapsed() > step.timeoutMs) {
                failure_ = step.what;
                // Close whatever is open, so the test can end and report.
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    modal->close();
                }
            }
            busy_ = false;
        }
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool busy_ = false;
    std::string failure_;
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
