/*
 * Lays out a column of fixed-height panels, with a banner taking the space left below them and an
 * optional chat pinned to the bottom edge. Geometry is recomputed on every resize and whenever the
 * chat reports a state change. Both banners are filled once at construction and again on each
 * banner notification.
 */
#include "app/lobby/LobbySidePanels.h"

#include "app/controls/ClickableAspectImage.h"
#include "app/controls/ViewLayer.h"
#include "app/lobby/LobbyBanners.h"
#include "app/lobby/LobbyChatView.h"
#include "app/lobby/LobbyProfileView.h"
#include "app/lobby/LobbySectionContainerView.h"
#include "engine/account/UserManager.h"
#include "engine/lobby/PokerFilters.h"

namespace varnel {

// topRightBanner is only stored, not reparented, and later banner updates use it again, so it must
// stay alive as long as they can arrive.
LobbySidePanels::LobbySidePanels(ClickableAspectImage* topRightBanner, QWidget* parent)
    : BaseView(parent),
      profileView_(new LobbyProfileView(this)),
      segmentContainerView_(new LobbySectionContainerView(this)),
      topRightBanner_(topRightBanner),
      bottomRightBanner_(new ClickableAspectImage(std::nullopt, this))
{
    setObjectName(QStringLiteral("lobbyRightHandSection"));
    bottomRightBanner_->setObjectName(QStringLiteral("bottomRightBanner"));
    ViewLayer::setCornerRadius(bottomRightBanner_, 8);
    bottomRightBanner_->setVisible(tessaly::PokerFilters::shared().selectedGameModel() != tessaly::LobbyGameModel::ring);
    const auto& setting = tessaly::UserManager::shared().setting;
    // The setting is read only here, so a later change to it neither creates nor removes the chat
    // in this instance.
    if (setting && setting->ChatLobbyEnable) {
        chatView_ = new LobbyChatView(this);
        // The flag is ignored because layoutViews asks the chat itself whether it is open.
        chatView_->setOnChatStateChanged([this](bool) { layoutViews(); });
    }
    addListener(tessaly::NotificationNames::updateBanners, &LobbySidePanels::setupBanners);
    setupBanners();
}

void LobbySidePanels::setSectionTable(tessaly::LobbyTablePtr entry)
{
    bottomRightBanner_->setVisible(tessaly::PokerFilters::shared().selectedGameModel() != tessaly::LobbyGameModel::ring);
    segmentContainerView_->setTable(std::move(entry));
}

void LobbySidePanels::setupBanners()
{
    LobbyBanners::setupBanners(topRightBanner_, bottomRightBanner_);
}

void LobbySidePanels::layoutViews()
{
    const int w = width();
    const int h = height();
    profileView_->setGeometry(0, 0, w, profileHeight);
    const int sectionTop = profileHeight + sectionGap;
    segmentContainerView_->setGeometry(0, sectionTop, w, sectionHeight);
    const int bannerTop = sectionTop + sectionHeight + 10;
    // bannerTop is 174 + 20 + 300 + 10 = 504, so a column 700 high leaves the banner 146, and one
    // of 554 or less leaves it 0.
    bottomRightBanner_->setGeometry(0, bannerTop, w, qMax(0, h - 50 - bannerTop));
    if (chatView_) {
        const int chatHeight = chatView_->isOpened() ? LobbyChatView::openHeight : LobbyChatView::collapsedHeight;
        // The bottom edge stays at h, so a change of height moves only the top edge; raising the
        // chat keeps it above the banner where they overlap.
        chatView_->setGeometry(0, h - chatHeight, w, chatHeight);
        chatView_->raise();
    }
}

void LobbySidePanels::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    layoutViews();
}

} // namespace varnel
