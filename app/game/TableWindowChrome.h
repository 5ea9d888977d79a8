#pragma once

#include "app/controls/ButtonItem.h"
#include "app/game/TableWindow.h"
#include "app/game/MacGamePopupType.h"
#include "engine/connection/ServerMsg.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class FoldCardsCV;
class GameBottomContainerView;
class TableWindow;
class MacGameContainerView;
class OstrelAlertView;
class PauseView;

// The table window's own controls: the buttons beside the table (buy chips,
// run it twice, leave, sit out or back, leave the seat, post the big blind,
// rabbit hunting), the bottom bar and the break notice. It shows them by the
// table's rules, places them for the size class and carries out their
// presses. The buttons and the notice are painted by the table surface, the
// buttons over everything else it paints but the notice, which leaves them
// uncovered.
class TableWindowChrome {
public:
    explicit TableWindowChrome(TableWindow& window);
    ~TableWindowChrome();

    // Makes the window's controls on its table surface, hidden until the
    // table's rules show them.
    void build();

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
    // The words of the controls that do not change with the table's state.
    void localize();
    // "Sit out" or "I'm back" and "Leave seat" in the size class's font.
    void updateStatusTitles(const tessaly::ActiveTableModel& model);
    ButtonItem* buyChipsBtn() const { return buyChipsBtn_; }
    ButtonItem* r2TButton() const { return r2TButton_; }
    ButtonItem* leaveBtn() const { return leaveBtn_; }
    ButtonItem* backOrSitoutBtn() const { return backOrSitoutBtn_; }
    ButtonItem* leaveSeatButton() const { return leaveSeatButton_; }
    ButtonItem* postBigBlindButton() const { return postBigBlindButton_; }
    ButtonItem* askRabbitHuntingButton() const { return askRabbitHuntingButton_; }
    GameBottomContainerView* gameBottomContainerView() const { return gameBottomContainerView_.get(); }
    PauseView* breakView() const { return breakView_.get(); }
    bool r2tEnabled() const { return r2tEnabled_; }
    void setR2tEnabled(bool enabled) { r2tEnabled_ = enabled; }
    bool backOrSitoutTapped() const { return backOrSitoutTapped_; }
    // The seat-status answer lifts the sit-out guard.
    void statusAnswered() { backOrSitoutTapped_ = false; }
    // Shows the window's own controls by the table's rules.
    void refreshWindowControls(const tessaly::ActiveTableModel& model);
    // The post-big-blind and rabbit-hunting buttons alone, as their own
    // events change them.
    void refreshHandButtons(const tessaly::ActiveTableModel& model);
    void layoutControls();

    // The bounty badge under the pot: the table's bounty ring in the table's
    // currency, hidden while there is none.
    static void showDealerBounty(MacGameContainerView& surface, const tessaly::ActiveTableModel& model);

private:
    // The sit-out and leave-seat buttons under the leave button, each as
    // large as its title needs.
    void placeSideButtons();
    // In window coordinates, as the other controls are placed.
    void placeButton(PaintedItem* button, const QRect& place);
    // A place in window coordinates on the table surface.
    QRect onSurface(const QRect& place) const;
    // The break notice dims the window but leaves its shown buttons clear.
    void uncoverButtons();

    TableWindow& window_;
    ButtonItem* buyChipsBtn_ = nullptr;
    ButtonItem* r2TButton_ = nullptr;
    ButtonItem* leaveBtn_ = nullptr;
    ButtonItem* backOrSitoutBtn_ = nullptr;
    ButtonItem* leaveSeatButton_ = nullptr;
    ButtonItem* postBigBlindButton_ = nullptr;
    ButtonItem* askRabbitHuntingButton_ = nullptr;
    std::unique_ptr<GameBottomContainerView> gameBottomContainerView_;
    std::unique_ptr<PauseView> breakView_;
    bool r2tEnabled_ = false;
    bool backOrSitoutTapped_ = false;
    // Counts the sit-out presses so that an old time-out never clears a
    // newer guard.
    int statusPress_ = 0;
};

} // namespace varnel
