#include "app/shell/WindowPlacement.h"

#include "app/shell/TileGrid.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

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

// The places of a frame of that size worth trying among the rectangles:
// against an edge of the area or of a rectangle across and down, or on the
// line of the point given; each kept on the area. A place clear of the
// rectangles, moved left and up until it meets one or the area's edge, is
// one of them.
QList<QRect> edgePlaces(QSize frame, const QRect& area, const QList<QRect>& rects, const QPoint& line)
{
    QList<int> xs{line.x(), area.left(), area.right() + 1 - frame.width()};
    QList<int> ys{line.y(), area.top(), area.bottom() + 1 - frame.height()};
    for (const QRect& rect : rects) {
        xs << rect.left() - frame.width() << rect.right() + 1;
        ys << rect.top() - frame.height() << rect.bottom() + 1;
    }
    QList<QRect> places;
    for (const int y : std::as_const(ys))
        for (const int x : std::as_const(xs))
            places << WindowPlacement::keptInside(QRect(QPoint(x, y), frame), area);
    return places;
}

} // namespace

QRect WindowPlacement::clearOf(const QRect& preferred, const QRect& area, const QList<QRect>& kept)
{
    const QRect start = keptInside(preferred, area);
    if (coveredArea(start, kept) == 0)
        return start;
    // Every place worth trying lies against an edge of the area or of a
    // kept rectangle, or keeps the preferred place's line.
    QRect best = start;
    qint64 bestCovered = coveredArea(start, kept);
    qint64 bestDistance = 0;
    for (const QRect& place : edgePlaces(preferred.size(), area, kept, start.topLeft())) {
        const qint64 covered = coveredArea(place, kept);
        const qint64 away = distance(place, start);
        if (covered < bestCovered || (covered == bestCovered && away < bestDistance)) {
            best = place;
            bestCovered = covered;
            bestDistance = away;
        }
    }
    return best;
}

namespace {

// The harm a new table's place does, the worst first. A bar in play covered
// can cost the player a hand: his turn times out under the window, or his
// click lands on it. A title bar or a header covered hides a window's own
// controls (the lobby's "Resize", its menus) and leaves its body to click to
// raise it. A table in play covered hides the cards he plays, his bar still
// in sight. Covering the body of a window (the lobby's lists, a table he
// does not play) harms least, and only where nothing is free.
struct Harm {
    qint64 bars = 0;
    qint64 inSight = 0;
    qint64 inPlay = 0;
    bool window = false;

    auto operator<=>(const Harm&) const = default;
    bool none() const { return *this == Harm{}; }
};

bool coversAny(const QRect& place, const QList<QRect>& rects)
{
    return std::any_of(rects.cbegin(), rects.cend(), [&place](const QRect& rect) { return rect.intersects(place); });
}

} // namespace

QRect WindowPlacement::newTable(QSize frame, const Desk& desk)
{
    const int step = std::max(1, desk.titleBar);
    const QList<QRect> windows = desk.tables + desk.others;
    QList<QRect> inSight = desk.headers;
    for (const QRect& window : windows)
        inSight << QRect(window.topLeft(), QSize(window.width(), step));
    const auto harmOf = [&](const QRect& place) {
        return Harm{coveredArea(place, desk.bars), coveredArea(place, inSight), coveredArea(place, desk.inPlay),
                    coversAny(place, windows)};
    };
    const QList<QRect> areas = desk.areas.isEmpty() ? QList<QRect>{QRect(QPoint(0, 0), frame)} : desk.areas;

    std::optional<QRect> best;
    Harm bestHarm;
    // The first place doing no harm at all ends the search; otherwise the
    // first doing the least.
    const auto tried = [&](const QRect& place) {
        const Harm harm = harmOf(place);
        if (!best || harm < bestHarm) {
            best = place;
            bestHarm = harm;
        }
        return harm.none();
    };
    for (const QRect& area : areas) {
        const TileGrid grid(area, frame);
        for (int cell = 0; cell < grid.count(); ++cell)
            if (tried(keptInside(QRect(grid.cell(cell).topLeft(), frame), area)))
                return *best;
        // Cascading over the cells: a title bar further at each step.
        const int mostSteps = std::max(area.width(), area.height()) / step;
        for (int steps = 1; steps <= mostSteps; ++steps) {
            bool anyInside = false;
            for (int cell = 0; cell < grid.count(); ++cell) {
                const QRect place(grid.cell(cell).topLeft() + QPoint(steps, steps) * step, frame);
                if (!area.contains(place))
                    continue;
                anyInside = true;
                if (tried(place))
                    return *best;
            }
            if (!anyInside)
                break;
        }
        // Against the edges of the area and of what lies on it, row by row:
        // the room beside the lobby or below a bar the grid's places miss.
        QList<QRect> places = edgePlaces(frame, area, windows + inSight + desk.bars + desk.inPlay, area.topLeft());
        std::sort(places.begin(), places.end(), [](const QRect& a, const QRect& b) {
            return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
        });
        for (const QRect& place : std::as_const(places))
            if (tried(place))
                return *best;
    }
    return *best;
}

} // namespace varnel
