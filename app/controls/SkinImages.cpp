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

QHash<QString, QPixmap>& largeImages()
{
    static QHash<QString, QPixmap> images;
    return images;
}

qint64 bytesOf(const QPixmap& pixmap)
{
    return qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
}

} // namespace

std::optional<QPixmap> SkinImages::named(const QString& name)
{
    tessaly::ImageStore& store = tessaly::ImageStore::current();
    // Buttons ask for the same few images again and again: convert once per
    // store (a test may install another).
    const QString key = QStringLiteral("varnel-skin-image:%1:%2").arg(quintptr(&store)).arg(name);
    QHash<QString, QPixmap>& large = largeImages();
    if (const auto shown = large.constFind(key); shown != large.constEnd())
        return *shown;
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    const std::optional<QPixmap> converted = pixmap(store.sharpImage(name));
    if (converted && bytesOf(*converted) >= largeBytes) {
        // Those no view holds any more go first.
        large.removeIf([](const auto& entry) { return entry.value().isDetached(); });
        large.insert(key, *converted);
    } else if (converted) {
        QPixmapCache::insert(key, *converted);
    }
    return converted;
}

QPixmap SkinImages::scaled(const QString& name, const QSizeF& size, qreal ratio, Qt::AspectRatioMode mode)
{
    const QSize pixels = (size * ratio).toSize();
    if (pixels.isEmpty() || name.isEmpty())
        return {};
    const QString key = QStringLiteral("varnel-scaled:%1:%2:%3x%4@%5:%6")
                            .arg(quintptr(&tessaly::ImageStore::current()))
                            .arg(name)
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(ratio)
                            .arg(int(mode));
    QPixmap found;
    if (QPixmapCache::find(key, &found))
        return found;
    const auto source = named(name);
    if (!source)
        return {};
    found = source->scaled(pixels, mode, Qt::SmoothTransformation);
    found.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, found);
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
