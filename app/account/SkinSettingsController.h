#pragma once

#include "app/controls/BaseController.h"

namespace varnel {

// The table-theme tab. A stand-in until the table-theme screen is built.
class SkinSettingsController : public BaseController {
    Q_OBJECT
public:
    using BaseController::BaseController;

protected:
    QWidget* loadView() override;
};

} // namespace varnel
