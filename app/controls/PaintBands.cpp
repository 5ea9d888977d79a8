#include "app/controls/PaintBands.h"

#include <QPainter>
#include <QRegion>

namespace varnel {

void paintInBands(QPainter& painter, const QRegion& region, const std::function<void()>& draw)
{
    for (const QRect& rect : region) {
        for (int top = rect.top(); top <= rect.bottom(); top += bandRows) {
            painter.save();
            painter.setClipRect(QRect(rect.left(), top, rect.width(), qMin(bandRows, rect.bottom() + 1 - top)),
                                Qt::IntersectClip);
            draw();
            painter.restore();
        }
    }
}

} // namespace varnel
