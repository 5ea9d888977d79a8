#pragma once

#include "app/shell/PlaceholderController.h"

namespace varnel {

// The sign-up screen. A stand-in until sign-up is built.
class DynamicRegistrationController : public PlaceholderController {
    Q_OBJECT
public:
    explicit DynamicRegistrationController(QObject* parent = nullptr) : PlaceholderController(QStringLiteral("Sign up"), parent) {}
};

} // namespace varnel
