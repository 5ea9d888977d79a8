#include "app/table/SeatFrame.h"

#include "app/controls/PictureBlocks.h"
#include "app/controls/SharedByKey.h"
#include "app/controls/SkinImages.h"

#include <QImage>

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
    const QRegion region = differingBlocks(picture_.toImage(), other.picture_.toImage(), picture_.devicePixelRatio());
    if (differences_.size() >= 8)
        differences_.clear();
    differences_.emplace_back(other.key_, region);
    return region;
}

} // namespace varnel
