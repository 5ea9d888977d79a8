#include "engine/foundation/WholeNumber.h"

#include <cmath>

namespace tessaly {

namespace {
// 2^63 is exact in a double; every double below it (and at or above -2^63)
// converts to qint64 without overflow.
constexpr double kTwoPow63 = 9223372036854775808.0;

bool fitsInt64(double value) { return value >= -kTwoPow63 && value < kTwoPow63; }
} // namespace

std::optional<qint64> toInt(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    if (!fitsInt64(whole))
        return std::nullopt;
    return static_cast<qint64>(whole);
}

bool isInt(double value)
{
    return std::isfinite(value) && fitsInt64(value) && std::floor(value) == value;
}

} // namespace tessaly
