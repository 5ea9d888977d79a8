#include "app/account/DynamicRegistrationController.h"

#include "app/shell/PlaceholderView.h"

namespace varnel {

QWidget* DynamicRegistrationController::loadView()
{
    return new PlaceholderView(QStringLiteral("Sign up"));
}

} // namespace varnel
