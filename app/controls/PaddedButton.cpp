/*
 * Grows the base button's size hint by four fixed paddings: with 4, 8, 4, 8, a hint of 100 by 30
 * becomes 116 by 38.
 */
#include "app/controls/PaddedButton.h"

namespace varnel {

PaddedButton::PaddedButton(qreal top, qreal left, qreal bottom, qreal right, QWidget* parent)
    : DunmorButton(parent)
    , top_(top)
    , left_(left)
    , bottom_(bottom)
    , right_(right)
{
    updateAppearance();
}

QSize PaddedButton::sizeHint() const
{
    const QSize base = DunmorButton::sizeHint();
    return QSize(qRound(base.width() + left_ + right_), qRound(base.height() + top_ + bottom_));
}

} // namespace varnel
