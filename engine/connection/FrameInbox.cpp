#include "engine/connection/FrameInbox.h"

#include "engine/foundation/FrameParser.h"
#include "engine/foundation/Scheduler.h"

#include <cstring>

namespace tessaly {

FrameInbox::FrameInbox(Scheduler& clock, Handlers handlers) : clock_(clock), handlers_(std::move(handlers)) {}

void FrameInbox::push(QStringView text)
{
    frames_.push(text, clock_.elapsedMs());
    pauseIfFull();
    // Frames ahead of it go first: they are being handed on (a frame's
    // handler is running), or wait for the next turn.
    if (frames_.size() == 1)
        run();
}

void FrameInbox::putBack(FrameBacklog& earlier)
{
    if (earlier.empty())
        return;
    frames_.prepend(earlier);
    pauseIfFull();
    // Inside a frame's handler the running turn goes on with them; otherwise
    // they get the next turn.
    if (!running_ && !turnOpen_) {
        turnOpen_ = true;
        clock_.singleShot(0, &turns_, [this] {
            turnOpen_ = false;
            if (!frames_.empty())
                run();
        });
    }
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

void FrameInbox::setAsideBytes(qsizetype bytes)
{
    aside_ = bytes;
    pauseIfFull();
    resumeIfRoom();
}

qint64 FrameInbox::currentWaitedMs() const
{
    return clock_.elapsedMs() - currentReadAt_;
}

int FrameInbox::clear()
{
    const int dropped = int(frames_.size());
    frames_.clear();
    aside_ = 0;
    paused_ = false;
    return dropped;
}

void FrameInbox::run()
{
    if (running_)
        return;
    if (!turnOpen_) {
        // The turn lasts until the event loop comes back to its queue: then
        // the frames still waiting get a turn of their own.
        turnOpen_ = true;
        turnStart_ = clock_.elapsedMs();
        clock_.singleShot(0, &turns_, [this] {
            turnOpen_ = false;
            if (!frames_.empty())
                run();
        });
    }
    running_ = true;
    bool handedOn = false;
    while (!frames_.empty() && clock_.elapsedMs() - turnStart_ < sliceMs) {
        const QByteArrayView text = frames_.front();
        // Room behind the text for the parser to read it where it lies.
        current_.reserve(text.size() + FrameParser::padding);
        current_.resize(text.size());
        std::memcpy(current_.data(), text.data(), std::size_t(text.size()));
        currentReadAt_ = frames_.frontStamp();
        frames_.pop();
        handedOn = true;
        resumeIfRoom();
        handlers_.frame(current_, !frames_.empty());
    }
    running_ = false;
    // Told even when the last frame was none the router could read (not an
    // object, not JSON): a list it holds must not wait for a frame that may
    // never come.
    if (handedOn && handlers_.stopped)
        handlers_.stopped();
}

} // namespace tessaly
