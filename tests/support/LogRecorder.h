#pragma once

#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"

#include <QObject>
#include <QStringList>

namespace tessaly::testing {

// Keeps the engine's log lines while it lives, each without its time stamp
// and class ("[hh:mm:ss] - [Class]: message" becomes "message"). The logger
// makes lines only while somebody keeps them.
class LogRecorder {
public:
    LogRecorder()
    {
        NotificationCenter::shared().addObserver(
            Logger::notificationName,
            [this](const Notification& n) {
                const QString line = n.userInfo.value(Logger::lineKey).toString();
                lines.append(line.mid(line.indexOf(QStringLiteral("]: ")) + 3));
            },
            &guard_);
    }

    QStringList lines;

private:
    // Declared last: destroyed first, it removes the observer before the lines go.
    QObject guard_;
};

} // namespace tessaly::testing
