/*
 * Turns the server's time stamps into dates and back, and writes dates for the player. Both
 * parsers end in ServerTimestamp::parseMilliseconds, and both writers convert to UTC first because
 * the closing Z is literal text in their patterns. The texts for the player are written with
 * shownLocale(), so they follow the language in use.
 */
#include "engine/foundation/DateFormats.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/ServerTimestamp.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace tessaly {

std::optional<QDateTime> DateFormats::parseIso8601(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z$)"));
    // Only the shape is checked: 2021-03-04T05:06:07Z passes and goes on as
    // 2021-03-04T05:06:07.000Z, while a text with milliseconds or an offset gives nothing.
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    // The text is exactly the ISO form the milliseconds reader knows, less
    // the milliseconds.
    return ServerTimestamp::parseMilliseconds(text.left(text.size() - 1) + QStringLiteral(".000Z"));
}

QString DateFormats::iso8601(const QDateTime& date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

std::optional<QDateTime> DateFormats::parseIso8601Milliseconds(const QString& text)
{
    return ServerTimestamp::parseMilliseconds(text);
}

QString DateFormats::iso8601Milliseconds(const QDateTime& date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

QString DateFormats::loggedString(const QDateTime& date, const QString& pattern, const QTimeZone& zone)
{
    const QString category = QStringLiteral("tessaly.DateFormats");
    debugPrintPretty(category, QStringLiteral("Formatter timezone: ") +
                                   QString::fromUtf8(zone.isValid() ? zone.id() : QByteArrayLiteral("none")));
    debugPrintPretty(category, QStringLiteral("Local timezone: ") + QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    // An invalid zone leaves the date in the zone it already carries.
    const QDateTime shown = zone.isValid() ? date.toTimeZone(zone) : date;
    return shownLocale().toString(shown, pattern);
}

QLocale DateFormats::shownLocale()
{
    return Engine::exists() ? QLocale(Localization::shared().languageInUse()) : QLocale();
}

QString DateFormats::dateAndTimePattern()
{
    const QString key = QStringLiteral("TEXT.DATEANDTIME");
    // A lookup that hands back the key itself counts as no entry; without an engine the key stands
    // in, so the fallback below is used.
    const QString pattern = Engine::exists() ? clean(key) : key;
    if (pattern != key)
        return pattern;
    // A table without its own: the language's short date with the year
    // whole, and the time on the 24-hour clock.
    QString date = shownLocale().dateFormat(QLocale::ShortFormat);
    // Tested first, since replacing "yy" inside "yyyy" would double it to eight letters; "M/d/yy"
    // becomes "M/d/yyyy".
    if (!date.contains(QLatin1String("yyyy")))
        date.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return date + QStringLiteral(", HH:mm");
}

QString DateFormats::dateAndTime(const QDateTime& date)
{
    return loggedString(date, dateAndTimePattern(), QTimeZone::systemTimeZone());
}

QString DateFormats::loadTimeInterval(double secondsFromNow, bool detailed)
{
    // Infinity and NaN count as now. The clamp keeps the product within 1e15, so the cast to
    // qint64 cannot overflow; 1.5 seconds give 1500.
    const qint64 ms = std::isfinite(secondsFromNow) ? qint64(std::clamp(secondsFromNow, -1e12, 1e12) * 1000) : 0;
    const QDateTime moment = Engine::current().scheduler().now().addMSecs(ms).toLocalTime();
    return shownLocale().toString(moment, detailed ? QStringLiteral("MMM dd @ HH:mm") : QStringLiteral("MMM, dd"));
}

} // namespace tessaly
