#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace tessaly {

// The date formats of the server's time stamps and of the lobby.
class DateFormats {
public:
    // "2021-03-04T05:06:07Z" (chat messages, hand histories), UTC.
    static std::optional<QDateTime> parseIso8601(const QString& text);
    static QString iso8601(const QDateTime& date);
    // "2021-03-04T05:06:07.089Z" (transactions, the user profile), UTC.
    static std::optional<QDateTime> parseIso8601Milliseconds(const QString& text);
    static QString iso8601Milliseconds(const QDateTime& date);

    // A server time shown to the player: the date in zone written with
    // pattern (Qt date-format syntax), month and day names in the language
    // of the texts shown. Prints the zone used and the device's zone first,
    // so a wrong clock in a report can be traced.
    static QString loggedString(const QDateTime& date, const QString& pattern, const QTimeZone& zone);
    // A listed moment (cashier history, hand histories, older chat lines) in
    // the device's zone, as the language writes a date: "12/15/2026, 06:46",
    // "15.12.2026, 06:46". One pattern, so lists shown side by side agree.
    static QString dateAndTime(const QDateTime& date);
    // Its pattern: the language table's, else the language's short date.
    static QString dateAndTimePattern();
    // The locale of the language of the texts shown.
    static QLocale shownLocale();

    // The moment secondsFromNow after the engine clock's present, in the
    // device's zone: "Mar 04 @ 17:05" when detailed, "Mar, 04" otherwise.
    static QString loadTimeInterval(double secondsFromNow, bool detailed);
};

} // namespace tessaly
