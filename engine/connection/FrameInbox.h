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
// is dropped for it.
//
// The inbox alone writes its queue, and decides the order frames are handed
// on in. A filter (the tables' catch-up) may take a frame as it is read, so
// that it never waits, and may release frames of its own (what it kept of
// the frames it took while they were handed on, and what it makes of them):
// those go on before any frame of the queue, one at a time like the others.
// What the filter keeps counts in the same bound. A queued frame the filter
// skips is dropped as it comes up, without a turn's time.
//
// While frames wait, the inbox measures the pace its queue goes at (the
// time, by the engine's clock, each frame took to go, reading and painting
// between turns included), so that how long the frames queued now will
// take is known before the last of them has waited that long.
class FrameInbox {
public:
    static constexpr int sliceMs = 8;
    // The pace is measured over this long at least, and this many frames.
    static constexpr int paceWindowMs = 250;
    static constexpr int paceFrames = 8;
    static constexpr qsizetype pauseBytes = qsizetype(64) * 1024 * 1024;
    static constexpr qsizetype resumeBytes = qsizetype(48) * 1024 * 1024;

    class Filter {
    public:
        virtual ~Filter() = default;
        // A frame as it is read, its UTF-8 followed by FrameParser::padding
        // readable bytes: whether the filter takes it (it then never waits).
        virtual bool takes(QByteArrayView text, qint64 serial, qint64 readAt) = 0;
        // The frames the filter releases, oldest first: handed on before the
        // queue's. The filter writes them; the inbox takes them out.
        virtual FrameBacklog& released() = 0;
        // The bytes the filter keeps, released ones included, and what it
        // notes of the frames queued.
        virtual qsizetype keptBytes() const = 0;
        // The queue's oldest frame comes up: whether it goes unread (what
        // the filter said of it when it was read no longer holds: a later
        // frame replaces it). Asked once of every queued frame, in order.
        virtual bool skips(qint64 /*serial*/) { return false; }
    };

    struct Handlers {
        // The frame's text as UTF-8, followed by FrameParser::padding
        // readable bytes.
        std::function<void(QByteArrayView text, bool moreWaiting)> frame;
        std::function<void()> stopped;
        // Whether the socket should be read (false past the bound).
        std::function<void(bool on)> reading;
        // The filter, when there is one.
        std::function<Filter*()> filter;
    };

    FrameInbox(Scheduler& clock, Handlers handlers, qsizetype blockBytes = FrameBacklog::blockBytes);

    void push(QStringView text);
    // The filter released frames while none is handed on: they get the next
    // turn of the event loop.
    void released();
    // Forgets the waiting frames (their connection is gone, reading or
    // not); answers how many there were. The filter forgets its own when told
    // of the loss.
    int clear();
    bool readingPaused() const { return paused_; }
    // What the bound counts: the frames waiting here and those the filter keeps.
    qsizetype bytesWaiting() const;
    // The frames waiting to be handed on, the filter's released ones too.
    int waiting() const;
    const FrameBacklog& backlog() const { return frames_; }
    // The frame being handed on (while its handler runs): its text (the
    // UTF-8 the handler was given), when it was read by the engine's clock,
    // its serial (the frames of the inbox are numbered from 1 as they are
    // read), how long it waited to be handed on, and whether the filter
    // released it.
    QByteArrayView current() const { return current_; }
    qint64 currentReadAt() const { return currentReadAt_; }
    qint64 currentSerial() const { return currentSerial_; }
    qint64 currentWaitedMs() const;
    // How long the frames of the queue would take to be handed on at the
    // pace measured last; 0 while no pace is known (frames have not waited
    // long enough since the queue was last empty).
    qint64 queuedForMs() const;
    bool currentReleased() const { return currentReleased_; }
    // A frame is being handed on: the ones above tell of it.
    bool handingOn() const { return running_; }
    // The serial the next frame read gets.
    qint64 nextSerial() const { return serial_ + 1; }

private:
    Filter* filter() const { return handlers_.filter ? handlers_.filter() : nullptr; }
    void run();
    void openTurn();
    void pauseIfFull();
    void resumeIfRoom();
    // A frame of the queue went (handed on or skipped).
    void paced();
    void forgetPace();

    Scheduler& clock_;
    Handlers handlers_;
    FrameBacklog frames_;
    // The frame being handed on, out of the backlog (its handler may drop
    // the rest, a closed connection, or add to it), with FrameParser's
    // padding behind it.
    QByteArray current_;
    qint64 currentReadAt_ = 0;
    qint64 currentSerial_ = 0;
    qint64 serial_ = 0;
    bool currentReleased_ = false;
    // The end of a turn is posted on it, and dies with it.
    QObject turns_;
    bool running_ = false;
    bool paused_ = false;
    bool turnOpen_ = false;
    qint64 turnStart_ = 0;
    // The pace's measure: its start (-1: none runs), the frames gone since,
    // and the last pace measured (0: none).
    qint64 paceFrom_ = -1;
    qint64 paceCount_ = 0;
    double msPerFrame_ = 0;
};

} // namespace tessaly
