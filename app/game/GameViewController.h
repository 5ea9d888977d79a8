#pragma once

#include "app/controls/BaseController.h"
#include "app/game/MacGameSize.h"
#include "engine/connection/ConnectionStatusDelegate.h"
#include "engine/connection/PokerGameHandleDelegate.h"

#include <QtGlobal>

namespace varnel {

// The controller of one table window. For now it holds the table's place:
// it listens for the connection state while it lives, hears the table events
// from its load until its window closes, leaves its table and closes its
// window; the table surface comes with the game window and gives the table
// events their meaning.
class GameViewController : public BaseController,
                           public tessaly::ConnectionStatusDelegate,
                           public tessaly::PokerGameHandleDelegate {
    Q_OBJECT
public:
    static constexpr int closeDelayMs = 330;

    explicit GameViewController(qint64 tableID, QObject* parent = nullptr);
    ~GameViewController() override;

    qint64 currentTableID() const { return currentTableID_; }
    MacGameSize gameSize() const { return gameSize_; }

    // Whether the player holds a seat at this table.
    bool isUserSeated() const;
    // Asks before leaving when seated; otherwise leaves at once.
    void requestLeaveTable();
    // Sends the leave request, forgets the table and closes the window a
    // moment later.
    void closeTable();
    void updateGameSize(MacGameSize size);

    void connectionStatusDidChange(tessaly::ConnectionStatus status) override;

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
    void tableInfoReceived(const tessaly::TableInfo&) override {}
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

private:
    void noteTableEvent(qint64 tableID)
    {
        if (tableID == currentTableID_)
            ++tableEventsHeard_;
    }

    qint64 currentTableID_;
    int tableEventsHeard_ = 0;
    MacGameSize gameSize_ = MacGameSize::verySmall;
};

} // namespace varnel
