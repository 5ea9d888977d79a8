#pragma once

#include "app/controls/BaseController.h"
#include "app/game/TableWindow.h"
#include "app/table/MacGameSize.h"
#include "engine/connection/ConnectionStatusDelegate.h"

#include <QFlags>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly {
class ActiveTableModel;
class PotResult;
}

namespace varnel {

class CanvasMessagePopup;
class CanvasOverlay;
class DeferredWhileCovered;
class FoldCardsCV;
class PokerPlayerCell;
class HandView;
class MacGameContainerView;
class TableActionControls;
class TableBuyChips;
class TableReplayerControls;
class TableDealerPicture;
class TableEventRouter;
class TableJoin;
class TableToasts;
class TableAnnouncements;
class PendingRequest;
class TableToast;
class TableTurnClock;
class TableDrawControls;
class TableQuestions;
class TableWindowChrome;
class TableSideViews;
class TextItem;

// The controller of one table window. It joins its table the first time the
// window is shown (asking a private table's password first), covers the
// window with the loader until the table's snapshot arrives, lays the table
// out for the window's size class, and leaves the table when the window
// goes. It reads its table from the table manager by id whenever it needs
// it and keeps no copy.
class GameViewController : public BaseController,
                           public TableWindow,
                           public tessaly::ConnectionStatusDelegate {
    Q_OBJECT

public:
    explicit GameViewController(qint64 tableID, QObject* parent = nullptr);
    ~GameViewController() override;

    qint64 currentTableID() const override { return currentTableID_; }
    std::shared_ptr<tessaly::ActiveTableModel> table() const override;
    std::shared_ptr<tessaly::ActiveTableModel> tableFor(std::optional<qint64> tableID) const override;
    MacGameSize gameSize() const override;
    QObject* lifetime() override { return this; }
    QWidget* view() override { return BaseController::view(); }
    bool isViewLoaded() const override { return BaseController::isViewLoaded(); }
    AlertManager& alertManager() override { return BaseController::alertManager(); }
    void showAlert(const QString& title, const QString& message, std::function<void()> completion) override
    {
        BaseController::showAlert(title, message, std::move(completion));
    }
    void showNotice(const QString& title, const QString& message) override;

    // Whether the player holds a seat at this table (the table model says).
    bool isUserSeated() const;
    // Whether the player has a turn to act on here, the betting bar his.
    bool holdsOpenTurn() const;
    // Where, on the desktop, the controls he plays with lie: the betting
    // bar's place (shown or not: his turn comes there) and the leave,
    // sit-out and leave-seat buttons shown. None before the view loads.
    QList<QRect> barsOnScreen() const;
    // Asks before leaving when seated; otherwise leaves at once.
    void requestLeaveTable() override;
    // Sends the leave request, forgets the table and closes the window a
    // moment later.
    void closeTable() override;
    // Closes the window of a tournament that has ended and shows the lobby.
    void closeAfterTournamentEnd() override;
    // Lays the window out for a class; the same class again changes nothing.
    void updateGameSize(MacGameSize size);
    // The window's controls in the parts a table's event may change.
    using ControlsPart = varnel::ControlsPart;
    using ControlsParts = varnel::ControlsParts;
    static constexpr ControlsParts everyControl = varnel::everyControl;

    // The parts of the controls an event changed; a covered window reads
    // every control when it shows again (reloadTableControls reads every
    // control).
    void reloadControls(ControlsParts parts) override;
    // Redraws what a table event changed, each thing once, from the table
    // model: the one call the event router makes for an event.
    void apply(const TableChange& change) override;
    // How many times the window read every control from its table again.
    int controlsReloads() const { return controlsReloads_; }
    // The whole table from its snapshot; drops the loader.
    void reloadTable() override;

    MacGameContainerView* gameContainerView() const override { return gameContainerView_; }
    // The window's lines and hand numbers are painted by the table surface.
    TextItem* tableNameLabel() const { return tableNameLabel_; }
    TextItem* handStrengthLabel() const { return handStrengthLabel_; }
    HandView* currentHandIDView() const override { return currentHandIDView_; }
    HandView* previousHandIDView() const override { return previousHandIDView_; }
    // The betting bar, pre-actions, draw buttons and the table's popups.
    TableActionControls* actionControls() const override { return actionControls_; }
    // The chat panel, the player notes and the spin-and-go reel.
    TableSideViews* sideViews() const { return sideViews_; }

    void connectionStatusDidChange(tessaly::ConnectionStatus status) override;
    void localize() override;

    // The window's answers to table events, each for this window's table.
    TableEventRouter* tableEvents() const { return tableEvents_.get(); }
    TableTurnClock* turnClock() const override { return turnClock_.get(); }
    TableDrawControls* drawControls() const override { return drawControls_.get(); }
    TableQuestions* questions() const override { return questions_.get(); }
    TableWindowChrome* chrome() const { return chrome_.get(); }
    // The add-chips flow.
    TableBuyChips* buyChips() const override { return buyChips_.get(); }
    // The replayer's bar and the previous hand's replay.
    TableReplayerControls* replayer() const override { return replayer_.get(); }
    // The join, a private table's password and the loader until the
    // snapshot.
    TableJoin* join() const { return join_.get(); }
    // Whether the window is on its way out: nothing new opens over it.
    bool isClosing() const override { return closing_; }
    // The dealer's picture and its tip popup.
    TableDealerPicture* dealer() const override { return dealer_.get(); }
    // The transient texts over the window.
    TableToasts* toasts() const override { return toasts_.get(); }
    // What a screen reader hears of the hand, wherever the keyboard is.
    TableAnnouncements* announcements() const override { return announcements_.get(); }


    void didSelectPlayerCellWithTag(int tag);
    // Asks for the seat unless the player already sits here or a seat asked
    // for is still unanswered; a toast says the server is asked meanwhile.
    void takeSeat(qint64 tableID, qint64 seatIndex);
    // The server seated the player: the seat asked for is answered.
    void seatAnswered() override;
    void presentQuestion(MacGamePopupType type, int seconds, bool withoutTimer) override;
    // The seat asked for and not yet answered; none before the first.
    PendingRequest* seatRequest() const { return seatRequest_.get(); }
    // The window's notice popup, once it has shown a notice.
    CanvasMessagePopup* notice() const;
    // Another player's note popup for a click on his seat.
    std::function<void(qint64 playerID)> presentPlayerNote;
    // Where "Go to lobby" leads once a tournament has ended.
    std::function<void()> showLobby;


    // Redraws shared by the events.
    void updateHandIDViews() override;
    // The hand's strength under the table, as wide as its words.
    void setHandStrength(const QString& text) override;
    void refreshBoard();
    void reloadChat();
    // The seat of a player at this table.
    std::optional<int> seatOfPlayer(std::optional<qint64> playerID) const override;

    FoldCardsCV* foldedCV() const override { return foldedCV_; }
    // The connection's state painted over the window; none until first shown.
    CanvasOverlay* connectionOverlay() const { return overlay_.get(); }

protected:
    void setup() override;
    void putOverlay(std::function<QString()> message, bool autoHide, const QString& detail) override;
    void takeOverlay(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void viewDidAppear();
    void resignTextFields();
    void layoutView();
    // The tournament details clear of the seats, the window's buttons and
    // the table's name, where they stand now.
    void placeDetails();
    void placeHandStrength();
    // Hides the text fields over the surface while something it paints
    // covers them (a question, a break notice, the connection's overlay).
    void coverTextFields();
    void applySizeFonts();
    void updateTheme();
    void finishClose();
    void prepareControls();
    void addTableEventListeners();
    void reloadPotLabel(const tessaly::ActiveTableModel& model);

    qint64 currentTableID_;
    std::unique_ptr<TableEventRouter> tableEvents_;
    std::unique_ptr<TableTurnClock> turnClock_;
    std::unique_ptr<TableDrawControls> drawControls_;
    std::unique_ptr<TableQuestions> questions_;
    std::unique_ptr<TableWindowChrome> chrome_;
    std::unique_ptr<TableBuyChips> buyChips_;
    std::unique_ptr<TableReplayerControls> replayer_;
    std::unique_ptr<TableJoin> join_;
    std::unique_ptr<TableDealerPicture> dealer_;
    std::unique_ptr<TableToasts> toasts_;
    std::unique_ptr<TableAnnouncements> announcements_;
    std::unique_ptr<PendingRequest> seatRequest_;
    // Owned here, not by the canvas: it goes before the canvas does.
    std::unique_ptr<CanvasMessagePopup> notice_;
    std::unique_ptr<CanvasOverlay> overlay_;
    QPointer<TableToast> seatPending_;
    bool appeared_ = false;
    bool closing_ = false;
    int controlsReloads_ = 0;
    TableActionControls* actionControls_ = nullptr;
    DeferredWhileCovered* whileCovered_ = nullptr;
    MacGameContainerView* gameContainerView_ = nullptr;
    // Let go before the base's alerts go: one still shown releases the
    // surface's modal hold as it goes.
    QMetaObject::Connection modalChanged_;
    TextItem* tableNameLabel_ = nullptr;
    TextItem* handStrengthLabel_ = nullptr;
    HandView* currentHandIDView_ = nullptr;
    HandView* previousHandIDView_ = nullptr;
    TableSideViews* sideViews_ = nullptr;
    FoldCardsCV* foldedCV_ = nullptr;
};

} // namespace varnel
