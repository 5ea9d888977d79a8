/*
 * Creates the table-design screen, picks its background by whether the skin has a white design,
 * and casts the controller's view back to that type, giving null for any other.
 */
#include "app/account/SkinSettingsController.h"

#include "app/account/SkinSettingView.h"
#include "engine/foundation/Skin.h"

namespace varnel {

SkinSettingView* SkinSettingsController::skinSettingView()
{
    return qobject_cast<SkinSettingView*>(view());
}

QWidget* SkinSettingsController::loadView()
{
    auto* view = new SkinSettingView;
    const tessaly::SkinConfiguration& skin = tessaly::Skin::shared().config();
    view->setBackgroundColor(skin.hasWhiteDesign ? skin.colors.bgDark : skin.colors.navigationSolid);
    return view;
}

} // namespace varnel
