#pragma once

#include "app/controls/BaseController.h"
#include "app/game/MacGamePopupDelegate.h"
#include "app/game/MacGamePopupType.h"
#include "app/game/MacGameSize.h"
#include "engine/connection/ConnectionStatusDelegate.h"
#include "engine/connection/PokerGameHandleDelegate.h"

#include <QPointer>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class AspectFillImage;
class BottomReplayerView;
class Button;
class DeferredWhileCovered;
class ClickableAspectImage;
class FoldCardsCV;
class GameBottomContainerView;
class MacGamePopupView;
class PauseView;
class PokerPlayerCell;
class HandView;
class LabelText;
class MacGameContainerView;
class OstrelAlertView;
class TableActionControls;
class TableSideViews;

// The controller of one table window. It joins its table the first time the
// window is shown (asking a private table's password first), covers the
// window with the loader until the table's snapshot arrives, lays the table
// out for the window's size class, and leaves the table when the window
// goes. It reads its table from the table manager by id whenever it needs
// it and keeps no copy.
class GameViewController : public BaseController,
                           public tessaly::ConnectionStatusDelegate,
                           public tessaly::PokerGameHandleDelegate,
                           public MacGamePopupDelegate {
    Q_OBJECT
public:
    static constexpr int closeDelayMs = 330;
    // The loader gives up on a snapshot that does not come.
    static constexpr int loaderTimeoutMs = 15000;

    explicit GameViewController(qint64 tableID, QObject* parent = nullptr);
    ~GameViewController() override;

    qint64 currentTableID() const { return currentTableID_; }
    std::shared_ptr<tessaly::ActiveTableModel> table() const;
    MacGameSize gameSize() const;

    // Whether the player holds a seat at this table (the table model says).
    bool isUserSeated() const;
    // Asks before leaving when seated; otherwise leaves at once.
    void requestLeaveTable();
    // Sends the leave request, forgets the table and closes the window a
    // moment later.
    void closeTable();
    // Lays the window out for a class; the same class again changes nothing.
    void updateGameSize(MacGameSize size);
    // Every control from the table model; put off while the window is
    // covered.
    void reloadTableControls();
    // The whole table from its snapshot; drops the loader.
    void reloadTable();
    void askTablePassword();

    MacGameContainerView* gameContainerView() const { return gameContainerView_; }
    LabelText* tableNameLabel() const { return tableNameLabel_; }
    LabelText* handStrengthLabel() const { return handStrengthLabel_; }
    HandView* currentHandIDView() const { return currentHandIDView_; }
    HandView* previousHandIDView() const { return previousHandIDView_; }
    // The betting bar, pre-actions, draw buttons and the table's popups.
    TableActionControls* actionControls() const { return actionControls_; }
    // The chat panel, the player notes and the spin-and-go reel.
    TableSideViews* sideViews() const { return sideViews_; }
    bool isLoaderShown() const { return loaderShown_; }
    bool shownPasswordOnViewAppeared() const { return shownPasswordOnViewAppeared_; }
    // The open password question, if any.
    OstrelAlertView* passwordPrompt() const;

    void connectionStatusDidChange(tessaly::ConnectionStatus status) override;
    void localize() override;

    // How many events naming this window's table by id it has heard.
    int tableEventsHeard() const { return tableEventsHeard_; }

    // Table events. Each one first checks that the event is this window's
    // (by the table id it carries, its model or its tournament); the events
    // that carry no usable table reach every window, which redraws from its
    // own table.
    void rabbitHuntingStarted(const tessaly::ServerMsg& record) override;
    void communityCardsChanged(const tessaly::CommunityCards&) override;
    void tableChanged(const tessaly::ServerMsg&) override;
    void bountyRingAwarded(const tessaly::ServerMsg& record) override;
    void bountyRingCollected(const tessaly::ServerMsg& record) override;
    void replaceCardsPeriodOver(const tessaly::ServerMsg& record) override;
    void runItTwiceChanged() override;
    void dealerStatusChanged() override;
    void tableInfoReceived(const tessaly::TableInfo& info) override;
    void playerTurnChanged(const tessaly::PlayerTurnChange& turn) override;
    void playerBid(const tessaly::ServerMsg& record) override;
    void playerBalanceChanged(const tessaly::ServerMsg& record) override;
    void handStarted(const tessaly::ServerMsg& record) override;
    void potsChanged(const QList<tessaly::PotDetail>&, qint64 tableID) override;
    void rebuyOffered(const tessaly::ServerMsg& record) override;
    void addOnOffered(const tessaly::ServerMsg& record) override;
    void reEntryOffered(const tessaly::ServerMsg& record) override;
    void playerStatusChanged(const tessaly::JsonReader& message) override;
    void playerLeft(const tessaly::JsonReader& message) override;
    void cardsRevealed(const tessaly::JsonReader& message) override;
    void cardsDiscarded(const tessaly::ServerMsg& record) override;
    void myCardsDealt(const tessaly::JsonReader& message) override;
    void hiddenCardsDealt(const tessaly::JsonReader& message) override;
    void potResultReceived(const tessaly::PotResult& result) override;
    void handEnded(qint64 tableID) override;
    void gameEnded(qint64 tournamentID) override;
    void showCardsAsked(const tessaly::ServerMsg& record) override;
    void timeBankUsed(const tessaly::ServerMsg& record) override;
    void playerValueChanged(const tessaly::ServerMsg& record) override;
    void gameStatusChanged(const tessaly::GameStatus& status) override;
    void playerDataReceived(const tessaly::JsonReader& message) override;
    void winnersDeclared() override {}
    void privateTablePasswordAnswered(bool accepted) override;
    void handTypeReceived(qint64 tableID) override;
    void handReplayDataReceived(const tessaly::HandReplayData& replay) override;
    void skipNextHandChanged(qint64 tableID) override;
    void rabbitHuntingOffered(qint64 tableID) override;
    void breakStateChanged() override;
    void chatMessageReceived(const tessaly::ServerMsg& record) override;
    void tournamentEndResultReceived(const tessaly::TournamentEndResult& result) override;
    void playerTurnCardsReturnChanged(const tessaly::PlayerTurnCardsReturnChange& turn) override;
    void mixedGameChanged() override;
    void variantAnnounced(const tessaly::ServerMsg& record) override;

    // Answers to the question popup.
    void popupButtonOneTapped() override;
    void popupButtonTwoTapped() override;
    void popupButtonThreeTapped() override;

    // The window's actions.
    void leaveTapped() { requestLeaveTable(); }
    void buyChipsTapped();
    // The add-chips flow: the buy-in popup with a countdown, or why not.
    void showBuyChips(int seconds);
    void changeStatus();
    void toggleR2T();
    void postBigBlindTapped();
    void askRabbitHunting();
    void leaveSeatTapped();
    void onStartReplayerLastHand();
    void prepareReplayer();
    void didSelectPlayerCellWithTag(int tag);
    // Asks for the seat unless the player already sits here.
    void takeSeat(qint64 tableID, qint64 seatIndex);
    void tripleDrawSelectionChanged(const QList<int>& indexes);
    void standPatTapped();
    void discardTapped();
    void showReEntryOffer();
    // The dealer-tip popup over the window (the dealer picture's click).
    void showDealerPopup();
    // The dealer picture from the table's dealer status; none clears it.
    void updateDealerPicture();
    // The buy-in popup of the add-chips flow; the betting controls set it.
    std::function<void(int seconds)> presentBuyInPopup;
    // Another player's note popup for a click on his seat.
    std::function<void(qint64 playerID)> presentPlayerNote;
    // The discard button's count follows the draw selection.
    std::function<void(int count)> onDiscardCountChanged;
    // What buying the remaining funds sends: the balance (hundredths of the
    // currency) in whole smallest units; nothing when there is none or it
    // does not fit.
    static std::optional<qint64> remainingFundsAmount(qint64 hundredths, qint64 multiplier);

    // The countdown of the turn running at this table, on each of the
    // engine's steps: the active seat's time bar follows it.
    void turnTimeChanged();
    // The active seat's time bar, when that seat is the player's.
    void updateActiveSeatTimer(bool isTimeBank, qint64 playerID, qreal seconds);

    // Redraws shared by the events.
    void updateHandIDViews();
    void updateR2TButton();
    void updateBottomButtons();
    void refreshBoard();
    void showWinningMessage(const tessaly::PotResult& result);
    // A transient text over the window; several may overlap.
    void showToast(const QString& text, double seconds);

    MacGamePopupView* gamePopup() const { return gamePopup_; }
    Button* buyChipsBtn() const { return buyChipsBtn_; }
    Button* r2TButton() const { return r2TButton_; }
    Button* leaveBtn() const { return leaveBtn_; }
    Button* backOrSitoutBtn() const { return backOrSitoutBtn_; }
    Button* leaveSeatButton() const { return leaveSeatButton_; }
    Button* postBigBlindButton() const { return postBigBlindButton_; }
    Button* askRabbitHuntingButton() const { return askRabbitHuntingButton_; }
    GameBottomContainerView* gameBottomContainerView() const { return gameBottomContainerView_; }
    PauseView* breakView() const { return breakView_; }
    BottomReplayerView* replayerView() const { return replayerView_; }
    ClickableAspectImage* dealerGirl() const { return dealerGirl_; }
    FoldCardsCV* foldedCV() const { return foldedCV_; }
    bool r2tEnabled() const { return r2tEnabled_; }
    bool backOrSitoutTapped() const { return backOrSitoutTapped_; }
    const QList<int>& tripleDrawCardsSelected() const { return tripleDrawCardsSelected_; }
    OstrelAlertView* reEntryAlert() const;
    // The toasts on screen now.
    QList<QWidget*> toasts();
    // The sit-out guard gives up on an answer that does not come.
    static constexpr int statusAnswerTimeoutMs = 10000;
    static constexpr int reEntryExpiryMs = 30000;
    static constexpr int replayPreparationDelayMs = 300;
    static constexpr int tableReloadDelayMs = 100;

protected:
    void setup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void viewDidAppear();
    void resignTextFields();
    void layoutView();
    void applySizeFonts();
    void updateTheme();
    void showLoader();
    void hideLoader();
    void finishClose();
    void prepareControls();
    void addTableEventListeners();
    // Shows the window's own controls by the table's rules.
    void refreshWindowControls(const tessaly::ActiveTableModel& model);
    void layoutControls();
    // The window's table, when this event's id names it.
    std::shared_ptr<tessaly::ActiveTableModel> tableFor(std::optional<qint64> tableID) const;
    // The seat of a player at this table.
    std::optional<int> seatOfPlayer(std::optional<qint64> playerID) const;
    void switchActiveSeat(int seatIndex);
    // The seat whose turn it is becomes the active one; its seat index.
    std::optional<int> switchToTurnOf(qint64 tableID, qint64 playerID);
    void clearActiveSeat();
    // The table's turns (to bet and to draw) report their countdown here.
    void followTurnClock();
    void stopActiveSeatTimer();
    void reloadChat();
    void sendBuyChips(qint64 amount);
    void sendDrawAnswer(const std::vector<qint64>& indexes);
    void answerQuestion(int button);
    void presentQuestion(MacGamePopupType type, int seconds, bool withoutTimer);
    void closeAfterTournamentEnd();
    void noteTableEvent(qint64 tableID)
    {
        if (tableID == currentTableID_)
            ++tableEventsHeard_;
    }

    qint64 currentTableID_;
    int tableEventsHeard_ = 0;
    bool appeared_ = false;
    bool loaderShown_ = false;
    bool closing_ = false;
    bool shownPasswordOnViewAppeared_ = false;
    TableActionControls* actionControls_ = nullptr;
    DeferredWhileCovered* whileCovered_ = nullptr;
    AspectFillImage* backgroundImage_ = nullptr;
    MacGameContainerView* gameContainerView_ = nullptr;
    LabelText* tableNameLabel_ = nullptr;
    LabelText* handStrengthLabel_ = nullptr;
    HandView* currentHandIDView_ = nullptr;
    HandView* previousHandIDView_ = nullptr;
    TableSideViews* sideViews_ = nullptr;
    QPointer<OstrelAlertView> passwordPrompt_;
    QPointer<OstrelAlertView> reEntryAlert_;
    // The player's own result while its box is up: the tournament's end,
    // when it follows, takes the box over.
    QPointer<OstrelAlertView> resultAlert_;
    MacGamePopupView* gamePopup_ = nullptr;
    Button* buyChipsBtn_ = nullptr;
    Button* r2TButton_ = nullptr;
    Button* leaveBtn_ = nullptr;
    Button* backOrSitoutBtn_ = nullptr;
    Button* leaveSeatButton_ = nullptr;
    Button* postBigBlindButton_ = nullptr;
    Button* askRabbitHuntingButton_ = nullptr;
    GameBottomContainerView* gameBottomContainerView_ = nullptr;
    PauseView* breakView_ = nullptr;
    BottomReplayerView* replayerView_ = nullptr;
    ClickableAspectImage* dealerGirl_ = nullptr;
    FoldCardsCV* foldedCV_ = nullptr;
    bool r2tEnabled_ = false;
    bool backOrSitoutTapped_ = false;
    // Counts the sit-out presses so that an old time-out never clears a
    // newer guard.
    int statusPress_ = 0;
    QList<int> tripleDrawCardsSelected_;
};

} // namespace varnel
