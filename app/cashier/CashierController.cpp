#include "app/cashier/CashierController.h"

#include "app/shell/PlaceholderView.h"

namespace varnel {

QWidget* CashierController::loadView()
{
    return new PlaceholderView(QStringLiteral("Cashier"));
}

} // namespace varnel
