#pragma once

#include "engine/lobby/Banner.h"

#include <QString>

#include <optional>

namespace varnel {

class ClickableAspectImage;

// Puts the operator's current banners into the lobby's two banner views and
// decides what a click on one does: only a link banner leads anywhere, and
// only to a web address.
class LobbyBanners {
public:
    static inline const QString topPrefix = QStringLiteral("[Debug]: Call to action from top banner failed on: ");
    static inline const QString bottomPrefix = QStringLiteral("[Debug]: Call to action from bottom banner failed on: ");

    // The banner at index among those of the position; nothing when the index
    // lies outside them.
    static std::optional<tessaly::Banner> currentBanner(tessaly::BannerPosition position, int index);
    // Opens a link banner's web address; anything else is logged with the
    // prefix and the action's name. True when the address was opened.
    static bool performBannerAction(const tessaly::Banner& banner, const QString& prefix);
    // Fills both views from the engine's rotation; a view whose kind of
    // banner is absent keeps what it showed.
    static void setupBanners(ClickableAspectImage* top, ClickableAspectImage* bottom);
};

} // namespace varnel
