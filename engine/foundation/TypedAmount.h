#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// An amount the player typed in currency units, read exactly into server
// units (1/multiplier of the currency): the digits are counted as integers,
// never through a floating value, so "12.34" at ×100 is 1234 and not 1233.
class TypedAmount {
public:
    enum class Commas {
        // "," only groups digits, wherever it stands: "1,000" is 1000.
        grouping,
        // "," groups digits where the text is written as amounts are shown
        // ("1,500", "12,000.50"); a single "," followed by anything but a group
        // of three digits is a decimal mark ("1,5" is 1.5).
        groupingOrDecimal,
    };
    enum class Fraction {
        // A value that is not a whole number of units is refused.
        exact,
        // Parts of a unit are dropped.
        truncate,
    };

    // Nothing for a text that is not a plain decimal number (signs, letters,
    // two decimal marks), or whose units do not fit 64 bits. A multiplier
    // below 1 counts as 1.
    static std::optional<qint64> units(const QString& text, qint64 multiplier, Commas commas, Fraction fraction);
};

} // namespace tessaly
