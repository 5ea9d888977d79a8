#pragma once

#include "engine/foundation/Scheduler.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace varnel {

// A request the player made that the server answers, from the moment it is
// sent until its answer. While it waits the owner shows it pending (a button
// off, a line that the server is asked). With no answer within timeoutMs the
// wait ends and the player reads that the server did not answer, in a notice
// over host's window, instead of nothing; onNoAnswer then lets the owner make its
// control live again. A request sent again waits afresh.
class PendingRequest {
public:
    static constexpr int timeoutMs = 5000;

    explicit PendingRequest(QWidget* host = nullptr, std::function<void()> onNoAnswer = {}, int waitMs = timeoutMs);

    void setHost(QWidget* host) { host_ = host; }
    // Tells the player instead of the notice over host's window (a window
    // that paints its notices itself).
    void setNotice(std::function<void(const QString& title, const QString& message)> notice)
    {
        notice_ = std::move(notice);
    }
    // What the notice says instead of the general no-answer line, read in
    // the language of the moment it is shown.
    void setMessage(std::function<QString()> message) { message_ = std::move(message); }
    int waitMs() const { return waitMs_; }
    void sent();
    // The server's answer; returns whether a request was waiting for it.
    bool answered();
    // Stops waiting without a word (the request no longer concerns the screen).
    void forget();
    bool isPending() const { return pending_; }

private:
    QPointer<QWidget> host_;
    std::function<void()> onNoAnswer_;
    std::function<void(const QString&, const QString&)> notice_;
    std::function<QString()> message_;
    int waitMs_;
    std::unique_ptr<tessaly::Timer> timer_;
    bool pending_ = false;
};

} // namespace varnel
