#include "app/shell/WindowPlacement.h"

#include <algorithm>

namespace varnel {

QRect WindowPlacement::centred(QSize frameSize, const QRect& available)
{
    QRect frame(QPoint(0, 0), frameSize);
    frame.moveCenter(available.center());
    return keptInside(frame, available);
}

QRect WindowPlacement::lowerLeftAtCentre(QSize frameSize, const QRect& available)
{
    QRect frame(QPoint(0, 0), frameSize);
    frame.moveBottomLeft(available.center());
    return keptInside(frame, available);
}

QRect WindowPlacement::broughtBack(const QRect& frame, const QList<QRect>& available)
{
    if (available.isEmpty())
        return frame;
    const QRect* best = &available.front();
    qint64 bestOverlap = -1;
    for (const QRect& area : available) {
        if (area.contains(frame))
            return frame;
        const QRect overlap = area.intersected(frame);
        const qint64 size = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        if (size > bestOverlap) {
            bestOverlap = size;
            best = &area;
        }
    }
    return keptInside(frame, *best);
}

QRect WindowPlacement::keptInside(QRect frame, const QRect& area)
{
    // Right and bottom first, so a frame larger than the area ends on its
    // top-left corner.
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    return frame;
}

} // namespace varnel
