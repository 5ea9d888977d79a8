#pragma once

#include "engine/foundation/ImageStore.h"

namespace tessaly {

class ResourceLocator;

// Image N is the file images/N.svg, else images/N.png, of the operator's skin
// folder or of the bundle.
class ResourceImageStore : public ImageStore {
public:
    explicit ResourceImageStore(const ResourceLocator& resources) : resources_(resources) {}

    bool contains(const QString& name) const override;
    std::optional<QImage> image(const QString& name) const override;

    // The file of image N, empty when there is none.
    QString path(const QString& name) const;

private:
    const ResourceLocator& resources_;
};

} // namespace tessaly
