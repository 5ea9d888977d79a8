/*
 * Subscribes to logind's sleep signal and passes the waking half of it on to a callback.
 */
#include "app/shell/SleepWatcher.h"

#include <QDBusConnection>

namespace varnel {

SleepWatcher::SleepWatcher(std::function<void()> onWake, QObject* parent)
    : QObject(parent), onWake_(std::move(onWake))
{
    // The subscription names its slot as text, so prepareForSleep must stay a slot taking one
    // bool.
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected())
        watching_ = bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                this, SLOT(prepareForSleep(bool)));
}

void SleepWatcher::prepareForSleep(bool goingToSleep)
{
    // The signal comes twice per sleep; only false means awake.
    if (!goingToSleep && onWake_)
        onWake_();
}

} // namespace varnel
