#pragma once

#include "app/controls/PlaceholderController.h"

namespace varnel {

// The cashier tab. A stand-in until the cashier screen is built.
class CashierController : public PlaceholderController {
    Q_OBJECT
public:
    explicit CashierController(QObject* parent = nullptr) : PlaceholderController(QStringLiteral("Cashier"), parent) {}
};

} // namespace varnel
