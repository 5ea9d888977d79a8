#pragma once

#include "engine/foundation/ImageStore.h"

#include <QCache>

namespace tessaly {

class ResourceLocator;

// Image N is the file images/N.svg, else images/N.png, of the operator's skin
// folder or of the bundle.
class ResourceImageStore : public ImageStore {
public:
    explicit ResourceImageStore(const ResourceLocator& resources) : resources_(resources) {}

    bool contains(const QString& name) const override;
    std::optional<QImage> image(const QString& name) const override;
    std::optional<QImage> sharpImage(const QString& name) const override;

    // The file of image N, empty when there is none.
    QString path(const QString& name) const;

private:
    const ResourceLocator& resources_;
    // Decoded images by file, as the screens redraw the same ones all the
    // time; the files do not change while the client runs. Costs in KiB.
    mutable QCache<QString, QImage> decoded_{32 * 1024};
};

} // namespace tessaly
