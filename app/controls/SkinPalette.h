#pragma once

#include <QColor>
#include <QPalette>

namespace varnel {

// Text that stays readable on its background: the skin's text colour,
// unless it is too close to the background (a skin without one gets black
// text), then white or black, whichever stands out more.
class SkinPalette {
public:
    // The least contrast (as the accessibility guidelines count it) text
    // keeps on its background.
    static constexpr double minimumContrast = 3.0;

    static QColor textOn(const QColor& background);
    // The palette with `background` behind (window and button faces) and
    // every text role in textOn(background).
    static QPalette over(QPalette palette, const QColor& background);

    static double contrast(const QColor& a, const QColor& b);

    // The titles of the header's feature buttons (and the rank panel's help
    // button, which matches them): white, or the skin's text colour under
    // the white design.
    static QColor featureTextColor();
};

} // namespace varnel
