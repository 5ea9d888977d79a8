#pragma once

#include <QtGlobal>

#include <optional>

namespace tessaly {

// Floating-point values that stand for whole numbers (amounts, ids, counts).
// Converting them must never overflow, whatever the server sends.

// The value with its fraction dropped towards zero (2.7 → 2, -2.7 → -2);
// nothing for a value that is not finite or lies outside the 64-bit range.
std::optional<qint64> toInt(double value);

// True when the value is whole and fits a 64-bit integer.
bool isInt(double value);

} // namespace tessaly
