#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QObject>

#include <algorithm>
#include <functional>

namespace tessaly::bench {

// Stands for the player's input: counts the events it handles and keeps the
// longest wait between two of them while measuring.
class InputSink final : public QObject {
public:
    static inline const QEvent::Type kind = QEvent::Type(QEvent::registerEventType());

    void startMeasuring()
    {
        clock_.start();
        last_ = 0;
        longestMs_ = 0;
        measuring_ = true;
    }
    double stopMeasuring()
    {
        measuring_ = false;
        return longestMs_;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != kind)
            return QObject::event(event);
        if (measuring_) {
            const qint64 now = clock_.nsecsElapsed();
            longestMs_ = std::max(longestMs_, double(now - last_) / 1e6);
            last_ = now;
        }
        return true;
    }

private:
    QElapsedTimer clock_;
    qint64 last_ = 0;
    double longestMs_ = 0;
    bool measuring_ = false;
};

// Runs the event loop until the condition holds; false after timeoutMs.
inline bool spinUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace tessaly::bench
