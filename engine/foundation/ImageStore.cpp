/*
 * Settles which image store the program uses and holds the helpers that work for every store: the
 * lookup that prints a miss and the proportional width.
 */
#include "engine/foundation/ImageStore.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/ResourceImageStore.h"

namespace tessaly {

ImageStore& ImageStore::current()
{
    Engine& engine = Engine::current();
    // An installed ImageStore is asked for first, so it wins even when a ResourceImageStore is
    // also there.
    if (ImageStore* installed = engine.find<ImageStore>())
        return *installed;
    if (ResourceImageStore* resources = engine.find<ResourceImageStore>())
        return *resources;
    return engine.provide<ResourceImageStore>(std::make_unique<ResourceImageStore>(engine.resources()));
}

std::optional<QImage> ImageStore::imageOrReport(const QString& name) const
{
    std::optional<QImage> found = image(name);
    if (!found)
        debugPrintPretty(this, QStringLiteral("Cant find image named: ") + name);
    return found;
}

double ImageStore::widthForHeight(const QImage& image, double height)
{
    if (image.height() <= 0)
        return 0;
    // Divides as doubles, since integers would lose the fraction: 3 by 2 at height 10 gives 15,
    // not 10.
    return double(image.width()) / double(image.height()) * height;
}

} // namespace tessaly
