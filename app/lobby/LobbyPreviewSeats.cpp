/*
 * Decides which cell of the mini table shows which seat, and where cells and chips lie in a box of
 * a given size. The seat mapping depends only on the seat count. The geometry comes from the table
 * window's own layout at a fixed size, whose seat centres are then stretched to the box. Seats and
 * chips go through the same mapping, so they keep their relation to each other.
 */
#include "app/lobby/LobbyPreviewSeats.h"

#include "app/game/PokerCustomLayout.h"
#include "app/table/MacGameSize.h"

namespace varnel {

using tessaly::CellPosition;

// The list index is the seat and the value its cell: with 6 seats, seat 0 sits in j and seat 3 in
// e. Counts without a case of their own fill the cells from a onwards, at most ten; zero or less
// gives an empty list.
QList<CellPosition> LobbyPreviewSeats::positions(qint64 seatCount)
{
    using enum CellPosition;
    switch (seatCount) {
    case 2: return {a, f};
    case 6: return {j, a, b, e, f, g};
    case 8: return {b, c, d, e, g, h, i, j};
    case 9: return {j, b, c, d, e, f, g, h, i};
    default: break;
    }
    QList<CellPosition> all;
    for (int cell = 0; cell < cellCount && cell < seatCount; ++cell)
        all << CellPosition(cell);
    return all;
}

// The inverse of positions(). For 2 seats cell a holds 0, cell f holds 1 and the other eight hold
// unusedTag, which is above any seat number and so fails a "seat < seatCount" test.
std::array<int, LobbyPreviewSeats::cellCount> LobbyPreviewSeats::cellTags(qint64 seatCount)
{
    std::array<int, cellCount> tags;
    tags.fill(unusedTag);
    const QList<CellPosition> cells = positions(seatCount);
    for (int seat = 0; seat < cells.size(); ++seat)
        tags[size_t(tessaly::rawValue(cells.at(seat)))] = seat;
    return tags;
}

std::optional<tessaly::Player> LobbyPreviewSeats::playerForSeat(const QList<tessaly::Player>& players, int seat)
{
    const tessaly::Player* player = tessaly::Player::drawnAt(players, seat);
    return player ? std::optional(*player) : std::nullopt;
}

namespace {

// The table window's seats and chips in its miniature mode, and the mapping
// of its seat centres into a box of the mini table's size.
struct MiniPlacement {
    PokerCustomLayout::Placement placement;
    QRectF centres;
    qreal sx = 0;
    qreal sy = 0;

    explicit MiniPlacement(const QSizeF& container)
    {
        PokerCustomLayout::Input input;
        input.size = MacGameSize::medium;
        input.isMiniSize = true;
        input.surface = QRectF(QPointF(), tableSize(MacGameSize::medium));
        input.reference = input.surface;
        // No game state goes in: each seat has the same chip width and none has folded, so the
        // result depends on the container alone.
        input.chipWidths = PokerCustomLayout::filled(qreal(40));
        input.hasFolded = PokerCustomLayout::filled(false);
        placement = PokerCustomLayout::place(input);
        for (const auto& seat : placement.seats)
            if (seat)
                centres = centres.isNull() ? QRectF(seat->center(), QSizeF()) : centres.united(QRectF(seat->center(), QSizeF()));
        // Cells are centred on the mapped points, so half a cell is kept free at each edge.
        const QSizeF room = container - LobbyPreviewSeats::cellSize;
        if (centres.width() > 0 && centres.height() > 0 && room.width() > 0 && room.height() > 0) {
            // Each axis has its own scale, so the ring of seats fills the box even when its
            // proportions differ. With no room both stay 0 and fits() is false.
            sx = room.width() / centres.width();
            sy = room.height() / centres.height();
        }
    }

    bool fits() const { return sx > 0 && sy > 0; }

    // A point of the table window in the mini table.
    QPointF map(const QPointF& point) const
    {
        // In a box 432 wide the room is 360; if the centres span 900, the scale is 0.4, and a
        // point 450 from their left edge lands at 180 + 36 = 216, the middle.
        return {(point.x() - centres.left()) * sx + LobbyPreviewSeats::cellSize.width() / 2,
                (point.y() - centres.top()) * sy + LobbyPreviewSeats::cellSize.height() / 2};
    }
};

} // namespace

std::array<QRectF, LobbyPreviewSeats::cellCount> LobbyPreviewSeats::cellRects(const QSizeF& container)
{
    // The seats keep their places around the table, scaled into the box;
    // each cell stays large enough for a name and a stack.
    const MiniPlacement mini(container);
    std::array<QRectF, cellCount> rects{};
    // A box too small for the layout gives null rects, and a cell without a seat in the layout
    // keeps one too.
    if (!mini.fits())
        return rects;
    for (int cell = 0; cell < cellCount; ++cell) {
        const auto& seat = mini.placement.seats[size_t(cell)];
        if (!seat)
            continue;
        const QPointF centre = mini.map(seat->center());
        rects[size_t(cell)] = QRectF(centre - QPointF(cellSize.width() / 2, cellSize.height() / 2), cellSize);
    }
    return rects;
}

std::array<std::optional<QPointF>, LobbyPreviewSeats::cellCount> LobbyPreviewSeats::chipCentres(const QSizeF& container)
{
    // Where the table window puts a seat's chips, towards the middle.
    const MiniPlacement mini(container);
    std::array<std::optional<QPointF>, cellCount> centres{};
    if (!mini.fits())
        return centres;
    for (int cell = 0; cell < cellCount; ++cell)
        if (const auto& chip = mini.placement.chips[size_t(cell)])
            centres[size_t(cell)] = mini.map(chip->center());
    return centres;
}

} // namespace varnel
