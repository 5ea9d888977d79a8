#include "engine/connection/FrameBacklog.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/FrameParser.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>

namespace tessaly {

namespace {

using Length = quint32;
// Each frame: its length, its stamp, its serial, then its text.
constexpr qsizetype stampAt = qsizetype(sizeof(Length));
constexpr qsizetype serialAt = stampAt + qsizetype(sizeof(qint64));
constexpr qsizetype headerBytes = serialAt + qsizetype(sizeof(qint64));

qsizetype pageRounded(qsizetype bytes)
{
    const qsizetype page = qsizetype(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

} // namespace

FrameBacklog::~FrameBacklog()
{
    clear();
}

void FrameBacklog::unmap(const Block& block)
{
    munmap(block.data, std::size_t(block.capacity));
}

char* FrameBacklog::reserve(qsizetype bytes)
{
    // Room behind the text for the parser to read the frame where it lies.
    bytes += FrameParser::padding;
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().end < bytes) {
        // The block kept empty for the next frames is too small for this
        // one: the frames are read from the front block, so it goes.
        if (!blocks_.empty() && blocks_.back().frames == 0) {
            unmap(blocks_.back());
            blocks_.pop_back();
        }
        const qsizetype capacity = pageRounded(qMax(block_, bytes));
        void* mapped = mmap(nullptr, std::size_t(capacity), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        blocks_.push_back({static_cast<char*>(mapped), capacity, 0, 0, 0});
    }
    return blocks_.back().data + blocks_.back().end;
}

void FrameBacklog::push(QStringView text, qint64 stamp, qint64 serial)
{
    char* const start = reserve(headerBytes + encoder_.requiredSpace(text.size()));
    char* const body = start + headerBytes;
    char* end = encoder_.appendToBuffer(body, text);
    if (encoder_.hasError()) {
        // A lone surrogate: written as QString::toUtf8 writes it, as the
        // frame read before it waited here.
        encoder_.resetState();
        const QByteArray bytes = text.toUtf8();
        std::memcpy(body, bytes.constData(), std::size_t(bytes.size()));
        end = body + bytes.size();
    }
    close(start, end, stamp, serial);
}

void FrameBacklog::pushUtf8(QByteArrayView text, qint64 stamp, qint64 serial)
{
    char* const start = reserve(headerBytes + text.size());
    if (!text.isEmpty())
        std::memcpy(start + headerBytes, text.data(), std::size_t(text.size()));
    close(start, start + headerBytes + text.size(), stamp, serial);
}

void FrameBacklog::close(char* start, char* end, qint64 stamp, qint64 serial)
{
    const Length length = Length(end - start - headerBytes);
    std::memcpy(start, &length, sizeof(Length));
    std::memcpy(start + stampAt, &stamp, sizeof(stamp));
    std::memcpy(start + serialAt, &serial, sizeof(serial));
    Block& block = blocks_.back();
    lastStart_ = start - block.data;
    block.end = end - block.data;
    ++block.frames;
    ++count_;
    bytes_ += length;
}

QByteArrayView FrameBacklog::frameText(const char* start)
{
    Length length = 0;
    std::memcpy(&length, start, sizeof(Length));
    return {start + headerBytes, qsizetype(length)};
}

qint64 FrameBacklog::frameSerial(const char* start)
{
    qint64 serial = 0;
    std::memcpy(&serial, start + serialAt, sizeof(serial));
    return serial;
}

qint64 FrameBacklog::frameStamp(const char* start)
{
    qint64 stamp = 0;
    std::memcpy(&stamp, start + stampAt, sizeof(stamp));
    return stamp;
}

qsizetype FrameBacklog::frameBytes(QByteArrayView text)
{
    return headerBytes + text.size();
}

QByteArrayView FrameBacklog::front() const
{
    Q_ASSERT(!empty());
    const Block& block = blocks_.front();
    return frameText(block.data + block.read);
}

qint64 FrameBacklog::frontField(qsizetype at) const
{
    Q_ASSERT(!empty());
    const Block& block = blocks_.front();
    qint64 value = 0;
    std::memcpy(&value, block.data + block.read + at, sizeof(value));
    return value;
}

qint64 FrameBacklog::frontStamp() const
{
    return frontField(stampAt);
}

qint64 FrameBacklog::frontSerial() const
{
    return frontField(serialAt);
}

QByteArrayView FrameBacklog::back() const
{
    Q_ASSERT(!empty() && lastStart_ >= 0);
    return frameText(blocks_.back().data + lastStart_);
}

void FrameBacklog::dropLast()
{
    Q_ASSERT(!empty() && lastStart_ >= 0);
    const qsizetype length = back().size();
    Block& block = blocks_.back();
    block.end = lastStart_;
    --block.frames;
    --count_;
    bytes_ -= length;
    lastStart_ = -1;
    if (block.frames > 0)
        return;
    // Its own block, or the one kept for the next frames: as a pop leaves it.
    if (blocks_.size() > 1) {
        unmap(block);
        blocks_.pop_back();
        return;
    }
    block.read = block.end = 0;
}

void FrameBacklog::pop()
{
    Q_ASSERT(!empty());
    lastStart_ = -1;
    const qsizetype length = front().size();
    Block& block = blocks_.front();
    block.read += headerBytes + length;
    --block.frames;
    --count_;
    bytes_ -= length;
    if (block.frames > 0)
        return;
    if (blocks_.size() > 1) {
        unmap(block);
        blocks_.pop_front();
        return;
    }
    // The last block is kept for the frames to come: most are handed on as
    // soon as they arrive, and a block mapped for each would cost two system
    // calls a frame. What a burst wrote to it goes back.
    if (block.end > block_ / 4)
        madvise(block.data, std::size_t(block.capacity), MADV_DONTNEED);
    block.read = block.end = 0;
}

void FrameBacklog::clear()
{
    lastStart_ = -1;
    for (const Block& block : blocks_)
        unmap(block);
    blocks_.clear();
    count_ = 0;
    bytes_ = 0;
}

qsizetype FrameBlockSize::of(const Engine& engine)
{
    const auto* size = engine.find<FrameBlockSize>();
    return size ? size->bytes : FrameBacklog::blockBytes;
}

} // namespace tessaly
