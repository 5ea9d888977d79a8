#pragma once

#include "app/controls/BaseView.h"
#include "engine/lobby/LobbyTable.h"

namespace varnel {

class ClickableAspectImage;
class LobbyChatView;
class LobbyProfileView;
class LobbySectionContainerView;

// The lobby's right-hand column, top to bottom: the profile panel, the
// preview section, the lower banner and, when the site enables it, the lobby
// chat, which opens upwards over the banner. It also fills the upper banner
// the lobby places beside its logo.
class LobbySidePanels : public BaseView {
    Q_OBJECT
public:
    static constexpr int profileHeight = 174;
    static constexpr int sectionGap = 20;
    static constexpr int sectionHeight = 300;

    // The upper banner lives in the lobby's own view.
    explicit LobbySidePanels(ClickableAspectImage* topRightBanner, QWidget* parent = nullptr);

    LobbyProfileView* profileView() const { return profileView_; }
    LobbySectionContainerView* segmentContainerView() const { return segmentContainerView_; }
    ClickableAspectImage* topRightBanner() const { return topRightBanner_; }
    ClickableAspectImage* bottomRightBanner() const { return bottomRightBanner_; }
    // Null when the site settings leave lobby chat off.
    LobbyChatView* chatView() const { return chatView_; }

    // The selected entry (none: nothing selected); the lower banner shows
    // on every game model but the cash tables.
    void setSectionTable(tessaly::LobbyTablePtr entry);
    void setupBanners();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutViews();

    LobbyProfileView* profileView_;
    LobbySectionContainerView* segmentContainerView_;
    ClickableAspectImage* topRightBanner_;
    ClickableAspectImage* bottomRightBanner_;
    LobbyChatView* chatView_ = nullptr;
};

} // namespace varnel
