#include "app/account/SettingsController.h"

#include "app/shell/PlaceholderView.h"

namespace varnel {

QWidget* SettingsController::loadView()
{
    return new PlaceholderView(QStringLiteral("Settings"));
}

} // namespace varnel
