#include "engine/account/CurrencyManager.h"
#include "engine/foundation/AmountText.h"
#include "AccountFixture.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::testing::makeCurrency;

namespace {

struct UnitsCase {
    qint64 units;
    qint64 multiplier;
    qint64 decimals;
    bool tournament;
    bool showZero;
    const char* text;
};

TEST(AmountTextTest, UnitsTable)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    const UnitsCase cases[] = {
        // Two decimals, cents.
        {123450, 100, 2, false, false, "1,234.50"},
        {123456, 100, 2, false, false, "1,234.56"},
        {-123456, 100, 2, false, false, "-1,234.56"},
        {99, 100, 2, false, false, "0.99"},
        {100000000, 100, 2, false, false, "1,000,000.00"},
        {-12, 100, 2, false, false, "-0.12"},
        // Zero: "0" or nothing, whatever the currency.
        {0, 100, 2, false, true, "0"},
        {0, 100, 2, false, false, ""},
        {0, 1, 0, true, true, "0"},
        {0, 1, 0, true, false, ""},
        // No decimals: cut, never rounded.
        {123499, 100, 0, false, false, "1,234"},
        {199, 100, -1, false, false, "1"},
        {50, 100, 0, false, false, "0"},
        // Tournament flag drops the decimals.
        {1500075, 100, 2, true, false, "15,000"},
        // Tournament chips: multiplier 1, no decimals.
        {1500, 1, 0, false, false, "1,500"},
        {-1500, 1, 0, true, false, "-1,500"},
        // An exchange currency of three decimals, and of four with a multiplier
        // of 1000 (the last digit is always 0).
        {500, 1000, 3, false, false, "0.500"},
        {12345, 1000, 3, false, false, "12.345"},
        {12345, 1000, 4, false, false, "12.3450"},
        // A multiplier that is not a power of ten: decimals by long division.
        {10, 3, 4, false, false, "3.3333"},
        // Above 2^24 and 2^53 units, every digit stays exact.
        {16777217, 1, 0, false, false, "16,777,217"},
        {16777217, 100, 2, false, false, "167,772.17"},
        {9007199254740993, 100, 2, false, false, "90,071,992,547,409.93"},
        {max, 100, 2, false, false, "92,233,720,368,547,758.07"},
        {min, 100, 2, false, false, "-92,233,720,368,547,758.08"},
        {max, 1, 0, false, false, "9,223,372,036,854,775,807"},
        // No multiplier from the server: the units are shown as they are.
        {1234, 0, 2, false, false, "1,234.00"},
        // A wild decimal count is capped.
        {1, 1, 1000000, false, false, "1.000000000000000000"},
    };
    for (const UnitsCase& c : cases) {
        EXPECT_EQ(AmountText::units(c.units, c.multiplier, c.decimals, c.tournament, c.showZero), c.text)
            << c.units << " / " << c.multiplier << " d=" << c.decimals;
    }
}

struct ValueCase {
    double value;
    qint64 decimals;
    bool tournament;
    bool showZero;
    const char* text;
};

TEST(AmountTextTest, WholeUnitValueTable)
{
    const ValueCase cases[] = {
        {1234.5, 2, false, false, "1,234.50"},
        {1234.567, 2, false, false, "1,234.56"},
        {-1234.567, 2, false, false, "-1,234.56"},
        {0.999, 2, false, false, "0.99"},
        {0.004, 2, false, false, "0.00"},
        {1000000, 2, false, false, "1,000,000.00"},
        {1234.99, 0, false, false, "1,234"},
        {15000.75, 2, true, false, "15,000"},
        {0, 2, false, true, "0"},
        {0, 2, false, false, ""},
        {-0.0, 2, false, true, "0"},
        {-0.0, 2, true, false, ""},
        {0.5, 3, false, false, "0.500"},
        {0.5, -1, false, false, "0"},
        {1.9, 0, false, false, "1"},
        {-0.129, 2, false, false, "-0.12"},
        // The cut applies to the shortest decimal text: no binary drift.
        {1234.56, 2, false, false, "1,234.56"},
        {0.29, 2, false, false, "0.29"},
        {1e20, 0, false, false, "100,000,000,000,000,000,000"},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(AmountText::withComma(c.value, c.showZero, c.tournament, c.decimals), c.text) << c.value;
}

TEST(AmountTextTest, SeparatorsIgnoreTheUserLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(AmountText::withComma(1234.5, false, false, 2), "1,234.50");
    EXPECT_EQ(AmountText::units(123450, 100, 2, false, false), "1,234.50");
    QLocale::setDefault(previous);
}

TEST(AmountTextTest, ProcessedDividesAndAddsTheSymbol)
{
    const Currency dollars = makeCurrency(1, 100, 2, "$");
    EXPECT_EQ(AmountText::processed(123450, true, dollars, false), "1,234.50 $");
    EXPECT_EQ(AmountText::processed(123450, false, dollars, false), "1,234.50");
    EXPECT_EQ(AmountText::processed(1500, false, Currency::tournamentCurrency(), true), "1,500");
    EXPECT_EQ(CurrencyManager::showValueForFloat(1234.5, true, false, false, dollars), "1,234.50 $");
    EXPECT_EQ(CurrencyManager::showValueForFloat(0, true, false, false, dollars), " $");
}

// The sign follows the amount after one blank; an amount in a currency
// without a sign (tournament chips, a points currency) ends with its last
// digit, never with a blank.
TEST(AmountTextTest, AnAmountEndsWithItsCurrencysSignOrItsLastDigit)
{
    const Currency dollars = makeCurrency(1, 100, 2, "$");
    const Currency chips = Currency::tournamentCurrency();
    const Currency points = makeCurrency(9, 100, 2, "");
    struct Case {
        const char* what;
        QString text;
        const char* expected;
    };
    const Case cases[] = {
        {"units in dollars", AmountText::processed(123450, true, dollars, false), "1,234.50 $"},
        {"units in chips", AmountText::processed(98000, true, chips, true), "98,000"},
        {"units in points", AmountText::processed(98000, true, points, false), "980.00"},
        {"a stack in dollars", CurrencyManager::showValueForFloat(9.8, true, false, true, dollars), "9.80 $"},
        {"a stack in chips", CurrencyManager::showValueForFloat(980, true, true, true, chips), "980"},
        {"a stack in points", CurrencyManager::showValueForFloat(1500, true, false, true, points), "1,500.00"},
        {"the dollar sign", AmountText::symbolSuffix(dollars), " $"},
        {"no sign for chips", AmountText::symbolSuffix(chips), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected)) << c.what;
}

TEST(AmountTextTest, ShortNumberTexts)
{
    EXPECT_EQ(AmountText::stringToShowWholeNumber(1500.0), "1500");
    EXPECT_EQ(AmountText::stringToShowWholeNumber(1500.5), "1500.5");
    EXPECT_EQ(AmountText::stringToShowWholeNumber(-20.0), "-20");
    EXPECT_EQ(AmountText::cleanFormat(3.0), "3");
    EXPECT_EQ(AmountText::cleanFormat(2.5), "2.5");
    EXPECT_EQ(AmountText::cleanFormat(0.1), "0.1");
    EXPECT_EQ(AmountText::cleanFormat(-2.0), "-2");
}

} // namespace
