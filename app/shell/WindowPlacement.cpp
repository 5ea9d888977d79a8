#include "app/shell/WindowPlacement.h"

#include "app/shell/TileGrid.h"

#include <algorithm>
#include <limits>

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

namespace {

qint64 coveredArea(const QRect& frame, const QList<QRect>& kept)
{
    qint64 area = 0;
    for (const QRect& rect : kept) {
        const QRect overlap = rect.intersected(frame);
        area += overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
    }
    return area;
}

qint64 distance(const QRect& a, const QRect& b)
{
    const qint64 dx = a.left() - b.left();
    const qint64 dy = a.top() - b.top();
    return dx * dx + dy * dy;
}

} // namespace

QRect WindowPlacement::clearOf(const QRect& preferred, const QRect& area, const QList<QRect>& kept)
{
    const QRect start = keptInside(preferred, area);
    if (coveredArea(start, kept) == 0)
        return start;
    // Every place worth trying lies against an edge of the area or of a
    // kept rectangle, or keeps the preferred place's line.
    const int w = preferred.width();
    const int h = preferred.height();
    QList<int> xs{start.left(), area.left(), area.right() + 1 - w};
    QList<int> ys{start.top(), area.top(), area.bottom() + 1 - h};
    for (const QRect& rect : kept) {
        xs << rect.left() - w << rect.right() + 1;
        ys << rect.top() - h << rect.bottom() + 1;
    }
    QRect best = start;
    qint64 bestCovered = coveredArea(start, kept);
    qint64 bestDistance = 0;
    for (const int x : std::as_const(xs)) {
        for (const int y : std::as_const(ys)) {
            const QRect place = keptInside(QRect(x, y, w, h), area);
            const qint64 covered = coveredArea(place, kept);
            const qint64 away = distance(place, start);
            if (covered < bestCovered || (covered == bestCovered && away < bestDistance)) {
                best = place;
                bestCovered = covered;
                bestDistance = away;
            }
        }
    }
    return best;
}

QRect WindowPlacement::newTable(QSize frame, const QRect& area, const QList<QRect>& tables, const QList<QRect>& inPlay,
                                int titleBar)
{
    const TileGrid grid(area, frame);
    const auto at = [&](int cell, int steps) {
        return keptInside(QRect(grid.cell(cell).topLeft() + QPoint(steps, steps) * titleBar, frame), area);
    };
    for (int cell = 0; cell < grid.count(); ++cell) {
        const QRect place = at(cell, 0);
        if (std::none_of(tables.cbegin(), tables.cend(), [&place](const QRect& table) { return table.intersects(place); }))
            return place;
    }
    // Cascading over the tables: each title bar stays in sight, and no
    // table in play is covered.
    QList<QRect> titleBars;
    for (const QRect& table : tables)
        titleBars << QRect(table.topLeft(), QSize(table.width(), std::max(1, titleBar)));
    const int step = std::max(1, titleBar);
    const int mostSteps = std::max(area.width(), area.height()) / step;
    for (int steps = 1; steps <= mostSteps; ++steps) {
        bool anyInside = false;
        for (int cell = 0; cell < grid.count(); ++cell) {
            const QRect place(grid.cell(cell).topLeft() + QPoint(steps, steps) * titleBar, frame);
            if (!area.contains(place))
                continue;
            anyInside = true;
            if (coveredArea(place, titleBars) == 0 && coveredArea(place, inPlay) == 0)
                return place;
        }
        if (!anyInside)
            break;
    }
    return clearOf(at(0, 1), area, inPlay + titleBars);
}

} // namespace varnel
