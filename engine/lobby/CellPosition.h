#pragma once

#include <QtGlobal>

#include <optional>

namespace tessaly {

// The ten seat cells of the table picture.
enum class CellPosition : int { a = 0, b, c, d, e, f, g, h, i, j };

// Which side of the table a cell is on; a seat's chips, cards and bubbles
// are placed by it.
enum class HorizontalPlayerSide { Left, Right };
enum class PlayerVerticalSide { bottom, top };

constexpr std::optional<CellPosition> cellPositionFrom(qint64 raw)
{
    if (raw < 0 || raw > 9)
        return std::nullopt;
    return static_cast<CellPosition>(raw);
}

constexpr int rawValue(CellPosition cell) { return static_cast<int>(cell); }

// a to e are on the right, f to j on the left.
constexpr HorizontalPlayerSide playerSide(CellPosition cell)
{
    return rawValue(cell) <= 4 ? HorizontalPlayerSide::Right : HorizontalPlayerSide::Left;
}

// d to h are at the bottom, the others at the top.
constexpr PlayerVerticalSide verticalSide(CellPosition cell)
{
    return rawValue(cell) >= 3 && rawValue(cell) <= 7 ? PlayerVerticalSide::bottom : PlayerVerticalSide::top;
}

} // namespace tessaly
