#pragma once

#include "engine/foundation/ThemedImages.h"

#include <QImage>
#include <QPixmap>
#include <QString>

#include <optional>

namespace varnel {

// The skin's images as the controls draw them. Which file a name means is the
// engine's to say (ThemedImages: the operator's "custom_" variant, the chosen
// table theme); this keeps converted pixmaps at hand. A missing image is none,
// never a crash.
class SkinImages {
public:
    static std::optional<QPixmap> ctaMain() { return resolved(tessaly::ThemedImages::ctaMainName()); }
    static std::optional<QPixmap> ctaAccent() { return resolved(tessaly::ThemedImages::ctaAccentName()); }
    static std::optional<QPixmap> ctaMainThemed() { return resolved(tessaly::ThemedImages::ctaMainThemedName()); }
    static std::optional<QPixmap> ctaAccentThemed() { return resolved(tessaly::ThemedImages::ctaAccentThemedName()); }
    static std::optional<QPixmap> updown() { return resolved(tessaly::ThemedImages::updownName()); }
    static std::optional<QPixmap> switchOn() { return resolved(tessaly::ThemedImages::switchOnName()); }
    static std::optional<QPixmap> switchOff() { return resolved(tessaly::ThemedImages::switchOffName()); }

    // "custom_<name>" when the skin has it, else name.
    static std::optional<QPixmap> skinned(const QString& name);
    // Exactly that image, as the engine's image store reads it.
    static std::optional<QPixmap> named(const QString& name);
    // The named image scaled to size (points) for a device pixel ratio, kept
    // in the pixmap cache per (image, size); null when there is none.
    static QPixmap scaled(const QString& name, const QSizeF& size, qreal ratio, Qt::AspectRatioMode mode);
    // An image of the engine's, ready to draw.
    static std::optional<QPixmap> pixmap(const std::optional<QImage>& image);

private:
    static std::optional<QPixmap> resolved(const std::optional<QString>& name);
};

} // namespace varnel
