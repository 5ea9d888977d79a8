/*
 * Turns seconds and amounts into display text and typed amounts back into numbers. Grouped amounts
 * are rounded on decimal digits held as text: the shortest decimal is split at its point, cut to
 * the visible decimals, rounded with a carry where needed, and handed to AmountText for the final
 * layout. Countdown texts and the locale-aware form take their own, shorter routes.
 */
#include "engine/foundation/NumberFormat.h"

#include "engine/foundation/AmountText.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/FoundationCallbacks.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/WholeNumber.h"

#include <QLocale>

#include <algorithm>
#include <utility>
#include <charconv>
#include <cmath>

namespace tessaly {

namespace {

QString clock(qint64 hours, qint64 minutes, qint64 seconds)
{
    return QString::asprintf("%02lld:%02lld:%02lld", static_cast<long long>(hours), static_cast<long long>(minutes),
                             static_cast<long long>(seconds));
}

// Adds one to a text of decimal digits.
QString incremented(QString digits)
{
    // Carries from the right: "129" becomes "130", and "99" leaves the loop as "00" and gets a
    // leading 1.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

// The whole and fraction digits of the shortest decimal that reads back as
// value (finite, not negative): 0.1f gives "0" and "1", 3e38f "3" and 38
// zeros, never the binary value's long tail.
std::pair<QString, QString> shortestDecimal(float value)
{
    char buffer[64];
    // to_chars writes no terminator, so the length comes from the returned pointer.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const QString text = QString::fromLatin1(buffer, written.ptr - buffer);
    const qsizetype e = text.indexOf(u'e');
    QString digits = text.left(e);
    digits.remove(u'.');
    // The point sits after the first digit, moved by the exponent.
    const qsizetype point = 1 + text.mid(e + 1).toInt();
    // 0.05f is written as 5e-02, so point is -1 and the fraction becomes "05".
    if (point <= 0)
        return {QStringLiteral("0"), QString(-point, u'0') + digits};
    if (point >= digits.size())
        return {digits + QString(point - digits.size(), u'0'), QString()};
    // 1234.5f is written as 1.2345e+03, so point is 4 and the digits split into "1234" and "5".
    return {digits.left(point), digits.mid(point)};
}

bool hasNonZeroDigit(QStringView digits)
{
    return std::any_of(digits.begin(), digits.end(), [](QChar c) { return c != u'0'; });
}

} // namespace

QString NumberFormat::showTickerFormat(double seconds)
{
    if (seconds < 0)
        return clock(0, 0, 0);
    // NaN passes the test above, since comparing it with 0 is false, and is turned away here.
    const std::optional<qint64> whole = toInt(seconds);
    if (!whole)
        return clock(0, 0, 0);
    const qint64 s = *whole;
    const qint64 h = s / 3600;
    const qint64 m = s / 60 - 60 * h;
    const qint64 r = s % 60;
    if (s < 86400)
        return clock(h, m, r);
    const qint64 d = s / 86400;
    // The qualifier is needed: inside this class a plain clean would find NumberFormat::clean,
    // which takes an amount.
    const QString dayWord = tessaly::clean(d == 1 ? QStringLiteral("LABEL.DAY") : QStringLiteral("LABEL.DAYS"));
    // 90061 seconds give h 25, m 1, r 1 and d 1, hence one day and 01:01:01.
    return QString::number(d) + u' ' + dayWord + QStringLiteral(", ") + clock(h - 24 * d, m, r);
}

std::optional<double> NumberFormat::parseAmount(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    QString plain = text;
    plain.remove(u',');
    bool ok = false;
    // The C locale keeps "." as the decimal point whatever the user's language is; since commas
    // are already gone, "1,5" reads as 15.
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString NumberFormat::withComma(float amount)
{
    const auto& decimals = Engine::current().service<FoundationCallbacks>().exchangeDecimals;
    // Without a callback installed, amounts are formatted with 0 decimals.
    return withComma(amount, decimals ? decimals() : 0);
}

QString NumberFormat::withComma(float amount, int decimals)
{
    const int shown = AmountText::visibleDecimals(decimals, false);
    // Infinity and NaN have no digits to split, so they leave before shortestDecimal.
    if (!std::isfinite(amount))
        return QString::number(double(amount));
    auto [whole, fraction] = shortestDecimal(std::fabs(amount));
    if (fraction.size() > shown) {
        // Half to even, decided on the decimal digits themselves.
        const QChar first = fraction[shown];
        const bool beyondHalf = first > u'5' || (first == u'5' && hasNonZeroDigit(QStringView(fraction).mid(shown + 1)));
        // Whole and fraction digits are joined so that a carry can cross the point: 9.996 at 2
        // decimals keeps "999", becomes "1000" and splits into "10" and "00".
        const QString kept = whole + fraction.left(shown);
        const bool lastOdd = (kept.back().unicode() - u'0') % 2 == 1;
        // An exact half goes up only after an odd digit: at 2 decimals 2.675 becomes 2.68, while
        // 0.125 stays 0.12.
        const bool up = beyondHalf || (first == u'5' && lastOdd);
        const QString rounded = up ? incremented(kept) : kept;
        whole = rounded.left(rounded.size() - shown);
        fraction = rounded.right(shown);
    }
    // Tested after rounding, so -0.001 at 2 decimals loses its minus sign.
    const bool zero = !hasNonZeroDigit(whole) && !hasNonZeroDigit(QStringView(fraction).left(shown));
    return AmountText::compose(amount < 0 && !zero, whole, fraction, shown);
}

QString NumberFormat::cleanFormat(float value)
{
    return AmountText::cleanFormat(double(value));
}

QString NumberFormat::string(float value, int fractionDigits)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(double(value), 'f', std::max(0, fractionDigits));
}

} // namespace tessaly
