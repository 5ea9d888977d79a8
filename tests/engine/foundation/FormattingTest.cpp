/*
 * Checks how numbers and dates become text and are read back: countdowns, amounts with thousands
 * separators, server time stamps and local dates. Results can depend on shared state, namely the
 * current currency's decimals, Qt's default locale and the fixture's clock, so the tests set or
 * read these before comparing exact texts.
 */
#include "engine/account/CurrencyManager.h"
#include "engine/foundation/DateFormats.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/NumberFormat.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tessaly;

namespace {

class FormattingTest : public tessaly::testing::EngineFixture {
protected:
    // Makes a currency with this many decimals the current one, which is where withComma takes its
    // precision from when called without a decimals argument.
    void decimals(qint64 count)
    {
        Currency currency;
        currency.decimalsVisible = count;
        CurrencyManager::shared().setCurrentExchangingCurrency(currency);
    }
};

TEST_F(FormattingTest, TickerTable)
{
    const QString day = clean("LABEL.DAY");
    const QString days = clean("LABEL.DAYS");
    // Fractions of a second are cut off, not rounded: 59.9 gives 00:00:59. The day part appears
    // from 86400 on, so 90061 = 86400 + 3600 + 60 + 1 reads one day, 01:01:01. Negative,
    // non-finite and hugely oversized inputs fall back to zero.
    const struct {
        double seconds;
        QString text;
    } rows[] = {
        {-1, "00:00:00"},
        {0, "00:00:00"},
        {59.9, "00:00:59"},
        {61, "00:01:01"},
        {3600, "01:00:00"},
        {86399, "23:59:59"},
        {86400, "1 " + day + ", 00:00:00"},
        {90061, "1 " + day + ", 01:01:01"},
        {172800, "2 " + days + ", 00:00:00"},
        {std::nan(""), "00:00:00"},
        {std::numeric_limits<double>::infinity(), "00:00:00"},
        {1e300, "00:00:00"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NumberFormat::showTickerFormat(row.seconds), row.text) << row.seconds;
    // If both labels were the same text, the rows could not tell singular from plural.
    EXPECT_NE(day, days);
}

TEST_F(FormattingTest, AmountTable)
{
    // Rounding starts from the shortest decimal text of the float, not its binary value, with
    // exact halves going to the even digit. A carry can add a separator (999.995 to 1,000.00), a
    // negative that rounds to zero loses its sign, and negative decimals act as 0.
    const struct {
        float amount;
        int decimals;
        const char* text;
    } rows[] = {
        {1234.5f, 2, "1,234.50"},
        {1234.5f, 0, "1,234"},   // half to even
        {1235.5f, 0, "1,236"},   // half to even
        {0.125f, 2, "0.12"},     // exactly half: even
        {0.375f, 2, "0.38"},
        {0.1f, 2, "0.10"},       // no binary tail: 0.1 is shown as typed
        {2.675f, 2, "2.68"},     // shortest text 2.675 is exactly half: even is 8
        {999.995f, 2, "1,000.00"},
        {1234567.0f, 2, "1,234,567.00"},
        {-1234.5f, 2, "-1,234.50"},
        {-0.001f, 2, "0.00"},
        {0.0f, 2, "0.00"},
        {5.0f, -3, "5"},
        {12.345f, 1, "12.3"},
        {1e-40f, 2, "0.00"},
        {3.0e38f, 0, "300,000,000,000,000,000,000,000,000,000,000,000,000"},
        {9.5f, 0, "10"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NumberFormat::withComma(row.amount, row.decimals), row.text) << row.amount << " at " << row.decimals;

    decimals(2);
    EXPECT_EQ(NumberFormat::withComma(1234.5f), "1,234.50");
    EXPECT_EQ(NumberFormat::clean(1234.5f), NumberFormat::withComma(1234.5f));
    decimals(0);
    EXPECT_EQ(NumberFormat::withComma(1234.5f), "1,234");
}

TEST_F(FormattingTest, ReadingAmountsBack)
{
    // Commas are dropped wherever they stand, not checked for groups of three.
    EXPECT_EQ(NumberFormat::parseAmount("1,2,3"), 123.0);
    EXPECT_EQ(NumberFormat::parseAmount("1,234.50"), 1234.5);
    EXPECT_EQ(NumberFormat::parseAmount("abc"), std::nullopt);
    EXPECT_EQ(NumberFormat::parseAmount(""), std::nullopt);
    EXPECT_EQ(NumberFormat::parseAmount("1.2.3"), std::nullopt);
}

TEST_F(FormattingTest, ShortAndFixedTexts)
{
    EXPECT_EQ(NumberFormat::cleanFormat(3.0f), "3");
    EXPECT_EQ(NumberFormat::cleanFormat(-2.0f), "-2");
    EXPECT_EQ(NumberFormat::cleanFormat(2.5f), "2.5");
    EXPECT_EQ(NumberFormat::cleanFormat(0.1f), "0.1");
    // A default-constructed QLocale copies the current default, which is process-wide and must be
    // put back for later tests. EXPECT checks continue after a failure, so the restore is reached;
    // an ASSERT would return before it.
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(NumberFormat::string(0.5f, 2), "0.50");
    EXPECT_EQ(NumberFormat::string(0.0f, 2), "0.00");
    EXPECT_EQ(NumberFormat::string(12.5f, 2), "12.50");
    EXPECT_EQ(NumberFormat::string(1234.0f, 2), "1234.00");
    // string() follows the default locale, hence the decimal comma; withComma is the one that
    // groups thousands.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(NumberFormat::string(0.5f, 2), "0,50");
    QLocale::setDefault(saved);
}

TEST_F(FormattingTest, ServerTimeStamps)
{
    const QDateTime moment(QDate(2021, 3, 4), QTime(5, 6, 7, 89), QTimeZone::utc());
    EXPECT_EQ(DateFormats::iso8601Milliseconds(moment), "2021-03-04T05:06:07.089Z");
    EXPECT_EQ(DateFormats::parseIso8601Milliseconds("2021-03-04T05:06:07.089Z"), moment);
    EXPECT_EQ(DateFormats::iso8601(moment), "2021-03-04T05:06:07Z");
    // The format without milliseconds drops the 89 ms, so the value read back is that much
    // earlier.
    EXPECT_EQ(DateFormats::parseIso8601("2021-03-04T05:06:07Z"), moment.addMSecs(-89));
    // Reading is strict: a fraction is refused by the parser for whole seconds, as are impossible
    // dates and empty text.
    EXPECT_EQ(DateFormats::parseIso8601("2021-03-04T05:06:07.089Z"), std::nullopt);
    EXPECT_EQ(DateFormats::parseIso8601("2021-02-30T05:06:07Z"), std::nullopt);
    EXPECT_EQ(DateFormats::parseIso8601(""), std::nullopt);
}

TEST_F(FormattingTest, LoggedStringPrintsBothZones)
{
    const QDateTime moment(QDate(2021, 3, 4), QTime(5, 6, 7), QTimeZone::utc());
    const tessaly::testing::LogRecorder log;
    // The zone is 3600 seconds ahead of UTC, so 05:06 prints as 06:06.
    const QString text = DateFormats::loggedString(moment, "HH:mm", QTimeZone(3600));
    EXPECT_EQ(text, "06:06");
    EXPECT_TRUE(log.lines.contains(QStringLiteral("Formatter timezone: ") + QString::fromUtf8(QTimeZone(3600).id())))
        << qPrintable(log.lines.join(u'|'));
    // Only the prefix is matched, since the local zone depends on the machine.
    EXPECT_EQ(log.lines.filter(QStringLiteral("Local timezone: ")).size(), 1);
}

TEST_F(FormattingTest, LoadTimeIntervalCountsFromTheEngineClock)
{
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    const QDateTime inAnHour = clock().now().addSecs(3600).toLocalTime();
    // The first argument is an offset in seconds from the engine's clock, negative for the past;
    // the flag chooses the format with the time of day.
    EXPECT_EQ(DateFormats::loadTimeInterval(3600, true), QLocale::c().toString(inAnHour, "MMM dd @ HH:mm"));
    EXPECT_EQ(DateFormats::loadTimeInterval(-86400, false),
              QLocale::c().toString(clock().now().addDays(-1).toLocalTime(), "MMM, dd"));
    QLocale::setDefault(saved);
}

} // namespace
