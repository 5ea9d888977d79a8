#include "app/controls/PaintBands.h"

#include <QPainter>
#include <QRegion>
#include <QTransform>

namespace varnel {

void paintInBands(QPainter& painter, const QRegion& region, const std::function<void()>& draw)
{
    // The bands are cut in the device's rows. At a fractional scale a
    // logical edge falls inside a device row, and two clips that each round
    // their edge and their height on their own can both take that row: a
    // translucent fill would be drawn twice there. An edge given in whole
    // device rows belongs to exactly one band, and each rect's edges are
    // rounded alike on both sides of it.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The painter's own scale to the device's pixels included.
    const QTransform toDevice = painter.deviceTransform();
    const bool scaledOnly = toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 && toDevice.m22() > 0;
    const QTransform toLogical = scaledOnly ? toDevice.inverted() : QTransform();
    const int rows = scaledOnly ? bandRows : qMax(1, int(bandRows / qMax<qreal>(1, ratio)));
    for (const QRect& rect : region) {
        if (!scaledOnly) {
            // Turned or sheared: no device row lies along a logical one.
            for (int top = rect.top(); top <= rect.bottom(); top += rows) {
                painter.save();
                painter.setClipRect(QRect(rect.left(), top, rect.width(), qMin(rows, rect.bottom() + 1 - top)),
                                    Qt::IntersectClip);
                draw();
                painter.restore();
            }
            continue;
        }
        const QRectF onDevice = toDevice.mapRect(QRectF(rect));
        const int left = qRound(onDevice.left());
        const int right = qRound(onDevice.right());
        const int bottom = qRound(onDevice.bottom());
        for (int top = qRound(onDevice.top()); top < bottom; top += rows) {
            const int end = qMin(top + rows, bottom);
            painter.save();
            painter.setClipRect(toLogical.mapRect(QRectF(QPointF(left, top), QPointF(right, end))), Qt::IntersectClip);
            draw();
            painter.restore();
        }
    }
}

} // namespace varnel
