#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tessaly {

// What the engine asks the application to show: a box with an "OK" button
// in the language chosen (or one titled okTitle), and a second button when
// cancelTitle is set. onOk (when set) runs once, after the user pressed the
// first button; the second one only closes the box.
struct AlertRequest {
    QString title;
    QString message;
    std::function<void()> onOk;
    std::optional<QString> okTitle {};
    std::optional<QString> cancelTitle {};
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
// Hands the request to the installed presenter; without one it is logged and
// dropped (onOk never runs).
void presentAlert(AlertRequest request);

void showPopupWithTitle(const QString& title, const QString& message, std::function<void()> okSelector = {},
                        bool hasCancel = false, std::optional<int> hideAfter = std::nullopt);

} // namespace tessaly
