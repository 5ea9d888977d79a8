#pragma once

#include "app/shell/PlaceholderController.h"

namespace varnel {

// The login screen. A stand-in until the login screen is built.
class LoginViewController : public PlaceholderController {
    Q_OBJECT
public:
    explicit LoginViewController(QObject* parent = nullptr) : PlaceholderController(QStringLiteral("Log in"), parent) {}
};

} // namespace varnel
