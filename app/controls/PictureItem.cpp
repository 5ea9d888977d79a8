/*
 * Paints a named skin picture with a caption over it. The setters store new values and call
 * changed() only when something differs, and paint() reads those values on each pass.
 */
#include "app/controls/PictureItem.h"

#include "app/controls/SkinImages.h"

#include <QPainter>
#include <QPaintDevice>

namespace varnel {

void PictureItem::setPictureName(const QString& name)
{
    if (name == pictureName_)
        return;
    pictureName_ = name;
    changed();
}

void PictureItem::setCaption(const QString& text, const QFont& font, const QColor& colour)
{
    if (text == caption_ && font == font_ && colour == colour_)
        return;
    caption_ = text;
    font_ = font;
    colour_ = colour;
    changed();
}

void PictureItem::paint(QPainter& painter) const
{
    const QRectF place = rect();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is asked for at the device's pixel ratio, or at 1 when the painter has no
    // device.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The picture goes first so that the caption lies on top; an empty name or caption skips its
    // part.
    if (!pictureName_.isEmpty())
        painter.drawPixmap(place.topLeft(),
                           SkinImages::scaled(pictureName_, place.size(), ratio, Qt::IgnoreAspectRatio));
    if (!caption_.isEmpty()) {
        painter.setFont(font_);
        painter.setPen(colour_);
        painter.drawText(place, Qt::AlignCenter, caption_);
    }
}

} // namespace varnel
