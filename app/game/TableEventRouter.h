#pragma once

#include "engine/connection/PokerGameHandleDelegate.h"

#include <QPointer>
#include <QtGlobal>

namespace varnel {

class TableWindow;
class OstrelAlertView;
class TableToast;

// The table events as one table window hears them. Each one first checks
// that the event is this window's (by the table id it carries, its model or
// its tournament) and only then has the window redraw what it touches; the
// events that name no table reach every window, which redraws from its own.
// The window owns it and registers it with the dispatcher; it leaves the
// dispatcher when it goes.
class TableEventRouter : public tessaly::PokerGameHandleDelegate {
public:
    explicit TableEventRouter(TableWindow& window) : window_(window) {}

    // How many events naming this window's table by id it has heard.
    int tableEventsHeard() const { return tableEventsHeard_; }
    // How many of the redraws that name a table by id alone (run it twice,
    // dealer status, break, mixed game) this window made.
    int tableRedraws() const { return tableRedraws_; }

    void rabbitHuntingStarted(const tessaly::ServerMsg& record) override;
    void communityCardsChanged(const tessaly::CommunityCards&) override;
    void tableChanged(const tessaly::ServerMsg&) override;
    void bountyRingAwarded(const tessaly::ServerMsg& record) override;
    void bountyRingCollected(const tessaly::ServerMsg& record) override;
    void replaceCardsPeriodOver(const tessaly::ServerMsg& record) override;
    void runItTwiceChanged(qint64 tableID) override;
    void dealerStatusChanged(qint64 tableID) override;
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
    void winnersDeclared(qint64) override {}
    void privateTablePasswordAnswered(bool accepted) override;
    void handTypeReceived(qint64 tableID) override;
    void handReplayDataReceived(const tessaly::HandReplayData& replay) override;
    void skipNextHandChanged(qint64 tableID) override;
    void rabbitHuntingOffered(qint64 tableID) override;
    void breakStateChanged(qint64 tableID) override;
    void chatMessageReceived(const tessaly::ServerMsg& record) override;
    void tournamentEndResultReceived(const tessaly::TournamentEndResult& result) override;
    void playerTurnCardsReturnChanged(const tessaly::PlayerTurnCardsReturnChange& turn) override;
    void mixedGameChanged(qint64 tableID) override;
    void variantAnnounced(const tessaly::ServerMsg& record) override;

private:
    void noteTableEvent(qint64 tableID);
    // Whether a redraw naming tableID is this window's: its own table, or
    // none named (0), when every window redraws from its own.
    bool redrawsFor(qint64 tableID);

    TableWindow& window_;
    // The player's own result while its box is up: the tournament's end,
    // when it follows, takes the box over.
    QPointer<OstrelAlertView> resultAlert_;
    // The word that the player's turn could not be read, while it is up.
    QPointer<TableToast> unreadableTurn_;
    int tableEventsHeard_ = 0;
    int tableRedraws_ = 0;
};

} // namespace varnel
