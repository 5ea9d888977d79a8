#pragma once

#include "app/controls/BaseController.h"

namespace varnel {

class SkinSettingView;

// The table-theme tab: the player's table-design choices.
class SkinSettingsController : public BaseController {
    Q_OBJECT
public:
    explicit SkinSettingsController(QObject* parent = nullptr) : BaseController(parent) {}

    SkinSettingView* skinSettingView();

protected:
    QWidget* loadView() override;
};

} // namespace varnel
