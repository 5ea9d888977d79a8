/*
 * Holds pictures by address: load() fills the map from the cache or by a download, and pixmap()
 * only reads it.
 */
#include "app/lobby/AddressPixmaps.h"

#include "app/controls/ImageCache.h"
#include "engine/foundation/LinkOpener.h"

namespace varnel {

void AddressPixmaps::load(const QString& address)
{
    if (!tessaly::isWebAddress(address) || requested_.contains(address))
        return;
    // Marked before the outcome is known, so a failed address is not asked for again.
    requested_.insert(address);
    // A cached picture is stored without emitting arrived.
    if (const auto cached = ImageCache::shared().cached(address)) {
        pixmaps_.insert(address, *cached);
        return;
    }
    ImageCache::shared().download(address, this, [this, address](std::optional<QPixmap> image, const QString&) {
        if (!image)
            image = fallback_;
        if (!image)
            return;
        pixmaps_.insert(address, *image);
        emit arrived(address);
    });
}

std::optional<QPixmap> AddressPixmaps::pixmap(const QString& address) const
{
    const auto found = pixmaps_.constFind(address);
    if (found == pixmaps_.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace varnel
