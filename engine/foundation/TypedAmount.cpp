#include "engine/foundation/TypedAmount.h"

#include <QRegularExpression>

#include <limits>

namespace tessaly {

namespace {

// Past this many decimals no multiplier that fits 64 bits makes a whole
// unit; truncated, they are worth less than one.
constexpr int maxFractionDigits = 18;

bool allDigits(QStringView text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The number's whole and fraction digits with the commas resolved, or
// nothing when the text is not a number in that notation.
std::optional<std::pair<QString, QString>> split(QString text, TypedAmount::Commas commas)
{
    text = text.trimmed();
    if (commas == TypedAmount::Commas::groupingOrDecimal && text.contains(u',')) {
        static const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]*)?$"));
        if (grouped.match(text).hasMatch())
            text.remove(u',');
        else if (text.count(u',') == 1 && !text.contains(u'.'))
            text.replace(u',', u'.');
        else
            return std::nullopt;
    } else {
        text.remove(u',');
    }
    const qsizetype dot = text.indexOf(u'.');
    QString whole = dot < 0 ? text : text.left(dot);
    QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    if ((whole.isEmpty() && fraction.isEmpty()) || !allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    return std::make_pair(whole, fraction);
}

} // namespace

std::optional<qint64> TypedAmount::units(const QString& text, qint64 multiplier, Commas commas, Fraction fraction)
{
    const auto parts = split(text, commas);
    if (!parts)
        return std::nullopt;
    QString whole = parts->first;
    QString decimals = parts->second;
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    if (decimals.size() > maxFractionDigits) {
        if (fraction == Fraction::exact)
            return std::nullopt;
        decimals.truncate(maxFractionDigits);
    }
    // 19 digits may already pass the 64-bit range; more always do.
    if (whole.size() > 19)
        return std::nullopt;
    using Wide = __int128;
    const Wide limit = std::numeric_limits<qint64>::max();
    const Wide m = std::max<qint64>(1, multiplier);
    const Wide wholeUnits = Wide(whole.isEmpty() ? 0 : whole.toULongLong()) * m;
    if (wholeUnits > limit)
        return std::nullopt;

    // fraction × m ÷ 10^digits: at most 10^18 × 2^63, well inside 128 bits.
    Wide scale = 1;
    Wide digits = 0;
    for (QChar digit : std::as_const(decimals)) {
        digits = digits * 10 + digit.digitValue();
        scale *= 10;
    }
    const Wide scaled = digits * m;
    if (fraction == Fraction::exact && scaled % scale != 0)
        return std::nullopt;
    const Wide fractionUnits = scaled / scale;
    const Wide total = wholeUnits + fractionUnits;
    if (total > limit)
        return std::nullopt;
    return qint64(total);
}

} // namespace tessaly
