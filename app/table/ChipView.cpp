/*
 * Turns a money amount into text beside a chip image, and keeps the drawn face as a picture until
 * what it depends on changes. setAmount works out text, font and text width; the wanted width
 * follows from these, while the rect the owner places decides the size painted. Empty text means
 * nothing to show, for the painted area and the drawing alike.
 */
#include "app/table/ChipView.h"

#include "app/controls/SkinImages.h"
#include "engine/account/CurrencyManager.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/ThemedImages.h"

#include <QFontMetricsF>
#include <QPainter>

namespace varnel {

ChipView::ChipView() : font_(tessaly::Fonts::customBoldFont(9)) {}

qreal ChipView::widthFor(qreal chipSize, qreal textWidth, bool highlight)
{
    if (textWidth <= 0)
        return 0;
    // The 6 is the 4 drawFace leaves between chip and text plus 2 spare: a chip size of 18 with
    // text 30 wide gives 54, or 70 for a pot.
    return chipSize + textWidth + 6 + (highlight ? 16 : 0);
}

QString ChipView::amountText(qint64 amount, const tessaly::Currency& currency)
{
    // With a multiplier of 100, 250 becomes 2.5; a multiplier of 0 or less would spoil the
    // division, so the amount is then taken as it is.
    const double units = currency.multiplier > 0 ? double(amount) / double(currency.multiplier) : double(amount);
    return tessaly::CurrencyManager::showValueForFloat(units, true, currency.isTourney(), true, currency);
}

void ChipView::setAmount(qint64 amount, qreal fontSize, const std::optional<tessaly::Currency>& currency)
{
    // Every table event sets every seat's chips: the same amount again
    // formats, measures and announces nothing.
    auto wanted = std::make_tuple(amount, fontSize, currency);
    if (shown_ == wanted)
        return;
    shown_ = std::move(wanted);
    moneyAmount_ = amount;
    const bool empty = amount <= 0 || !currency;
    const QString text = empty ? QString() : amountText(amount, *currency);
    // Without an amount the old font stays, so going from one empty amount to another counts as no
    // change below.
    const QFont font = empty ? font_ : tessaly::Fonts::customBoldFont(fontSize);
    if (text == text_ && font == font_)
        return;
    // Its place with the old text, while it still has one.
    changed();
    text_ = text;
    font_ = font;
    textWidth_ = empty ? 0 : QFontMetricsF(font_).horizontalAdvance(text_);
    setAccessibleName(text_.isEmpty() || !reading_ ? text_ : reading_(text_));
    changed();
}

void ChipView::setReading(Reading reading)
{
    reading_ = std::move(reading);
    // Applied to the text already there, so the reading may be set before or after the amount.
    setAccessibleName(text_.isEmpty() || !reading_ ? text_ : reading_(text_));
}

QRectF ChipView::paintedRect() const
{
    // A badge without an amount draws nothing: moving it repaints nothing.
    return text_.isEmpty() ? QRectF() : rect();
}

void ChipView::setPotStyle()
{
    isHighlight_ = true;
    changed();
}

void ChipView::setChipSize(qreal side)
{
    // Needs no repaint: painting sizes the chip from the rect's height, and this value only enters
    // preferredWidth.
    chipSize_ = side;
}

qreal ChipView::preferredWidth() const
{
    return widthFor(chipSize_, textWidth_, isHighlight_);
}

void ChipView::paint(QPainter& painter) const
{
    if (text_.isEmpty())
        return;
    const QRectF place = rect();
    const qreal height = place.height();
    // Must match the side in drawFace, which draws the pixmap unscaled; a height under 8 gives 0,
    // not a negative size.
    const qreal side = std::max<qreal>(0, height - 8);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap chip = SkinImages::scaled(tessaly::ThemedImages::chipName().value_or(QString()), QSizeF(side, side),
                                            ratio, Qt::KeepAspectRatio);
    const QPoint corner = place.topLeft().toPoint();
    if (QPointF(corner) != place.topLeft()) {
        // Drawn as a view of its place drew itself: from its corner, in it.
        painter.translate(place.topLeft());
        drawFace(painter, chip);
        return;
    }
    const tessaly::SkinConfiguration& skin = tessaly::Skin::shared().config();
    const Look look{place.size(), text_,          font_, isHighlight_, skin.colors.textColor.rgba(), skin.hasCornerRadius,
                    chip.cacheKey()};
    // A fractional side gets a pixel more so the face is not cut off: a width of 54.3 rounds to 54
    // and becomes 55. At least 1 by 1.
    const QRect whole(corner, QSizeF(place.size()).toSize().expandedTo(QSize(1, 1)) +
                                  QSize(place.width() > int(place.width()), place.height() > int(place.height())));
    painter.drawPixmap(corner, picture_.at(painter, whole, look, [&](QPainter& on) {
        on.translate(corner);
        drawFace(on, chip);
    }));
}

void ChipView::drawFace(QPainter& painter, const QPixmap& chip) const
{
    const qreal width = rect().width();
    const qreal height = rect().height();
    // Intersecting keeps whatever clip the painter already carries.
    painter.setClipRect(QRectF(0, 0, width, height), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    const tessaly::SkinConfiguration& skin = tessaly::Skin::shared().config();
    if (isHighlight_) {
        QColor tint = tessaly::Colors::navigationSolid();
        tint.setAlphaF(0.7);
        const qreal radius = skin.hasCornerRadius ? std::min<qreal>(8, height / 2.0) : 0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(QRectF(0, 0, width, height), radius, radius);
    }
    const qreal side = std::max<qreal>(0, height - 8);
    const QRectF place(8, (height - side) / 2, side, side);
    if (!chip.isNull())
        painter.drawPixmap(place.topLeft(), chip);
    painter.setFont(font_);
    painter.setPen(skin.colors.textColor);
    painter.drawText(QRectF(place.right() + 4, 0, std::max<qreal>(0, width - place.right() - 4), height),
                     Qt::AlignLeft | Qt::AlignVCenter, text_);
}

} // namespace varnel
