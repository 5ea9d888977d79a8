#pragma once

#include "app/controls/BaseController.h"

namespace varnel {

// The sign-up screen. A stand-in until sign-up is built.
class DynamicRegistrationController : public BaseController {
    Q_OBJECT
public:
    using BaseController::BaseController;

protected:
    QWidget* loadView() override;
};

} // namespace varnel
