#pragma once

#include "app/controls/BaseController.h"

namespace varnel {

// The cashier tab. A stand-in until the cashier screen is built.
class CashierController : public BaseController {
    Q_OBJECT
public:
    using BaseController::BaseController;

protected:
    QWidget* loadView() override;
};

} // namespace varnel
