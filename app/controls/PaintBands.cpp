#include "app/controls/PaintBands.h"

#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <cmath>

namespace varnel {

namespace {

// The widget painting now and its paint's region; the paints of the user
// interface's thread do not overlap but for pictures drawn on the way,
// which have devices of their own.
const QPaintDevice* paintingDevice = nullptr;
const QRegion* paintingRegion = nullptr;

} // namespace

PaintingRegion::PaintingRegion(const QPaintDevice* device, const QRegion& region)
    : outerDevice_(paintingDevice), outerRegion_(paintingRegion)
{
    paintingDevice = device;
    paintingRegion = &region;
}

PaintingRegion::~PaintingRegion()
{
    paintingDevice = outerDevice_;
    paintingRegion = outerRegion_;
}

void paintInBands(QPainter& painter, const QRegion& region, const std::function<void()>& draw, BandFill fill)
{
    // On the widget that paints now, moved by whole pixels only: the rects
    // of its paint's region, each clip one rect within the widget's own.
    const QTransform world = painter.worldTransform();
    if (paintingDevice && painter.device() == paintingDevice && paintingRegion &&
        painter.deviceTransform().type() <= QTransform::TxTranslate && world.type() <= QTransform::TxTranslate &&
        world.dx() == std::round(world.dx()) && world.dy() == std::round(world.dy())) {
        const QPoint offset(int(world.dx()), int(world.dy()));
        const int rows = fill == BandFill::pictures ? pictureBandRows : bandRows;
        for (const QRect& part : region.translated(offset) & *paintingRegion) {
            for (int top = part.top(); top <= part.bottom(); top += rows) {
                painter.save();
                painter.setClipRect(QRect(part.left(), top, part.width(), qMin(rows, part.bottom() + 1 - top))
                                        .translated(-offset),
                                    Qt::IntersectClip);
                draw();
                painter.restore();
            }
        }
        return;
    }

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
            const QRectF band = toLogical.mapRect(QRectF(QPointF(left, top), QPointF(right, end)));
            painter.save();
            // In whole logical pixels (no scale but the screen's whole
            // ratio) the rect's own clip is taken: a fractional one is
            // clipped as a path, several times as dear.
            if (const QRect whole = band.toRect(); QRectF(whole) == band)
                painter.setClipRect(whole, Qt::IntersectClip);
            else
                painter.setClipRect(band, Qt::IntersectClip);
            draw();
            painter.restore();
        }
    }
}

} // namespace varnel
