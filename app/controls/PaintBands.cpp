#include "app/controls/PaintBands.h"

#include <QPainter>
#include <QRegion>

namespace varnel {

void paintInBands(QPainter& painter, const QRegion& region, const std::function<void()>& draw)
{
    // The pool's threshold is in the device's rows.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int rows = qMax(1, int(bandRows / qMax<qreal>(1, ratio)));
    for (const QRect& rect : region) {
        for (int top = rect.top(); top <= rect.bottom(); top += rows) {
            painter.save();
            painter.setClipRect(QRect(rect.left(), top, rect.width(), qMin(rows, rect.bottom() + 1 - top)),
                                Qt::IntersectClip);
            draw();
            painter.restore();
        }
    }
}

} // namespace varnel
