#include "engine/connection/FrameInbox.h"

#include "engine/foundation/FrameParser.h"
#include "engine/foundation/Scheduler.h"

#include <cstring>

namespace tessaly {

FrameInbox::FrameInbox(Scheduler& clock, Handlers handlers) : clock_(clock), handlers_(std::move(handlers)) {}

void FrameInbox::push(QStringView text)
{
    frames_.push(text);
    // Frames ahead of it go first: they are being handed on (a frame's
    // handler is running), or wait for the next turn.
    if (frames_.size() == 1)
        run(false);
}

void FrameInbox::flush()
{
    run(true);
}

int FrameInbox::clear()
{
    const int dropped = int(frames_.size());
    frames_.clear();
    return dropped;
}

void FrameInbox::run(bool wholly)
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
                run(false);
        });
    }
    running_ = true;
    // The last frame went with more behind it: they wait for a later turn,
    // or were dropped with their connection meanwhile.
    bool stoppedShort = false;
    while (!frames_.empty() && (wholly || clock_.elapsedMs() - turnStart_ < sliceMs)) {
        const QByteArrayView text = frames_.front();
        // Room behind the text for the parser to read it where it lies.
        current_.reserve(text.size() + FrameParser::padding);
        current_.resize(text.size());
        std::memcpy(current_.data(), text.data(), std::size_t(text.size()));
        frames_.pop();
        stoppedShort = !frames_.empty();
        handlers_.frame(current_, stoppedShort);
    }
    running_ = false;
    if (stoppedShort && handlers_.paused)
        handlers_.paused();
}

} // namespace tessaly
