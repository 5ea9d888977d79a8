#include "app/account/PreferencesController.h"

#include "app/shell/PlaceholderView.h"

namespace varnel {

QWidget* PreferencesController::loadView()
{
    return new PlaceholderView(QStringLiteral("Preferences"));
}

} // namespace varnel
