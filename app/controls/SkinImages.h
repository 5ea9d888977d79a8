#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include <optional>

namespace varnel {

// The skin's images that the controls draw. An operator's "custom_" variant
// wins over the bundled one; the themed ones go through the chosen table theme
// when the player turned themes on. A missing image is none, never a crash.
class SkinImages {
public:
    static std::optional<QPixmap> ctaMain() { return skinned(QStringLiteral("cta_main")); }
    static std::optional<QPixmap> ctaAccent() { return skinned(QStringLiteral("cta_accent")); }
    static std::optional<QPixmap> ctaMainThemed() { return skinned(themed(QStringLiteral("cta_main"))); }
    static std::optional<QPixmap> ctaAccentThemed() { return skinned(themed(QStringLiteral("cta_accent"))); }
    static std::optional<QPixmap> updown() { return skinned(QStringLiteral("updown")); }
    static std::optional<QPixmap> switchOn() { return skinned(QStringLiteral("switch_on")); }
    static std::optional<QPixmap> switchOff() { return skinned(QStringLiteral("switch_off")); }

    // "custom_<name>" when the bundle has it, else name.
    static std::optional<QPixmap> skinned(const QString& name);
    // Exactly that image, as the engine's image store resolves it.
    static std::optional<QPixmap> named(const QString& name);
    // An image of the engine's, ready to draw.
    static std::optional<QPixmap> pixmap(const std::optional<QImage>& image);
    // The chosen table theme's variant while themes are on, else name.
    static QString themed(const QString& name);
};

} // namespace varnel
