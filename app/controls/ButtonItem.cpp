/*
 * Holds a button's images, title and colours and paints them when the canvas asks. Both ways of
 * setting a title end in showTitle(), which asks for a repaint only when something differs.
 * Painting picks the place and opacity from the hover, pressed and enabled states, then draws the
 * face directly or through a layer.
 */
#include "app/controls/ButtonItem.h"

#include "app/controls/ImageItem.h"
#include "app/controls/ItemCanvas.h"
#include "engine/foundation/Fonts.h"

#include <QPainter>

namespace varnel {

namespace {

// Scales about the centre: a place of 100 by 40 at (0, 0) becomes 103 by 41.2 from (-1.5, -0.6),
// before rounding to whole pixels.
QRect grown(const QRect& place)
{
    const QRectF bounds(place);
    const QSizeF size = bounds.size() * ButtonItem::hoverScale;
    return QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size).toRect();
}

} // namespace

void ButtonItem::setImage(const std::optional<QPixmap>& image)
{
    image_ = image;
    changed();
}

void ButtonItem::setMainImage(const std::optional<QPixmap>& image)
{
    mainImage_ = image;
    changed();
}

void ButtonItem::setTitle(const QString& title, const QColor& colour, qreal fontSize)
{
    // A fixed title drops any earlier wording, or the next language change would bring the old one
    // back.
    wording_ = nullptr;
    showTitle(title, colour, fontSize);
}

void ButtonItem::setWordedTitle(std::function<QString()> wording, const QColor& colour, qreal fontSize)
{
    wording_ = std::move(wording);
    // Kept as asked for, because localize() builds the font from it again.
    titleSize_ = fontSize;
    showTitle(wording_ ? wording_() : QString(), colour, fontSize);
}

void ButtonItem::localize()
{
    if (wording_)
        showTitle(wording_(), colour_, titleSize_);
}

void ButtonItem::showTitle(const QString& title, const QColor& colour, qreal fontSize)
{
    const QFont font = tessaly::Fonts::customFont(fontSize);
    // Windows set their buttons' titles again after every table event.
    if (title == title_ && font == titleFont_ && colour == colour_)
        return;
    title_ = title;
    titleFont_ = font;
    colour_ = colour;
    setAccessibleName(QString(title).replace(u'\n', u' '));
    changed();
}

QFont ButtonItem::shownTitleFont() const
{
    return fitted_.font(title_, titleFont_, MacButton::titleRect(rect().toRect()).width());
}

QRect ButtonItem::shownPlace() const
{
    const QRect place = rect().toRect();
    return animate_ && isHovered() ? grown(place) : place;
}

QRectF ButtonItem::paintedRect() const
{
    // Grown or not: leaving the pointer repaints where the grown one stood.
    return animate_ ? QRectF(grown(rect().toRect())).united(rect()) : rect();
}

void ButtonItem::paint(QPainter& painter) const
{
    const QRect place = shownPlace();
    qreal opacity = 1;
    // Disabled is tested first, so a button switched off while held down shows as disabled.
    if (!isEnabled())
        opacity = disabledOpacity;
    else if (canvas() && canvas()->pressedItem() == this)
        opacity = pressedOpacity;
    if (opacity == 1 || place.isEmpty()) {
        paintFace(painter, place);
        return;
    }
    // A button widget fades as one picture (its opacity effect): the title
    // is laid on the image first, so that the image does not show through
    // the letters, and the two fade together.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    // Sized in device pixels to stay sharp: a place of 100 by 40 at ratio 2 takes a 200 by 80
    // layer.
    QPixmap layer(place.size() * ratio);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        // The inner block ends this painter before the layer is itself drawn.
        QPainter whole(&layer);
        whole.setRenderHints(painter.renderHints());
        // Moves the place's corner to the layer's (0, 0), so paintFace() can use canvas
        // coordinates.
        whole.translate(-place.topLeft());
        paintFace(whole, place);
    }
    painter.setOpacity(opacity);
    painter.drawPixmap(place.topLeft(), layer);
}

void ButtonItem::paintFace(QPainter& painter, const QRect& place) const
{
    // Fitted to the place passed in, so a grown button fits its title to the grown width.
    const QFont font = title_.isEmpty() ? titleFont_
                                        : fitted_.font(title_, titleFont_, MacButton::titleRect(place).width());
    MacButton::paintFace(painter, place, shownImage(), title_, font, colour_);
    if (mainImage_)
        ImageItem::draw(painter, MacButton::mainImageRect(place), *mainImage_, Qt::KeepAspectRatio, 0);
}

} // namespace varnel
