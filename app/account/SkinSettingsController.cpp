#include "app/account/SkinSettingsController.h"

#include "app/shell/PlaceholderView.h"

namespace varnel {

QWidget* SkinSettingsController::loadView()
{
    return new PlaceholderView(QStringLiteral("Table theme"));
}

} // namespace varnel
