#include "engine/connection/FrameBacklog.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>

namespace tessaly {

namespace {

using Length = quint32;
// Each frame: its length, its stamp, then its text.
constexpr qsizetype headerBytes = qsizetype(sizeof(Length) + sizeof(qint64));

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
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().end < bytes) {
        // The block kept empty for the next frames is too small for this
        // one: the frames are read from the front block, so it goes.
        if (!blocks_.empty() && blocks_.back().frames == 0) {
            unmap(blocks_.back());
            blocks_.pop_back();
        }
        const qsizetype capacity = pageRounded(qMax(blockBytes, bytes));
        void* mapped = mmap(nullptr, std::size_t(capacity), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        blocks_.push_back({static_cast<char*>(mapped), capacity, 0, 0, 0});
    }
    return blocks_.back().data + blocks_.back().end;
}

void FrameBacklog::push(QStringView text, qint64 stamp)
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
    close(start, end, stamp);
}

void FrameBacklog::pushUtf8(QByteArrayView text, qint64 stamp)
{
    char* const start = reserve(headerBytes + text.size());
    if (!text.isEmpty())
        std::memcpy(start + headerBytes, text.data(), std::size_t(text.size()));
    close(start, start + headerBytes + text.size(), stamp);
}

void FrameBacklog::close(char* start, char* end, qint64 stamp)
{
    const Length length = Length(end - start - headerBytes);
    std::memcpy(start, &length, sizeof(Length));
    std::memcpy(start + sizeof(Length), &stamp, sizeof(stamp));
    Block& block = blocks_.back();
    block.end = end - block.data;
    ++block.frames;
    ++count_;
    bytes_ += length;
}

QByteArrayView FrameBacklog::front() const
{
    Q_ASSERT(!empty());
    const Block& block = blocks_.front();
    Length length = 0;
    std::memcpy(&length, block.data + block.read, sizeof(Length));
    return {block.data + block.read + headerBytes, qsizetype(length)};
}

qint64 FrameBacklog::frontStamp() const
{
    Q_ASSERT(!empty());
    const Block& block = blocks_.front();
    qint64 stamp = 0;
    std::memcpy(&stamp, block.data + block.read + sizeof(Length), sizeof(stamp));
    return stamp;
}

void FrameBacklog::prepend(FrameBacklog& earlier)
{
    if (earlier.empty())
        return;
    // A block left empty for the next frames stays last: every block ahead
    // of it holds frames, as pop expects.
    if (empty())
        clear();
    blocks_.insert(blocks_.begin(), earlier.blocks_.begin(), earlier.blocks_.end());
    count_ += earlier.count_;
    bytes_ += earlier.bytes_;
    earlier.blocks_.clear();
    earlier.count_ = 0;
    earlier.bytes_ = 0;
}

void FrameBacklog::pop()
{
    Q_ASSERT(!empty());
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
    if (block.end > blockBytes / 4)
        madvise(block.data, std::size_t(block.capacity), MADV_DONTNEED);
    block.read = block.end = 0;
}

void FrameBacklog::clear()
{
    for (const Block& block : blocks_)
        unmap(block);
    blocks_.clear();
    count_ = 0;
    bytes_ = 0;
}

} // namespace tessaly
