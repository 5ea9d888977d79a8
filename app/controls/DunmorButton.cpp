/*
 * Picks a button's image and opacity from its accent, theme and enabled states. Setting the accent
 * only stores it, so the image follows at the next updateAppearance().
 */
#include "app/controls/DunmorButton.h"

#include "app/controls/SkinImages.h"
#include "app/controls/ViewAnimation.h"

namespace varnel {

DunmorButton::DunmorButton(QWidget* parent)
    : Button(parent)
{
}

void DunmorButton::setCustomInsets(const QMarginsF& insets)
{
    customInsets_ = insets;
    updateGeometry();
}

void DunmorButton::setUseTheme(bool useTheme)
{
    useTheme_ = useTheme;
    // updateAppearance() enables the button, so a disabled one must not go through it.
    if (isEnabled()) {
        updateAppearance();
    } else {
        setEnabled(false);
        ViewAnimation::setAlpha(this, 0.5);
    }
}

void DunmorButton::updateAppearance()
{
    setEnabled(true);
    if (isAccented_)
        setImage(useTheme_ ? SkinImages::ctaAccentThemed() : SkinImages::ctaAccent());
    else
        setImage(useTheme_ ? SkinImages::ctaMainThemed() : SkinImages::ctaMain());
    ViewAnimation::setAlpha(this, 1.0);
}

QSize DunmorButton::sizeHint() const
{
    const QSize natural = Button::sizeHint();
    if (customInsets_.isNull())
        return natural;
    // A natural size of 100 by 40 with insets of 8 at the sides and 4 above and below gives 116 by
    // 48.
    return QSize(qRound(natural.width() + customInsets_.left() + customInsets_.right()),
                 qRound(natural.height() + customInsets_.top() + customInsets_.bottom()));
}

} // namespace varnel
