#pragma once

#include <QtGlobal>

#include <optional>

namespace tessaly {

// The ten seat cells of the table picture.
enum class CellPosition : int { a = 0, b, c, d, e, f, g, h, i, j };

constexpr std::optional<CellPosition> cellPositionFrom(qint64 raw)
{
    if (raw < 0 || raw > 9)
        return std::nullopt;
    return static_cast<CellPosition>(raw);
}

constexpr int rawValue(CellPosition cell) { return static_cast<int>(cell); }

} // namespace tessaly
