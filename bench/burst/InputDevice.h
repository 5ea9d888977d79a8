/*
 * Feeds a sink from a separate thread, so events queue up while the sink's own thread is busy.
 */
#pragma once

#include "bench/burst/InputSink.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace tessaly::bench {

// The device: posts an input event every millisecond until stopped.
class InputDevice final : public QThread {
public:
    explicit InputDevice(QObject* sink) : sink_(sink) {}
    // Call before destruction: Qt aborts when a running QThread is destroyed.
    void stop()
    {
        running_ = false;
        wait();
    }

protected:
    void run() override
    {
        while (running_) {
            // Qt's event queue takes ownership and deletes the event.
            QCoreApplication::postEvent(sink_, new QEvent(InputSink::kind));
            QThread::msleep(1);
        }
    }

private:
    QObject* sink_;
    std::atomic<bool> running_{true};
};

} // namespace tessaly::bench
