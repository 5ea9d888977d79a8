#pragma once

#include <QString>

#include <optional>

namespace tessaly {

// The texts of clocks and amounts that screens and models share. Amounts use
// the visible decimals of the currency amounts are shown in
// (CurrencyManager's current exchange currency).
class NumberFormat {
public:
    // A countdown: "00:00:59", "23:59:59", and from one day on
    // "1 day, 01:01:01" with the localised day word. Negative, not finite or
    // out-of-range values give "00:00:00".
    static QString showTickerFormat(double seconds);

    // A typed or shown amount back to a number: every "," dropped, "." as the
    // decimal point; nothing for an empty text or one that is no number.
    static std::optional<double> parseAmount(const QString& text);

    // An amount with "," grouping and exactly the currency's visible
    // decimals, rounded half to even on the value's own decimal digits (the
    // shortest text that reads back as the same single-precision value), so
    // no binary rounding error shows: 1234.5 at 2 decimals is 1,234.50, at 0
    // decimals 1,234.
    static QString withComma(float amount);
    static QString withComma(float amount, int decimals);
    static QString clean(float amount) { return withComma(amount); }

    // "3" for a whole value, otherwise its shortest text ("2.5").
    static QString cleanFormat(float value);

    // The value with exactly fractionDigits decimals and no grouping, in the
    // user's locale: 0.5 with 2 digits is "0.50" (with the locale's decimal
    // point).
    static QString string(float value, int fractionDigits);
};

} // namespace tessaly
