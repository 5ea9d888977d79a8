#pragma once

#include "app/controls/BaseController.h"

class QTabWidget;

namespace varnel {

class PaddedButton;
class PreferencesGameSettingsController;

// The preferences window's content: one tab, the game settings, on the
// application's colours, and a button that closes the window (a desktop
// without a window manager draws no close button of its own). The window is
// titled "Preferences" each time it is shown.
class PreferencesController : public BaseController {
    Q_OBJECT
public:
    explicit PreferencesController(QObject* parent = nullptr);

    PreferencesGameSettingsController* gameSettings() const { return gameSettings_; }
    QTabWidget* tabView() const { return tabView_; }
    PaddedButton* closeButton() const { return closeButton_; }
    void localize() override;

protected:
    QWidget* loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PreferencesGameSettingsController* gameSettings_;
    QTabWidget* tabView_ = nullptr;
    PaddedButton* closeButton_ = nullptr;
};

} // namespace varnel
