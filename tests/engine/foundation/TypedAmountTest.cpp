// Amounts the player types, read exactly into server units.
#include "engine/foundation/TypedAmount.h"

#include <gtest/gtest.h>

namespace tessaly::testing {
namespace {

using Commas = TypedAmount::Commas;
using Fraction = TypedAmount::Fraction;

// The result is the typed number times the multiplier as a whole number of units: "12.34" at 100
// is 1234. It has to be reckoned on the digits, not in floating point, where 0.29 * 100 comes out
// just under 29 and cutting it would give 28.
TEST(TypedAmountTest, ReadsTextIntoUnits)
{
    struct Case {
        const char* text;
        // A multiplier of 0 counts as 1, so "3" stays 3.
        qint64 multiplier;
        Commas commas;
        Fraction fraction;
        std::optional<qint64> units;
    };
    const std::optional<qint64> none;
    // Fraction decides what happens to a rest smaller than one unit. At 100, "1.555" leaves half a
    // unit and exact refuses it, while truncate cuts "12.349" to 1234. Zeros at the end are no
    // rest, so the long "1.5000..." is exactly 150. The limit applies after multiplying:
    // 92233720368547758.07 at 100 is the largest qint64, and .08 is one too many.
    const Case cases[] = {
        // As the betting bar reads: "," groups where it stands as amounts
        // are shown, else it is the decimal mark.
        {"1,5", 100, Commas::groupingOrDecimal, Fraction::exact, 150},
        {"1,500", 100, Commas::groupingOrDecimal, Fraction::exact, 150000},
        {"1,555", 1, Commas::groupingOrDecimal, Fraction::exact, 1555},
        {"12,000.50", 100, Commas::groupingOrDecimal, Fraction::exact, 1200050},
        {"1,234,567", 1, Commas::groupingOrDecimal, Fraction::exact, 1234567},
        {"1.555", 100, Commas::groupingOrDecimal, Fraction::exact, none},
        {"1,5555", 100, Commas::groupingOrDecimal, Fraction::exact, none},
        {"1,5.5", 100, Commas::groupingOrDecimal, Fraction::exact, none},
        {"1,2,3", 100, Commas::groupingOrDecimal, Fraction::exact, none},
        {" 2.50 ", 100, Commas::groupingOrDecimal, Fraction::exact, 250},
        {".5", 100, Commas::groupingOrDecimal, Fraction::exact, 50},
        {"7.", 100, Commas::groupingOrDecimal, Fraction::exact, 700},
        {"12.34", 100, Commas::groupingOrDecimal, Fraction::exact, 1234},
        {"0.29", 100, Commas::groupingOrDecimal, Fraction::exact, 29},
        {"3", 0, Commas::groupingOrDecimal, Fraction::exact, 3},
        // As the buy-in popup reads: commas dropped, parts of a unit cut.
        {"1,000", 100, Commas::grouping, Fraction::truncate, 100000},
        {"12.34", 100, Commas::grouping, Fraction::truncate, 1234},
        {"12.349", 100, Commas::grouping, Fraction::truncate, 1234},
        {"1.2.3", 100, Commas::grouping, Fraction::truncate, none},
        // Never a number: empty, signs, letters, exponents.
        {"", 100, Commas::grouping, Fraction::truncate, none},
        {".", 100, Commas::grouping, Fraction::truncate, none},
        {"-5", 100, Commas::grouping, Fraction::truncate, none},
        {"+5", 100, Commas::grouping, Fraction::truncate, none},
        {"1e3", 100, Commas::grouping, Fraction::truncate, none},
        {"12a", 100, Commas::grouping, Fraction::truncate, none},
        // The 64-bit edge.
        {"9223372036854775807", 1, Commas::grouping, Fraction::exact, std::numeric_limits<qint64>::max()},
        {"9223372036854775808", 1, Commas::grouping, Fraction::exact, none},
        {"92233720368547758.07", 100, Commas::grouping, Fraction::exact, std::numeric_limits<qint64>::max()},
        {"92233720368547758.08", 100, Commas::grouping, Fraction::exact, none},
        {"99999999999999999999999", 1, Commas::grouping, Fraction::exact, none},
        {"1.0000000000000000000000000001", 1, Commas::grouping, Fraction::exact, none},
        {"1.0000000000000000000000000001", 1, Commas::grouping, Fraction::truncate, 1},
        {"1.500000000000000000000000", 100, Commas::grouping, Fraction::exact, 150},
    };
    for (const Case& c : cases) {
        // Names the failing text. "12.34" occurs under two reading modes, so look at the expected
        // value too when finding the row.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TypedAmount::units(QString::fromLatin1(c.text), c.multiplier, c.commas, c.fraction), c.units);
    }
}

} // namespace
} // namespace tessaly::testing
