/*
 * Turns the server's account time stamps into UTC date-times, giving nothing for text that does
 * not fit.
 */
#include "engine/foundation/ServerTimestamp.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace tessaly {

std::optional<QDateTime> ServerTimestamp::parseMilliseconds(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})\.(\d{3})Z$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    auto part = [&](int index) { return match.capturedView(index).toInt(); };
    const QDate date(part(1), part(2), part(3));
    const QTime time(part(4), part(5), part(6), part(7));
    // The pattern checks digits, not the calendar: "2021-02-30T05:06:07.089Z" matches it, but 30
    // February makes an invalid QDate.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, QTimeZone::utc());
}

} // namespace tessaly
