/*
 * Picks text colours by measured contrast with the background. over() takes its text colour from
 * textOn(), which weighs the candidates with contrast(), a ratio of relative luminances.
 */
#include "app/controls/SkinPalette.h"

#include "engine/foundation/Skin.h"

#include <algorithm>
#include <cmath>

namespace varnel {

namespace {

// Each sRGB channel is made linear before weighting; the result runs from 0 for black to 1 for
// white.
double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

} // namespace

// The order of the arguments does not matter. White and black give 1.05 / 0.05 = 21, equal colours
// give 1.
double SkinPalette::contrast(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor SkinPalette::textOn(const QColor& background)
{
    const QColor skinText = tessaly::Skin::shared().config().colors.textColor;
    // The skin's colour wins if it reaches the minimum, even where white or black would contrast
    // more.
    if (contrast(skinText, background) >= minimumContrast)
        return skinText;
    return contrast(Qt::white, background) >= contrast(Qt::black, background) ? QColor(Qt::white) : QColor(Qt::black);
}

QPalette SkinPalette::over(QPalette palette, const QColor& background)
{
    const QColor text = textOn(background);
    // Buttons too: their words are drawn on their own face.
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Button, background);
    // Without a colour group, setColor() covers active, inactive and disabled alike.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, text);
    return palette;
}

QColor SkinPalette::featureTextColor()
{
    const auto& config = tessaly::Skin::shared().config();
    return config.hasWhiteDesign ? config.colors.textColor : QColor(Qt::white);
}

} // namespace varnel
