#include "app/controls/SkinImages.h"

#include "engine/foundation/ImageStore.h"

#include <QPixmapCache>

namespace varnel {

std::optional<QPixmap> SkinImages::named(const QString& name)
{
    tessaly::ImageStore& store = tessaly::ImageStore::current();
    // Buttons ask for the same few images again and again: convert once per
    // store (a test may install another).
    const QString key = QStringLiteral("varnel-skin-image:%1:%2").arg(quintptr(&store)).arg(name);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    const std::optional<QPixmap> converted = pixmap(store.sharpImage(name));
    if (converted)
        QPixmapCache::insert(key, *converted);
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
