#pragma once

#include <QByteArrayView>
#include <QStringConverter>
#include <QStringView>

#include <deque>

namespace tessaly {

class Engine;

// Text frames waiting for their turn, oldest first, kept as UTF-8 in blocks
// mapped from the system apart from the heap. A server can send faster than
// the tables are drawn: hundreds of thousands of frames wait at once, and
// kept as a heap string each they would grow the heap to the height of the
// burst and leave its pages dirty, scattered with what was allocated
// meanwhile, long after they were read. A block goes back to the system
// whole once its last frame is read.
class FrameBacklog {
public:
    // Most frames share a block of this size (unless the backlog is made
    // with another); a larger one gets its own.
    static constexpr qsizetype blockBytes = 1024 * 1024;

    explicit FrameBacklog(qsizetype block = blockBytes) : block_(block) {}
    FrameBacklog(const FrameBacklog&) = delete;
    FrameBacklog& operator=(const FrameBacklog&) = delete;
    ~FrameBacklog();

    // stamp: when the frame was read, by the caller's clock; serial: its
    // place among the frames of its connection, counted by the caller.
    void push(QStringView text, qint64 stamp = 0, qint64 serial = 0);
    // A frame already in UTF-8 (one taken out of a backlog).
    void pushUtf8(QByteArrayView text, qint64 stamp = 0, qint64 serial = 0);
    bool empty() const { return count_ == 0; }
    qsizetype size() const { return count_; }
    // The UTF-8 bytes of the frames waiting.
    qsizetype bytes() const { return bytes_; }
    // The oldest frame's UTF-8; valid until the next pop or clear.
    QByteArrayView front() const;
    qint64 frontStamp() const;
    qint64 frontSerial() const;
    void pop();
    // The frame pushed last, followed by FrameParser::padding readable
    // bytes, so that it is parsed where it lies; valid until the next push,
    // pop or clear. Only right after a push.
    QByteArrayView back() const;
    // Each frame from the oldest, with its serial, its stamp and
    // FrameParser::padding readable bytes behind it, until visit answers
    // false.
    template<typename Visit>
    void forEach(Visit visit) const;
    // Takes back the frame pushed last (only right after its push): a frame
    // that turns out not to wait at all.
    void dropLast();
    void clear();
    // Blocks mapped now.
    qsizetype blocks() const { return qsizetype(blocks_.size()); }

private:
    struct Block {
        char* data = nullptr;
        qsizetype capacity = 0;
        qsizetype end = 0;
        qsizetype read = 0;
        qsizetype frames = 0;
    };

    // The frame whose header starts at start: its text and serial, and
    // where the next one starts.
    static QByteArrayView frameText(const char* start);
    static qint64 frameSerial(const char* start);
    static qint64 frameStamp(const char* start);
    static qsizetype frameBytes(QByteArrayView text);

    char* reserve(qsizetype bytes);
    // A field of the oldest frame's header, at its offset.
    qint64 frontField(qsizetype at) const;
    // Ends the frame whose text was written from body to end.
    void close(char* start, char* end, qint64 stamp, qint64 serial);
    static void unmap(const Block& block);

    qsizetype block_;
    std::deque<Block> blocks_;
    qsizetype count_ = 0;
    qsizetype bytes_ = 0;
    // Where the frame pushed last starts in the last block; -1 when the last
    // operation was no push.
    qsizetype lastStart_ = -1;
    QStringEncoder encoder_{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

template<typename Visit>
void FrameBacklog::forEach(Visit visit) const
{
    for (const Block& block : blocks_) {
        for (qsizetype at = block.read; at < block.end;) {
            const QByteArrayView text = frameText(block.data + at);
            if (!visit(text, frameSerial(block.data + at), frameStamp(block.data + at)))
                return;
            at += frameBytes(text);
        }
    }
}

// The size of the blocks of the connection's backlogs, when the engine is
// given one (FrameBacklog::blockBytes otherwise): a fuzzer's, which pushes
// frames across blocks by the thousand and would spend its time copying
// megabytes.
struct FrameBlockSize {
    qsizetype bytes = FrameBacklog::blockBytes;

    // The engine's size.
    static qsizetype of(const Engine& engine);
};

} // namespace tessaly
