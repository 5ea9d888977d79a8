#include "app/controls/SkinImages.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/TextHelpers.h"

#include <QImageReader>
#include <QPixmapCache>

namespace varnel {

std::optional<QPixmap> SkinImages::named(const QString& name)
{
    const auto& resources = tessaly::Engine::current().resources();
    for (const char* extension : {".svg", ".png", ".jpg"}) {
        const QString path = resources.path(QStringLiteral("images/") + name + QLatin1String(extension));
        if (path.isEmpty())
            continue;
        // Buttons ask for the same few images again and again: decode once.
        const QString key = QStringLiteral("varnel-skin-image:") + path;
        QPixmap cached;
        if (QPixmapCache::find(key, &cached))
            return cached;
        QImageReader reader(path);
        // Vector art is drawn at twice its size so stretched buttons stay sharp.
        const bool vector = path.endsWith(QLatin1String(".svg"));
        if (vector && reader.size().isValid())
            reader.setScaledSize(reader.size() * 2);
        QImage image = reader.read();
        if (image.isNull())
            continue;
        if (vector)
            image.setDevicePixelRatio(2);
        QPixmap decoded = QPixmap::fromImage(std::move(image));
        QPixmapCache::insert(key, decoded);
        return decoded;
    }
    return std::nullopt;
}

std::optional<QPixmap> SkinImages::skinned(const QString& name)
{
    return named(tessaly::TextHelpers::custom(name));
}

QString SkinImages::themed(const QString& name)
{
    return tessaly::TextHelpers::themed(name);
}

} // namespace varnel
