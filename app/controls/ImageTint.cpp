/*
 * Recolours a pixmap by filling over a copy, leaving the caller's own untouched.
 */
#include "app/controls/ImageTint.h"

#include <QPainter>

namespace varnel {

QPixmap ImageTint::tinted(const QPixmap& image, const QColor& color)
{
    QPixmap copy = image;
    if (copy.isNull())
        return copy;
    QPainter painter(&copy);
    // SourceAtop keeps the copy's alpha, so transparent pixels stay transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(QRect(QPoint(0, 0), copy.size()), color);
    return copy;
}

} // namespace varnel
