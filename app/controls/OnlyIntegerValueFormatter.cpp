/*
 * Checks the whole text of an amount field: its characters first, then the 64-bit range, then the
 * inclusive bounds while useMaximum is on.
 */
#include "app/controls/OnlyIntegerValueFormatter.h"

namespace varnel {

OnlyIntegerValueFormatter::OnlyIntegerValueFormatter(QObject* parent)
    : QValidator(parent)
{
}

bool OnlyIntegerValueFormatter::isPartialStringValid(const QString& text) const
{
    if (text.isEmpty())
        return true;
    const QStringView digits = (text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-'))
        ? QStringView(text).mid(1)
        : QStringView(text);
    if (digits.isEmpty())
        return false;
    // An explicit range, since QChar::isDigit would also accept digits of other scripts.
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // 9223372036854775808, one past the largest qint64, leaves fits false and is refused.
    bool fits = false;
    const qint64 value = text.toLongLong(&fits, 10);
    if (!fits)
        return false;
    if (!useMaximum_)
        return true;
    return (!minimum_ || value >= *minimum_) && (!maximum_ || value <= *maximum_);
}

QValidator::State OnlyIntegerValueFormatter::validate(QString& input, int&) const
{
    return isPartialStringValid(input) ? Acceptable : Invalid;
}

} // namespace varnel
