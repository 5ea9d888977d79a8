#include "engine/connection/FrameInbox.h"

#include "engine/foundation/FrameParser.h"
#include "engine/foundation/Scheduler.h"

#include <cstring>

namespace tessaly {

FrameInbox::FrameInbox(Scheduler& clock, Handlers handlers, qsizetype blockBytes)
    : clock_(clock), handlers_(std::move(handlers)), frames_(blockBytes)
{
}

void FrameInbox::push(QStringView text)
{
    const qint64 now = clock_.elapsedMs();
    const qint64 serial = ++serial_;
    frames_.push(text, now, serial);
    if (Filter* taker = filter(); taker && taker->takes(frames_.back(), serial, now)) {
        frames_.dropLast();
        return;
    }
    pauseIfFull();
    // Frames ahead of it go first: they are being handed on (a frame's
    // handler is running), or wait for the next turn.
    if (waiting() == 1)
        run();
}

void FrameInbox::released()
{
    pauseIfFull();
    // Inside a frame's handler the running turn goes on with them; with a
    // turn open its end runs them; otherwise they get the next turn.
    if (!running_ && !turnOpen_)
        openTurn();
}

qsizetype FrameInbox::bytesWaiting() const
{
    const Filter* taker = filter();
    return frames_.bytes() + (taker ? taker->keptBytes() : 0);
}

int FrameInbox::waiting() const
{
    Filter* taker = filter();
    return int(frames_.size() + (taker ? taker->released().size() : 0));
}

void FrameInbox::pauseIfFull()
{
    if (!paused_ && bytesWaiting() >= pauseBytes) {
        paused_ = true;
        if (handlers_.reading)
            handlers_.reading(false);
    }
}

void FrameInbox::resumeIfRoom()
{
    if (paused_ && bytesWaiting() <= resumeBytes) {
        paused_ = false;
        if (handlers_.reading)
            handlers_.reading(true);
    }
}

qint64 FrameInbox::currentWaitedMs() const
{
    return clock_.elapsedMs() - currentReadAt_;
}

qint64 FrameInbox::queuedForMs() const
{
    return qint64(double(frames_.size()) * msPerFrame_);
}

void FrameInbox::paced()
{
    ++paceCount_;
    const qint64 now = clock_.elapsedMs();
    if (now - paceFrom_ >= paceWindowMs && paceCount_ >= paceFrames) {
        msPerFrame_ = double(now - paceFrom_) / double(paceCount_);
        paceFrom_ = now;
        paceCount_ = 0;
    }
}

void FrameInbox::forgetPace()
{
    paceFrom_ = -1;
    paceCount_ = 0;
    msPerFrame_ = 0;
}

int FrameInbox::clear()
{
    const int dropped = int(frames_.size());
    frames_.clear();
    forgetPace();
    paused_ = false;
    return dropped;
}

void FrameInbox::openTurn()
{
    // The turn lasts until the event loop comes back to its queue: then the
    // frames still waiting get a turn of their own.
    turnOpen_ = true;
    turnStart_ = clock_.elapsedMs();
    clock_.singleShot(0, &turns_, [this] {
        turnOpen_ = false;
        if (waiting() > 0)
            run();
    });
}

void FrameInbox::run()
{
    if (running_)
        return;
    if (!turnOpen_)
        openTurn();
    running_ = true;
    bool handedOn = false;
    if (paceFrom_ < 0 && !frames_.empty())
        paceFrom_ = clock_.elapsedMs();
    while (clock_.elapsedMs() - turnStart_ < sliceMs) {
        // What the filter released is older than anything queued.
        Filter* taker = filter();
        FrameBacklog* from = taker && !taker->released().empty() ? &taker->released() : &frames_;
        if (from->empty())
            break;
        if (from == &frames_ && taker && taker->skips(frames_.frontSerial())) {
            frames_.pop();
            resumeIfRoom();
            if (paceFrom_ >= 0)
                paced();
            continue;
        }
        const QByteArrayView text = from->front();
        // Room behind the text for the parser to read it where it lies.
        current_.reserve(text.size() + FrameParser::padding);
        current_.resize(text.size());
        std::memcpy(current_.data(), text.data(), std::size_t(text.size()));
        currentReadAt_ = from->frontStamp();
        currentSerial_ = from->frontSerial();
        currentReleased_ = from != &frames_;
        from->pop();
        handedOn = true;
        resumeIfRoom();
        handlers_.frame(current_, waiting() > 0);
        if (paceFrom_ >= 0)
            paced();
    }
    running_ = false;
    // Nothing queued: the next burst's pace is its own.
    if (frames_.empty())
        forgetPace();
    currentReleased_ = false;
    // What the filter kept meanwhile counts too.
    pauseIfFull();
    // Told even when the last frame was none the router could read (not an
    // object, not JSON): a list it holds must not wait for a frame that may
    // never come.
    if (handedOn && handlers_.stopped)
        handlers_.stopped();
}

} // namespace tessaly
