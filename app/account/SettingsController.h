#pragma once

#include "app/controls/BaseController.h"

namespace varnel {

class SettingView;

// The settings tab: its view is the settings panel, refreshed each time the
// tab is shown.
class SettingsController : public BaseController {
    Q_OBJECT
public:
    explicit SettingsController(QObject* parent = nullptr);

    SettingView* setting()
    {
        view();
        return setting_;
    }

protected:
    QWidget* loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SettingView* setting_ = nullptr;
};

} // namespace varnel
