#include "app/table/SeatFrame.h"

#include "app/controls/SharedByKey.h"
#include "app/controls/SkinImages.h"

#include <QImage>

#include <cstring>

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
    const Key key{size, name, place, ratio, mode, source->cacheKey()};
    return heldFrames().get(key, [&key] { return std::make_shared<const SeatFrame>(key); });
}

int SeatFrame::held() { return heldFrames().held(); }

SeatFrame::SeatFrame(const Key& key)
    : key_(key), picture_(SkinImages::scaled(key.name, QSizeF(key.place), key.ratio, key.mode))
{
}

QRegion SeatFrame::differenceFrom(const SeatFrame& other) const
{
    for (const auto& [key, region] : differences_)
        if (key == other.key_)
            return region;
    const QImage mine = picture_.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage theirs = other.picture_.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal ratio = picture_.devicePixelRatio();
    const auto logical = [ratio](const QRect& pixels) {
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
    if (differences_.size() >= 8)
        differences_.clear();
    differences_.emplace_back(other.key_, region);
    return region;
}

} // namespace varnel
