#pragma once

#include "app/game/GameViewController.h"
#include "app/game/MacGamePopupType.h"
#include "engine/connection/ServerMsg.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class BottomReplayerView;
class Button;
class ClickableAspectImage;
class FoldCardsCV;
class GameBottomContainerView;
class GameViewController;
class MacGameContainerView;
class MacGamePopupView;
class OstrelAlertView;
class PauseView;

// The table window's own controls: the buttons beside the table (buy chips,
// run it twice, leave, sit out or back, leave the seat, post the big blind,
// rabbit hunting), the bottom bar and the break notice. It shows them by the
// table's rules, places them for the size class and carries out their
// presses.
class TableWindowChrome {
public:
    explicit TableWindowChrome(GameViewController& window) : window_(window) {}

    // The window's actions.
    void leaveTapped() { window_.requestLeaveTable(); }
    void buyChipsTapped();
    void changeStatus();
    void toggleR2T();
    void postBigBlindTapped();
    void askRabbitHunting();
    void leaveSeatTapped();
    void updateR2TButton();
    void updateBottomButtons();
    Button* buyChipsBtn() const { return window_.buyChipsBtn_; }
    Button* r2TButton() const { return window_.r2TButton_; }
    Button* leaveBtn() const { return window_.leaveBtn_; }
    Button* backOrSitoutBtn() const { return window_.backOrSitoutBtn_; }
    Button* leaveSeatButton() const { return window_.leaveSeatButton_; }
    Button* postBigBlindButton() const { return window_.postBigBlindButton_; }
    Button* askRabbitHuntingButton() const { return window_.askRabbitHuntingButton_; }
    GameBottomContainerView* gameBottomContainerView() const { return window_.gameBottomContainerView_; }
    PauseView* breakView() const { return window_.breakView_; }
    bool r2tEnabled() const { return window_.r2tEnabled_; }
    bool backOrSitoutTapped() const { return window_.backOrSitoutTapped_; }
    // Shows the window's own controls by the table's rules.
    void refreshWindowControls(const tessaly::ActiveTableModel& model);
    void layoutControls();

    // The bounty badge under the pot: the table's bounty ring in the table's
    // currency, hidden while there is none.
    static void showDealerBounty(MacGameContainerView& surface, const tessaly::ActiveTableModel& model);

private:
    GameViewController& window_;
};

} // namespace varnel
