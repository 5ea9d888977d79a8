#pragma once

#include <QString>
#include <QtGlobal>

namespace tessaly {

struct Currency;

// The one set of rules that turns an amount into text: "," between groups of
// three digits, "." before the decimals, exactly the currency's visible
// decimals (none for tournament chips), and decimals cut toward zero, never
// rounded. Amounts held as integer units stay exact at any size.
class AmountText {
public:
    // An amount counted in 1/multiplier units (what the server sends). A
    // multiplier below 1 (a currency that came without one) counts as 1, so
    // the units are shown as they are instead of dividing by zero.
    static QString units(qint64 units, qint64 multiplier, qint64 decimals, bool isTournament, bool showZero);
    static QString units(qint64 units, const Currency& currency, bool isTournament, bool showZero);

    // Server units divided by the currency's multiplier, with " " and the
    // symbol when asked for.
    static QString processed(qint64 units, bool showSymbol, const Currency& currency, bool isTournament);

    // A value already in whole currency units; the cut applies to the shortest
    // decimal text that reads back as the value (1234.56 stays 1234.56).
    static QString withComma(double value, bool showZero, bool isTournament, const Currency& currency);
    static QString withComma(double value, bool showZero, bool isTournament, qint64 decimals);

    // The currency's sign after a blank: " $"; nothing for a currency
    // without a sign (tournament chips: "Call 10" and "980", never a blank
    // after the amount).
    static QString symbolSuffix(const Currency& currency);

    // A value converted to single precision, "3" when whole, else its shortest
    // decimal text ("2.5").
    static QString cleanFormat(double value);
    // "1500" for a whole value (no grouping), else the shortest decimal text.
    static QString stringToShowWholeNumber(double value);

    // How many decimals an amount shows: none for tournaments or a count
    // below 1; a server count is capped so a wild one cannot build a huge text.
    static int visibleDecimals(qint64 decimals, bool isTournament);
    static constexpr int maxDecimals = 18;

    // Whole digits grouped by three with ",", then "." and the fraction
    // digits cut or padded with zeros to decimals (none when decimals is 0).
    static QString compose(bool negative, const QString& whole, const QString& fraction, int decimals);
};

} // namespace tessaly
