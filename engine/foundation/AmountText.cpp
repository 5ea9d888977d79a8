/*
 * Turns amounts into display text. Integer units are split by exact 128-bit division, while
 * doubles are first written as their shortest decimal digits; both paths take their decimal count
 * from visibleDecimals and meet in compose. They hand compose a magnitude and pass the sign
 * separately, so a minus is never counted as a digit when commas are placed. cleanFormat and
 * stringToShowWholeNumber stand apart and do not group digits.
 */
#include "engine/foundation/AmountText.h"

#include "engine/foundation/Currency.h"

#include <QLocale>

#include <charconv>
#include <cmath>

namespace tessaly {

namespace {

using Wide = unsigned __int128;

// QString::number takes no 128-bit integer, so the digits are peeled off from the last one and put
// in front of the text.
QString wideDigits(Wide value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString digits;
    while (value > 0) {
        digits.prepend(QChar(u'0' + int(value % 10)));
        value /= 10;
    }
    return digits;
}

QString shortest(double value)
{
    // Fixed notation keeps an exponent out of the text, which withComma relies on when it splits
    // at the point.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

int AmountText::visibleDecimals(qint64 decimals, bool isTournament)
{
    if (isTournament || decimals < 1)
        return 0;
    return int(std::min<qint64>(decimals, maxDecimals));
}

QString AmountText::compose(bool negative, const QString& whole, const QString& fraction, int decimals)
{
    QString text;
    const qsizetype length = whole.size();
    for (qsizetype i = 0; i < length; ++i) {
        // A comma falls where the digits left are a multiple of three: 1234567 gets one before
        // index 1 and index 4, and i > 0 keeps 123 from starting with one.
        if (i > 0 && (length - i) % 3 == 0)
            text += u',';
        text += whole[i];
    }
    if (decimals > 0)
        text += u'.' + fraction.left(decimals).leftJustified(decimals, u'0');
    return negative ? u'-' + text : text;
}

QString AmountText::units(qint64 units, qint64 multiplier, qint64 decimals, bool isTournament, bool showZero)
{
    if (units == 0)
        return showZero ? QStringLiteral("0") : QString();
    const int shown = visibleDecimals(decimals, isTournament);
    const Wide divisor = Wide(multiplier < 1 ? 1 : multiplier);
    // The magnitude of the most negative qint64 does not fit a qint64.
    const Wide magnitude = units < 0 ? Wide(-(units + 1)) + 1 : Wide(units);
    Wide remainder = magnitude % divisor;
    QString fraction;
    // Long division, one digit per turn: -123456 units with multiplier 100 and 2 decimals leave
    // remainder 56, which gives 5, then 6, and the text -1,234.56. The remainder stays below the
    // divisor, so ten times it fits in 128 bits.
    for (int i = 0; i < shown; ++i) {
        remainder *= 10;
        fraction += QChar(u'0' + int(remainder / divisor));
        remainder %= divisor;
    }
    return compose(units < 0, wideDigits(magnitude / divisor), fraction, shown);
}

QString AmountText::units(qint64 units, const Currency& currency, bool isTournament, bool showZero)
{
    return AmountText::units(units, currency.multiplier, currency.decimalsVisible, isTournament, showZero);
}

QString AmountText::processed(qint64 units, bool showSymbol, const Currency& currency, bool isTournament)
{
    QString text = AmountText::units(units, currency, isTournament, false);
    if (showSymbol)
        text += symbolSuffix(currency);
    return text;
}

QString AmountText::withComma(double value, bool showZero, bool isTournament, qint64 decimals)
{
    if (value == 0 || !std::isfinite(value))
        return showZero ? QStringLiteral("0") : QString();
    const int shown = visibleDecimals(decimals, isTournament);
    const QString digits = shortest(std::fabs(value));
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    return compose(value < 0, whole, fraction, shown);
}

QString AmountText::withComma(double value, bool showZero, bool isTournament, const Currency& currency)
{
    return withComma(value, showZero, isTournament, currency.decimalsVisible);
}

QString AmountText::symbolSuffix(const Currency& currency)
{
    return currency.symbol.isEmpty() ? QString() : u' ' + currency.symbol;
}

QString AmountText::cleanFormat(double value)
{
    // Single precision decides the digits: 16777217 becomes 16777216 here.
    const float single = float(value);
    if (std::isfinite(single) && std::fmod(single, 1.0f) == 0.0f)
        return QString::asprintf("%.0f", double(single));
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, single);
    return QString::fromLatin1(buffer, written.ptr - buffer);
}

QString AmountText::stringToShowWholeNumber(double value)
{
    // The bound stays below the qint64 maximum of about 9.22e18, because converting a double
    // beyond it is undefined; larger whole values take the shortest text.
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 9.2e18)
        return QString::number(qint64(value));
    return shortest(value);
}

} // namespace tessaly
