#pragma once

#include "app/controls/BaseController.h"

class QTabWidget;

namespace varnel {

class PreferencesGameSettingsController;

// The preferences window's content: one tab, the game settings. The window
// is titled "Preferences" each time it is shown.
class PreferencesController : public BaseController {
    Q_OBJECT
public:
    explicit PreferencesController(QObject* parent = nullptr);

    PreferencesGameSettingsController* gameSettings() const { return gameSettings_; }
    QTabWidget* tabView() const { return tabView_; }
    void localize() override;

protected:
    QWidget* loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PreferencesGameSettingsController* gameSettings_;
    QTabWidget* tabView_ = nullptr;
};

} // namespace varnel
