#pragma once

#include "app/controls/BaseController.h"

namespace varnel {

// The preferences screen. A stand-in until the preferences are built.
class PreferencesController : public BaseController {
    Q_OBJECT
public:
    using BaseController::BaseController;

protected:
    QWidget* loadView() override;
};

} // namespace varnel
