#include "app/controls/TextItem.h"

#include "engine/foundation/ServerText.h"
#include "engine/foundation/TextHelpers.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace varnel {

void TextItem::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    // Screen readers do their own bidi: a name's isolate marks would be read.
    setAccessibleName(tessaly::withoutIsolates(text));
    changed();
}

void TextItem::setFont(const QFont& font)
{
    if (font == font_)
        return;
    font_ = font;
    changed();
}

QSizeF TextItem::naturalSize() const
{
    // As a label measures it: whole pixels, room enough never to wrap, and
    // from the corner: centring would round half a pixel into the width, and
    // a vertical alignment a pixel into the height.
    const int corner = int(alignment_ & ~(Qt::AlignHCenter | Qt::AlignVertical_Mask));
    return QSizeF(QFontMetrics(font_).boundingRect(QRect(0, 0, 2000, 2000), corner, text_).size());
}

int TextItem::heightForWidth(int width, int maxLines) const
{
    const int height = tessaly::TextHelpers::height(text_, std::max(1, width), font_);
    return maxLines > 0 ? std::min(height, maxLines * QFontMetrics(font_).lineSpacing()) : height;
}

void TextItem::setBox(const QColor& fill, qreal radius)
{
    if (fill == box_ && radius == boxRadius_)
        return;
    box_ = fill;
    boxRadius_ = radius;
    changed();
}

void TextItem::paint(QPainter& painter) const
{
    if (box_.alpha() > 0) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(box_);
        painter.drawRoundedRect(rect(), boxRadius_, boxRadius_);
        painter.restore();
    }
    if (text_.isEmpty())
        return;
    painter.setFont(font_);
    painter.setPen(colour_);
    painter.drawText(rect(), int(alignment_), text_);
}

} // namespace varnel
