#pragma once

#include "app/controls/BaseController.h"

namespace varnel {

// The login screen. A stand-in until the login screen is built.
class LoginViewController : public BaseController {
    Q_OBJECT
public:
    using BaseController::BaseController;

protected:
    QWidget* loadView() override;
};

} // namespace varnel
