#pragma once

#include "app/controls/BaseController.h"
#include "app/game/MacGameSize.h"
#include "engine/connection/ConnectionStatusDelegate.h"
#include "engine/connection/PokerGameHandleDelegate.h"

#include <QPointer>
#include <QtGlobal>

#include <memory>

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class AspectFillImage;
class HandView;
class LabelText;
class MacGameContainerView;
class OstrelAlertView;
class TableActionControls;

// The controller of one table window. It joins its table the first time the
// window is shown (asking a private table's password first), covers the
// window with the loader until the table's snapshot arrives, lays the table
// out for the window's size class, and leaves the table when the window
// goes. It reads its table from the table manager by id whenever it needs
// it and keeps no copy.
class GameViewController : public BaseController,
                           public tessaly::ConnectionStatusDelegate,
                           public tessaly::PokerGameHandleDelegate {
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
    // Every control from the table model.
    void reloadTableControls();
    // The seats from the table's snapshot; drops the loader.
    void reloadTable();
    void askTablePassword();

    MacGameContainerView* gameContainerView() const { return gameContainerView_; }
    LabelText* tableNameLabel() const { return tableNameLabel_; }
    LabelText* handStrengthLabel() const { return handStrengthLabel_; }
    HandView* currentHandIDView() const { return currentHandIDView_; }
    HandView* previousHandIDView() const { return previousHandIDView_; }
    // The betting bar, pre-actions, draw buttons and the table's popups.
    TableActionControls* actionControls() const { return actionControls_; }
    bool isLoaderShown() const { return loaderShown_; }
    bool shownPasswordOnViewAppeared() const { return shownPasswordOnViewAppeared_; }
    // The open password question or leave question, if any.
    OstrelAlertView* passwordPrompt() const;
    OstrelAlertView* leaveQuestion() const;

    void connectionStatusDidChange(tessaly::ConnectionStatus status) override;
    void localize() override;

    // How many events naming this window's table by id it has heard.
    int tableEventsHeard() const { return tableEventsHeard_; }

    void rabbitHuntingStarted(const tessaly::ServerMsg&) override {}
    void communityCardsChanged(const tessaly::CommunityCards&) override {}
    void tableChanged(const tessaly::ServerMsg&) override {}
    void bountyRingAwarded(const tessaly::ServerMsg&) override {}
    void bountyRingCollected(const tessaly::ServerMsg&) override {}
    void replaceCardsPeriodOver(const tessaly::ServerMsg&) override {}
    void runItTwiceChanged() override {}
    void dealerStatusChanged() override {}
    void tableInfoReceived(const tessaly::TableInfo& info) override;
    void playerTurnChanged(const tessaly::PlayerTurnChange&) override {}
    void playerBid(const tessaly::ServerMsg&) override {}
    void playerBalanceChanged(const tessaly::ServerMsg&) override {}
    void handStarted(const tessaly::ServerMsg&) override {}
    void potsChanged(const QList<tessaly::PotDetail>&, qint64 tableID) override { noteTableEvent(tableID); }
    void rebuyOffered(const tessaly::ServerMsg&) override {}
    void addOnOffered(const tessaly::ServerMsg&) override {}
    void reEntryOffered(const tessaly::ServerMsg&) override {}
    void playerStatusChanged(const tessaly::JsonReader&) override {}
    void playerLeft(const tessaly::JsonReader&) override {}
    void cardsRevealed(const tessaly::JsonReader&) override {}
    void cardsDiscarded(const tessaly::ServerMsg&) override {}
    void myCardsDealt(const tessaly::JsonReader&) override {}
    void hiddenCardsDealt(const tessaly::JsonReader&) override {}
    void potResultReceived(const tessaly::PotResult&) override {}
    void handEnded(qint64 tableID) override { noteTableEvent(tableID); }
    void gameEnded(qint64) override {}
    void showCardsAsked(const tessaly::ServerMsg&) override {}
    void timeBankUsed(const tessaly::ServerMsg&) override {}
    void playerValueChanged(const tessaly::ServerMsg&) override {}
    void gameStatusChanged(const tessaly::GameStatus&) override {}
    void playerDataReceived(const tessaly::JsonReader&) override {}
    void winnersDeclared() override {}
    void privateTablePasswordAnswered(bool) override {}
    void handTypeReceived(qint64 tableID) override { noteTableEvent(tableID); }
    void handReplayDataReceived(const tessaly::HandReplayData&) override {}
    void skipNextHandChanged(qint64 tableID) override { noteTableEvent(tableID); }
    void rabbitHuntingOffered(qint64 tableID) override { noteTableEvent(tableID); }
    void breakStateChanged() override {}
    void chatMessageReceived(const tessaly::ServerMsg&) override {}
    void tournamentEndResultReceived(const tessaly::TournamentEndResult&) override {}
    void playerTurnCardsReturnChanged(const tessaly::PlayerTurnCardsReturnChange&) override {}
    void mixedGameChanged() override {}
    void variantAnnounced(const tessaly::ServerMsg&) override {}

protected:
    void setup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void viewDidAppear();
    void seatClicked(int tag);
    void layoutView();
    void applySizeFonts();
    void updateTheme();
    void showLoader();
    void hideLoader();
    void finishClose();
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
    AspectFillImage* backgroundImage_ = nullptr;
    MacGameContainerView* gameContainerView_ = nullptr;
    LabelText* tableNameLabel_ = nullptr;
    LabelText* handStrengthLabel_ = nullptr;
    HandView* currentHandIDView_ = nullptr;
    HandView* previousHandIDView_ = nullptr;
    QPointer<OstrelAlertView> passwordPrompt_;
    QPointer<OstrelAlertView> leaveQuestion_;
};

} // namespace varnel
