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
// Each frame goes with whether more already wait behind it, and whenever the
// frames stop (all handed on, the turn's time spent, or the connection
// replaced meanwhile) the router is told, so that what it held back to
// coalesce goes now, whatever the last frame was.
// What waits is bounded: past pauseBytes of frames the connection is told to
// stop reading its socket (the server's buffers and TCP's window then hold the
// server back), and to read again once they are down to resumeBytes. Nothing
// is dropped for it: every frame is handed on, in order. Frames taken out and
// set aside by a table catching up still wait: they count in the same bound.
class FrameInbox {
public:
    static constexpr int sliceMs = 8;
    static constexpr qsizetype pauseBytes = qsizetype(64) * 1024 * 1024;
    static constexpr qsizetype resumeBytes = qsizetype(48) * 1024 * 1024;

    struct Handlers {
        // The frame's text as UTF-8, followed by FrameParser::padding
        // readable bytes.
        std::function<void(QByteArrayView text, bool moreWaiting)> frame;
        std::function<void()> stopped;
        // Whether the socket should be read (false past the bound).
        std::function<void(bool on)> reading;
    };

    FrameInbox(Scheduler& clock, Handlers handlers);

    void push(QStringView text);
    // Frames taken out of this inbox and set aside go back ahead of those
    // waiting, to be handed on again in their order (with their first read
    // times); earlier is left empty.
    void putBack(FrameBacklog& earlier);
    // Forgets the waiting frames (their connection is gone, reading or
    // not); answers how many there were.
    int clear();
    // The bytes of the frames taken out and set aside now, for the bound.
    void setAsideBytes(qsizetype bytes);
    bool readingPaused() const { return paused_; }
    // What the bound counts: the frames waiting here and those set aside.
    qsizetype bytesWaiting() const { return frames_.bytes() + aside_; }
    int waiting() const { return int(frames_.size()); }
    const FrameBacklog& backlog() const { return frames_; }
    // The frame being handed on (while its handler runs): its text (the
    // UTF-8 the handler was given), when it was read by the engine's clock,
    // and how long it waited to be handed on.
    QByteArrayView current() const { return current_; }
    qint64 currentReadAt() const { return currentReadAt_; }
    qint64 currentWaitedMs() const;
    // A frame is being handed on: the three above tell of it.
    bool handingOn() const { return running_; }

private:
    void run();
    void pauseIfFull();
    void resumeIfRoom();

    Scheduler& clock_;
    Handlers handlers_;
    FrameBacklog frames_;
    // The frame being handed on, out of the backlog (its handler may drop
    // the rest, a closed connection, or add to it), with FrameParser's
    // padding behind it.
    QByteArray current_;
    qint64 currentReadAt_ = 0;
    qsizetype aside_ = 0;
    // The end of a turn is posted on it, and dies with it.
    QObject turns_;
    bool running_ = false;
    bool paused_ = false;
    bool turnOpen_ = false;
    qint64 turnStart_ = 0;
};

} // namespace tessaly
