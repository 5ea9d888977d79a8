#pragma once

#include <QObject>

#include <functional>

namespace varnel {

// Tells when the computer woke from sleep, from logind's PrepareForSleep
// signal on the system bus. Without a system bus or logind it never tells.
class SleepWatcher : public QObject {
    Q_OBJECT
public:
    explicit SleepWatcher(std::function<void()> onWake, QObject* parent = nullptr);

    // Whether the system bus took the subscription.
    bool isWatching() const { return watching_; }

public slots:
    // logind's signal: true before sleeping, false after waking.
    void prepareForSleep(bool goingToSleep);

private:
    std::function<void()> onWake_;
    bool watching_ = false;
};

} // namespace varnel
