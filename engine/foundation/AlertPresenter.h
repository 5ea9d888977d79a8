#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tessaly {

// What the engine asks the application to show: a warning box with one "OK"
// button. onOk (when set) runs once, after the user pressed OK.
struct AlertRequest {
    QString title;
    QString message;
    std::function<void()> onOk;
};

// Installed by the application (engine.provide<AlertPresenter>(…)). Showing
// must not block: a nested event loop would re-enter frame dispatch.
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    virtual void present(AlertRequest request) = 0;
};

// Shows a message box through the installed presenter. hasCancel and
// hideAfter are accepted for the callers' sake and change nothing: the box
// always has just "OK" and never closes by itself. Without a presenter the
// request is logged and dropped.
void showPopupWithTitle(const QString& title, const QString& message, std::function<void()> okSelector = {},
                        bool hasCancel = false, std::optional<int> hideAfter = std::nullopt);

} // namespace tessaly
