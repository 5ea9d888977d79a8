/*
 * Paints a star at one end of a badge and a text in the room beside it. The side chosen decides
 * both the star's square and the text's alignment. Setters repaint only on a real change, while a
 * skin change loads the star again and always repaints.
 */
#include "app/table/HandView.h"

#include "app/controls/FittingImage.h"
#include "app/controls/SkinImages.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/NotificationNames.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/ThemedImages.h"

#include <QPainter>

namespace varnel {

namespace {

std::optional<QPixmap> themedStar()
{
    return SkinImages::pixmap(tessaly::ThemedImages::handIdStarActive());
}

} // namespace

HandView::HandView()
    : star_(themedStar()), font_(tessaly::Fonts::customBoldFont(14)),
      colour_(tessaly::Skin::shared().config().colors.textColor)
{
    addListener(tessaly::NotificationNames::skinSettingChange, [this](const tessaly::Notification&) { themeChange(); });
}

void HandView::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    changed();
}

void HandView::setFont(const QFont& font)
{
    if (font == font_)
        return;
    font_ = font;
    changed();
}

void HandView::setPositionIsLeft(bool left)
{
    if (left == positionIsLeft_)
        return;
    positionIsLeft_ = left;
    changed();
}

QRectF HandView::starRect() const
{
    const QRectF place = rect();
    const qreal side = place.height();
    // In a badge 100 by 20 at the origin, the star's square starts at x 0 on the left or x 80 on
    // the right.
    return {positionIsLeft_ ? place.left() : place.right() - side, place.top(), side, side};
}

void HandView::themeChange()
{
    star_ = themedStar();
    changed();
}

void HandView::paint(QPainter& painter) const
{
    const QRectF star = starRect();
    // Without an image the star's square stays empty, and the text does not move into it.
    if (star_)
        AspectFitImage::drawContents(painter, star.toAlignedRect(), *star_, Qt::KeepAspectRatio);
    if (text_.isEmpty())
        return;
    // The text takes what the star leaves, aligned against the star.
    QRectF words = rect();
    if (positionIsLeft_)
        words.setLeft(star.right());
    else
        words.setRight(star.left());
    // A badge no wider than it is high is filled by the star's square and has no room for text.
    if (words.width() <= 0)
        return;
    painter.setFont(font_);
    painter.setPen(colour_);
    painter.drawText(words, int((positionIsLeft_ ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter), text_);
}

} // namespace varnel
