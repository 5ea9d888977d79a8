#include "engine/foundation/ResourceImageStore.h"

#include "engine/foundation/ResourceLocator.h"

#include <QImageReader>

namespace tessaly {

QString ResourceImageStore::path(const QString& name) const
{
    if (name.isEmpty())
        return {};
    const QString base = QStringLiteral("images/") + name;
    const QString svg = resources_.path(base + QStringLiteral(".svg"));
    return svg.isEmpty() ? resources_.path(base + QStringLiteral(".png")) : svg;
}

bool ResourceImageStore::contains(const QString& name) const
{
    return !path(name).isEmpty();
}

std::optional<QImage> ResourceImageStore::image(const QString& name) const
{
    const QString file = path(name);
    if (file.isEmpty())
        return std::nullopt;
    QImageReader reader(file);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace tessaly
