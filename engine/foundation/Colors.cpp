/*
 * Copies the skin's colours into members once, when the engine first makes its Colors, so a skin
 * setting changed afterwards does not show here.
 */
#include "engine/foundation/Colors.h"

#include "engine/foundation/ColorHelpers.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Skin.h"

namespace tessaly {

Colors::Colors(Engine& engine)
{
    const SkinColors& skin = engine.service<Skin>().config().colors;
    adminChatColor_ = colorFromHex(u"87cc3e");
    inactiveText_ = skin.inactiveTextColor;
    accentText_ = skin.accentText;
    accentGradientFrom_ = skin.accentColor;
    accentGradientTo_ = skin.accentColor2;
    greyDarkBg_ = skin.bgDark;
    greyBgLight_ = skin.bgLight;
    linesDividers_ = skin.linesDividers;
    navigationSolid_ = skin.navigationSolid;
    darkTransparentColor_ = colorFromComponents(24, 25, 28, 0.9);
}

// Goes through the current engine, so a getter called while none exists ends the program in
// qFatal.
const Colors& Colors::instance() { return Engine::current().service<Colors>(); }

} // namespace tessaly
