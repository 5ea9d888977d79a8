#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tessaly {

// The time stamps of the account records: "2021-03-04T05:06:07.089Z", UTC,
// with exactly three millisecond digits. Anything else is no date.
class ServerTimestamp {
public:
    static std::optional<QDateTime> parseMilliseconds(const QString& text);
};

} // namespace tessaly
