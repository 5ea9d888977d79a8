/*
 * Scales a seat's frame picture once per key, hands the same result to callers asking for that
 * key, and works out what changes between two frames. A request goes through shared(), which
 * builds the key and finds or makes the frame in one process-wide table. Mirrored pictures and
 * difference regions are kept by key in two separate lists, so a frame made again later picks them
 * up.
 */
#include "app/table/SeatFrame.h"

#include "app/controls/SharedByKey.h"
#include "app/controls/SkinImages.h"

#include <QImage>

#include <cstring>
#include <vector>

namespace varnel {

namespace {

SharedByKey<SeatFrame::Key, SeatFrame>& heldFrames()
{
    static SharedByKey<SeatFrame::Key, SeatFrame> held;
    return held;
}

} // namespace

std::shared_ptr<const SeatFrame> SeatFrame::shared(MacGameSize size, const QString& name, const QSize& place,
                                                   qreal ratio, Qt::AspectRatioMode mode)
{
    const auto source = SkinImages::named(name);
    if (!source || place.isEmpty())
        return nullptr;
    // The source picture's cacheKey is part of the key, so a different picture under the same name
    // gets a new frame instead of the one still held.
    const Key key{size, name, place, ratio, mode, source->cacheKey()};
    return heldFrames().get(key, [&key] { return std::make_shared<const SeatFrame>(key); });
}

int SeatFrame::held() { return heldFrames().held(); }

namespace {

// The frame whose turn it is is held by one seat at a time: let go as the
// turn leaves a seat, it is made again for the next. What was worked out of
// it (the turned picture, its differences from the others) outlives it here,
// for the few frames a skin has.
template <class Value>
class Remembered {
public:
    const Value* find(const SeatFrame::Key& key, const SeatFrame::Key& other = {}) const
    {
        for (const auto& entry : entries_)
            if (entry.key == key && entry.other == other)
                return &entry.value;
        return nullptr;
    }
    // The oldest entry goes once 32 are stored. The returned reference, like a pointer from
    // find(), holds good until the next keep(), which may move the entries.
    const Value& keep(const SeatFrame::Key& key, const SeatFrame::Key& other, Value value)
    {
        if (entries_.size() >= 32)
            entries_.erase(entries_.begin());
        entries_.push_back({key, other, std::move(value)});
        return entries_.back().value;
    }

private:
    struct Entry {
        SeatFrame::Key key;
        SeatFrame::Key other;
        Value value;
    };
    std::vector<Entry> entries_;
};

Remembered<QPixmap>& mirroredFrames()
{
    static Remembered<QPixmap> kept;
    return kept;
}

Remembered<QRegion>& frameDifferences()
{
    static Remembered<QRegion> kept;
    return kept;
}

} // namespace

SeatFrame::SeatFrame(const Key& key)
    : key_(key), picture_(SkinImages::scaled(key.name, QSizeF(key.place), key.ratio, key.mode))
{
}

const QPixmap& SeatFrame::mirrored() const
{
    // Cheapest first: this frame's own copy, then the list shared between frames, then the flip
    // itself. A null picture stays null and is not stored.
    if (mirrored_.isNull() && !picture_.isNull()) {
        if (const QPixmap* kept = mirroredFrames().find(key_)) {
            mirrored_ = *kept;
        } else {
            mirrored_ = QPixmap::fromImage(picture_.toImage().mirrored(true, false));
            mirrored_.setDevicePixelRatio(picture_.devicePixelRatio());
            mirroredFrames().keep(key_, {}, mirrored_);
        }
    }
    return mirrored_;
}

QRegion SeatFrame::differenceFrom(const SeatFrame& other) const
{
    // The pair is ordered: A against B and B against A are two entries, each measured with its own
    // picture's ratio.
    if (const QRegion* kept = frameDifferences().find(key_, other.key_))
        return *kept;
    // One format of four bytes per pixel on both sides lets rows be compared as raw bytes, with
    // left * 4 as the byte offset.
    const QImage mine = picture_.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage theirs = other.picture_.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal ratio = picture_.devicePixelRatio();
    const auto logical = [ratio](const QRect& pixels) {
        // toAlignedRect rounds outwards, so no changed pixel is lost at a fractional ratio: at
        // 1.5, pixels 8 to 15 span 5.33 to 10.67 and become 5 to 11.
        return QRectF(QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio).toAlignedRect();
    };
    QRegion region;
    if (mine.size() != theirs.size() || mine.isNull()) {
        region = logical(QRect(QPoint(), mine.size()).united(QRect(QPoint(), theirs.size())));
    } else {
        constexpr int block = 8;
        const auto blockDiffers = [&](int left, int top) {
            const int width = qMin(block, mine.width() - left);
            for (int y = top; y < qMin(top + block, mine.height()); ++y)
                if (std::memcmp(mine.constScanLine(y) + left * 4, theirs.constScanLine(y) + left * 4,
                                std::size_t(width) * 4) != 0)
                    return true;
            return false;
        };
        for (int top = 0; top < mine.height(); top += block) {
            // A run of blocks that differ side by side is one rect.
            int runStart = -1;
            for (int left = 0;; left += block) {
                // Past the right edge this is false, which closes an open run before the loop
                // ends: in a picture 20 wide whose blocks at 0, 8 and 16 differ, left reaches 24
                // and the rect is cut to 20.
                const bool differs = left < mine.width() && blockDiffers(left, top);
                if (differs && runStart < 0)
                    runStart = left;
                if (!differs && runStart >= 0) {
                    region += logical(QRect(runStart, top, qMin(left, mine.width()) - runStart,
                                            qMin(block, mine.height() - top)));
                    runStart = -1;
                }
                if (left >= mine.width())
                    break;
            }
        }
    }
    return frameDifferences().keep(key_, other.key_, region);
}

} // namespace varnel
