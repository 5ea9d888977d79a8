#pragma once

#include "app/controls/BaseController.h"

namespace varnel {

// The settings tab. A stand-in until the settings screens are built.
class SettingsController : public BaseController {
    Q_OBJECT
public:
    using BaseController::BaseController;

protected:
    QWidget* loadView() override;
};

} // namespace varnel
