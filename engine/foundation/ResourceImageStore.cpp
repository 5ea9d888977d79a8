#include "engine/foundation/ResourceImageStore.h"

#include "engine/foundation/ResourceLocator.h"

#include <QImageReader>

#include <algorithm>

namespace tessaly {

QString ResourceImageStore::path(const QString& name) const
{
    if (name.isEmpty())
        return {};
    const QString base = QStringLiteral("images/") + name;
    const QString files[] = {base + QStringLiteral(".svg"), base + QStringLiteral(".png")};
    // The operator's picture wins in either format over the bundled one.
    QString bundled;
    for (const QString& file : files) {
        const QString found = resources_.path(file);
        if (found.isEmpty())
            continue;
        if (!found.startsWith(QLatin1String(":/")))
            return found;
        if (bundled.isEmpty())
            bundled = found;
    }
    return bundled;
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
    if (const QImage* cached = decoded_.object(file))
        return *cached;
    QImageReader reader(file);
    // Vector art is drawn at twice its size so stretched pictures stay sharp;
    // it keeps its size in points.
    const bool vector = file.endsWith(QLatin1String(".svg"));
    if (vector && reader.size().isValid())
        reader.setScaledSize(reader.size() * 2);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (vector)
        image.setDevicePixelRatio(2);
    decoded_.insert(file, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}

} // namespace tessaly
