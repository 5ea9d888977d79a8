/*
 * Finds a picture by name, decodes it and keeps the pixels for the next redraw. Both image calls
 * resolve the name to a file through path() first, so the decoded cache is keyed by file, not by
 * name. sharpImage() renders small vector pictures at double size outside that cache and hands
 * everything else to image().
 */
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
        // Only the first bundled hit is kept, so a bundled SVG beats a bundled PNG, while the loop
        // still runs on to look for an operator's PNG.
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
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // An image of 400 bytes divides down to 0 KiB and is charged 1, as a free entry would never
    // count against the limit. QCache owns the new copy and may drop it at once if it is too big,
    // so the local image is returned.
    decoded_.insert(file, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}

std::optional<QImage> ResourceImageStore::sharpImage(const QString& name) const
{
    const QString file = path(name);
    if (!file.endsWith(QLatin1String(".svg")))
        return image(name);
    QImageReader reader(file);
    // A picture a screen wide is only ever drawn smaller: doubled, a
    // background would cost 16 MiB for nothing.
    constexpr int screenWide = 1024;
    const QSize size = reader.size();
    if (!size.isValid() || std::max(size.width(), size.height()) >= screenWide)
        return image(name);
    // A 100 by 140 picture is rendered at 200 by 280; the pixel ratio of 2 set below makes it
    // still lay out as 100 by 140.
    reader.setScaledSize(size * 2);
    QImage picture = reader.read();
    if (picture.isNull())
        return std::nullopt;
    picture.setDevicePixelRatio(2);
    return picture;
}

} // namespace tessaly
