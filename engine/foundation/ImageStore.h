#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace tessaly {

// The images the client knows by name (no extension). The bundled and
// operator-supplied files are the default store; a test can install a store
// of its own with engine.provide<ImageStore>(…), and every name rule
// (override, theme, preview) then asks that store.
class ImageStore {
public:
    virtual ~ImageStore() = default;

    // The engine's installed store, or the resource store.
    static ImageStore& current();

    virtual bool contains(const QString& name) const = 0;
    // Exactly that image; nothing when there is none or it cannot be read.
    virtual std::optional<QImage> image(const QString& name) const = 0;
    // The same for drawing stretched: vector art smaller than a screen at
    // twice its pixels (device pixel ratio 2, the same size in points). Not
    // kept: the caller keeps what it draws often.
    virtual std::optional<QImage> sharpImage(const QString& name) const { return image(name); }

    // The same, printing "Cant find image named: <name>" when it is missing.
    std::optional<QImage> imageOrReport(const QString& name) const;

    // The width that keeps the image's proportions at the given height; 0 for
    // an image without height.
    static double widthForHeight(const QImage& image, double height);
};

} // namespace tessaly
