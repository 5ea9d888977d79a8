#pragma once

#include <QString>

#include <optional>

namespace tessaly {

// What the client tells the server about itself as the first request of
// every connection.
class CheckInMessage {
public:
    explicit CheckInMessage(QString name);

    QString name;
    QString systemVersion;
    // The server knows clients by these two; they never change.
    QString platformName = QStringLiteral("macOS");
    QString platformInt = QStringLiteral("7");
    // The application's version; empty when it has none.
    QString buildNumber;

    // This installation's own id, made on first use and kept in the saved
    // settings (a machine id is shared by every copy of a machine image).
    std::optional<QString> deviceID() const;
};

} // namespace tessaly
