#pragma once

#include "engine/lobby/CellPosition.h"
#include "engine/lobby/Player.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <optional>

namespace varnel {

// Which cell of the lobby's mini table draws which seat. The mini table has
// ten cells (a to j); a table with more seats shows its first ten.
class LobbyPreviewSeats {
public:
    static constexpr int cellCount = 10;
    // The tag of a cell that draws no seat.
    static constexpr int unusedTag = 1001;
    // A seat cell of the mini table.
    static constexpr QSizeF cellSize{72, 40};

    // The cells of seats 0, 1, 2, … for a seat count.
    static QList<tessaly::CellPosition> positions(qint64 seatCount);
    // Per cell (a to j): the seat it draws, or unusedTag.
    static std::array<int, cellCount> cellTags(qint64 seatCount);
    // The player of a seat, as Player::drawnAt finds it.
    static std::optional<tessaly::Player> playerForSeat(const QList<tessaly::Player>& players, int seat);
    // The cells' rects in a mini table of this size: the table window's seat
    // layout in its miniature mode, its seat centres scaled to fit.
    static std::array<QRectF, cellCount> cellRects(const QSizeF& container);
    // The middle of each cell's chips in the same box; none for a cell the
    // layout cannot place.
    static std::array<std::optional<QPointF>, cellCount> chipCentres(const QSizeF& container);
};

} // namespace varnel
