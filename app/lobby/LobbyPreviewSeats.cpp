#include "app/lobby/LobbyPreviewSeats.h"

#include "app/game/MacGameSize.h"
#include "app/game/PokerCustomLayout.h"

namespace varnel {

using tessaly::CellPosition;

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
    if (seat < 0 || seat >= players.size())
        return std::nullopt;
    for (const tessaly::Player& player : players)
        if (player.fakeIndex == seat)
            return player;
    return players.at(seat);
}

std::array<QRectF, LobbyPreviewSeats::cellCount> LobbyPreviewSeats::cellRects(const QSizeF& container)
{
    PokerCustomLayout::Input input;
    input.size = MacGameSize::medium;
    input.isMiniSize = true;
    input.surface = QRectF(QPointF(), tableSize(MacGameSize::medium));
    input.reference = input.surface;
    // Seats are placed beside their chip views; the mini table draws none.
    input.chipWidths = PokerCustomLayout::filled(qreal(40));
    input.hasFolded = PokerCustomLayout::filled(false);
    const PokerCustomLayout::Placement placement = PokerCustomLayout::place(input);

    // The seats keep their places around the table, scaled into the box;
    // each cell stays large enough for a name and a stack.
    QRectF centres;
    for (const auto& seat : placement.seats)
        if (seat)
            centres = centres.isNull() ? QRectF(seat->center(), QSizeF()) : centres.united(QRectF(seat->center(), QSizeF()));
    std::array<QRectF, cellCount> rects{};
    const QSizeF room = container - cellSize;
    if (centres.width() <= 0 || centres.height() <= 0 || room.width() <= 0 || room.height() <= 0)
        return rects;
    const qreal sx = room.width() / centres.width();
    const qreal sy = room.height() / centres.height();
    for (int cell = 0; cell < cellCount; ++cell) {
        const auto& seat = placement.seats[size_t(cell)];
        if (!seat)
            continue;
        const QPointF centre((seat->center().x() - centres.left()) * sx + cellSize.width() / 2,
                             (seat->center().y() - centres.top()) * sy + cellSize.height() / 2);
        rects[size_t(cell)] = QRectF(centre - QPointF(cellSize.width() / 2, cellSize.height() / 2), cellSize);
    }
    return rects;
}

} // namespace varnel
