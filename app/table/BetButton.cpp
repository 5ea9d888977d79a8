/*
 * Chooses a button background in two steps: the hover and accent flags give a look, and the look
 * with the theme flag gives a skin image. Both steps are static and take plain values, so
 * BetButtonItem paints the same images without a BetButton.
 */
#include "app/table/BetButton.h"

#include "app/controls/SkinImages.h"
#include "engine/foundation/ThemedImages.h"

namespace varnel {

BetButton::BetButton(QWidget* parent)
    : DunmorButton(parent)
{
    updateAppearance();
    setUseTheme(true);
    setAnimate(false);
}

void BetButton::setHovered(bool hovered)
{
    // The base class goes first: updateBackground reads the state back through hovered().
    DunmorButton::setHovered(hovered);
    updateBackground();
}

BetButton::Look BetButton::look(bool hovered, bool accented)
{
    if (accented)
        return Look::accent;
    return hovered ? Look::selected : Look::main;
}

std::optional<QPixmap> BetButton::image(Look look, bool themed)
{
    using tessaly::ThemedImages;
    std::optional<QString> name;
    switch (look) {
    case Look::main: name = themed ? ThemedImages::ctaMainThemedName() : ThemedImages::ctaMainName(); break;
    case Look::selected:
        name = themed ? ThemedImages::ctaSelectedThemedName() : ThemedImages::ctaSelectedName();
        break;
    case Look::accent: name = themed ? ThemedImages::ctaAccentThemedName() : ThemedImages::ctaAccentName(); break;
    }
    // A look without an image name gives no pixmap.
    return name ? SkinImages::named(*name) : std::nullopt;
}

void BetButton::updateBackground()
{
    setBgImage(image(look(hovered(), isAccented()), useTheme()));
}

} // namespace varnel
