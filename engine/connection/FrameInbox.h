#pragma once

#include "engine/connection/FrameBacklog.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace tessaly {

class Scheduler;

// The text frames of a connection on their way to the reply router, in
// arrival order. While the current turn of the event loop has spent less
// than sliceMs on them (by the engine's clock), a frame is handed on as soon
// as it arrives; past that, frames wait and go on in the following turns, so
// that a burst of replies leaves room for input and painting between them.
// Each frame goes with whether more already wait behind it, and when the
// frames stop short of those (the turn's time is spent, or the connection
// was replaced meanwhile) the router is told, so that what it held back to
// coalesce goes now.
class FrameInbox {
public:
    static constexpr int sliceMs = 8;

    struct Handlers {
        // The frame's text as UTF-8, followed by FrameParser::padding
        // readable bytes.
        std::function<void(QByteArrayView text, bool moreWaiting)> frame;
        std::function<void()> paused;
    };

    FrameInbox(Scheduler& clock, Handlers handlers);

    void push(QStringView text);
    // Hands every waiting frame on now, however long it takes (the
    // connection is lost: what it carried before goes first).
    void flush();
    // Forgets the waiting frames; answers how many there were.
    int clear();
    int waiting() const { return int(frames_.size()); }
    const FrameBacklog& backlog() const { return frames_; }

private:
    void run(bool wholly);

    Scheduler& clock_;
    Handlers handlers_;
    FrameBacklog frames_;
    // The frame being handed on, out of the backlog (its handler may drop
    // the rest, a closed connection, or add to it), with FrameParser's
    // padding behind it.
    QByteArray current_;
    // The end of a turn is posted on it, and dies with it.
    QObject turns_;
    bool running_ = false;
    bool turnOpen_ = false;
    qint64 turnStart_ = 0;
};

} // namespace tessaly
