#pragma once

#include <QtGlobal>

#include <optional>

namespace tessaly {

// The bounty kind of a cash table.
enum class BountyRing : int {
    none = 0,
    oneBB = 1,
    twoBB = 2,
};

constexpr std::optional<BountyRing> bountyRingFrom(qint64 raw)
{
    if (raw < 0 || raw > 2)
        return std::nullopt;
    return static_cast<BountyRing>(raw);
}

constexpr int rawValue(BountyRing kind) { return static_cast<int>(kind); }

} // namespace tessaly
