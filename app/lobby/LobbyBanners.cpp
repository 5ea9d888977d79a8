/*
 * Connects the banner manager's current positions with the lobby's two image views. setupBanners()
 * picks the banner for each view, fill() gives the view its picture and click action, and a click
 * ends in performBannerAction(), which opens a web address or writes a log line.
 */
#include "app/lobby/LobbyBanners.h"

#include "app/controls/ClickableAspectImage.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/lobby/BannerManager.h"

namespace varnel {

using tessaly::Banner;
using tessaly::BannerManager;
using tessaly::BannerPosition;

std::optional<Banner> LobbyBanners::currentBanner(BannerPosition position, int index)
{
    const QList<Banner> banners = BannerManager::shared().bannersAt(position);
    // The index is kept apart from the list, so it is checked against the list as it is now.
    if (index < 0 || index >= banners.size())
        return std::nullopt;
    return banners.at(index);
}

namespace {

// The action as the client names it in its log.
QString caseName(tessaly::BannerAction action)
{
    using enum tessaly::BannerAction;
    switch (action) {
    case cashier: return QStringLiteral("cashier");
    case url: return QStringLiteral("url");
    case profile: return QStringLiteral("profile");
    case rings: return QStringLiteral("rings");
    case sng: return QStringLiteral("sng");
    case tournaments: return QStringLiteral("tournaments");
    case singleTournament: return QStringLiteral("singleTournament");
    }
    return {};
}

} // namespace

bool LobbyBanners::performBannerAction(const Banner& banner, const QString& prefix)
{
    // The action is optional; an empty one compares unequal to url and goes on to the log with no
    // name after the prefix.
    if (banner.action == tessaly::BannerAction::url && tessaly::isWebAddress(banner.url))
        return tessaly::openWebLink(banner.url);
    tessaly::debugPrintPretty(QStringLiteral("LobbyViewController"),
                              prefix + (banner.action ? caseName(*banner.action) : QString()));
    return false;
}

namespace {

void fill(ClickableAspectImage* view, const std::optional<Banner>& banner, const QString& prefix)
{
    if (!view || !banner)
        return;
    if (banner->action) {
        // The click comes long after this call, so the handler holds its own copy of the banner.
        const Banner chosen = *banner;
        view->setAction([chosen, prefix] { LobbyBanners::performBannerAction(chosen, prefix); });
    } else {
        // Takes away the action of a banner shown here earlier, which would otherwise answer
        // clicks on the new picture.
        view->setAction({});
    }
    view->setAccessibleName(tessaly::LocalizationKeys::banner());
    view->loadImage(banner->image);
}

} // namespace

void LobbyBanners::setupBanners(ClickableAspectImage* top, ClickableAspectImage* bottom)
{
    BannerManager& manager = BannerManager::shared();
    // Without a banner list both views stay untouched.
    if (!manager.banners())
        return;
    if (manager.hasTopBanners())
        fill(top, currentBanner(BannerPosition::top, manager.currentTopIndex), topPrefix);
    if (manager.hasRightBanners())
        fill(bottom, currentBanner(BannerPosition::right, manager.currentRightIndex), bottomPrefix);
}

} // namespace varnel
