#include "app/controls/SkinImages.h"

#include "engine/foundation/ImageStore.h"

#include <QHash>
#include <QPixmapCache>

namespace varnel {

namespace {

// Pictures of a mebibyte or more (table felts, backgrounds) stay here while
// anything shows them, so that every table window draws the same copy: the
// pixmap cache's few MiB would drop them, and each window would decode its own.
constexpr qint64 largeBytes = 1 << 20;

qint64 bytesOf(const QPixmap& pixmap)
{
    return qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
}

// A picture as the pixmap cache holds it, found again without a text key
// made for every look-up (cards are looked up at every repaint). The cache
// drops pictures as it sees fit: a handle it no longer knows is forgotten.
struct PictureKey {
    quintptr store = 0;
    QString name;
    QSize pixels;
    qreal ratio = 0;
    int mode = -1;
    friend bool operator==(const PictureKey&, const PictureKey&) = default;
};

size_t qHash(const PictureKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.store, key.name, key.pixels.width(), key.pixels.height(), key.ratio, key.mode);
}

QHash<PictureKey, QPixmap>& largeImages()
{
    static QHash<PictureKey, QPixmap> images;
    return images;
}

QHash<PictureKey, QPixmapCache::Key>& pictureKeys()
{
    static QHash<PictureKey, QPixmapCache::Key> keys;
    return keys;
}

std::optional<QPixmap> cachedPicture(const PictureKey& key)
{
    QHash<PictureKey, QPixmapCache::Key>& keys = pictureKeys();
    const auto known = keys.constFind(key);
    if (known == keys.constEnd())
        return std::nullopt;
    QPixmap found;
    if (QPixmapCache::find(*known, &found))
        return found;
    keys.erase(known);
    return std::nullopt;
}

void keepPicture(const PictureKey& key, const QPixmap& picture)
{
    QHash<PictureKey, QPixmapCache::Key>& keys = pictureKeys();
    // Names can come from a skin: the handles stay bounded.
    if (keys.size() >= 4096)
        keys.clear();
    keys.insert(key, QPixmapCache::insert(picture));
}

PictureKey sourceKey(const QString& name)
{
    return {quintptr(&tessaly::ImageStore::current()), name, {}, 0, -1};
}

// The image at its own size, when something holds it already.
std::optional<QPixmap> heldSource(const PictureKey& key)
{
    const QHash<PictureKey, QPixmap>& large = largeImages();
    if (const auto shown = large.constFind(key); shown != large.constEnd())
        return *shown;
    return cachedPicture(key);
}

} // namespace

std::optional<QPixmap> SkinImages::named(const QString& name)
{
    // Buttons ask for the same few images again and again: convert once per
    // store (a test may install another).
    const PictureKey key = sourceKey(name);
    if (auto held = heldSource(key))
        return held;
    const std::optional<QPixmap> converted = pixmap(tessaly::ImageStore::current().sharpImage(name));
    if (converted && bytesOf(*converted) >= largeBytes) {
        // Those no view holds any more go first.
        QHash<PictureKey, QPixmap>& large = largeImages();
        large.removeIf([](const auto& entry) { return entry.value().isDetached(); });
        large.insert(key, *converted);
    } else if (converted) {
        keepPicture(key, *converted);
    }
    return converted;
}

QPixmap SkinImages::scaled(const QString& name, const QSizeF& size, qreal ratio, Qt::AspectRatioMode mode)
{
    const QSize pixels = (size * ratio).toSize();
    if (pixels.isEmpty() || name.isEmpty())
        return {};
    const PictureKey key{quintptr(&tessaly::ImageStore::current()), name, pixels, ratio, int(mode)};
    if (auto cached = cachedPicture(key))
        return *cached;
    // Only the scaled picture is kept: the sources of a deck's cards, drawn
    // at twice their size, would fill the cache and push out the pictures
    // that are drawn.
    std::optional<QPixmap> source = heldSource(sourceKey(name));
    if (!source)
        source = pixmap(tessaly::ImageStore::current().sharpImage(name));
    if (!source)
        return {};
    QPixmap found = source->scaled(pixels, mode, Qt::SmoothTransformation);
    found.setDevicePixelRatio(ratio);
    keepPicture(key, found);
    return found;
}

std::optional<QPixmap> SkinImages::pixmap(const std::optional<QImage>& image)
{
    if (!image)
        return std::nullopt;
    return QPixmap::fromImage(*image);
}

std::optional<QPixmap> SkinImages::resolved(const std::optional<QString>& name)
{
    return name ? named(*name) : std::nullopt;
}

std::optional<QPixmap> SkinImages::skinned(const QString& name)
{
    return resolved(tessaly::ThemedImages::resolve(tessaly::ThemedImages::Kind::overrideLookup, name));
}

} // namespace varnel
