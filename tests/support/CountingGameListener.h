/*
 * Stands in for a table window in tests that care how often the listener is called, not what is
 * drawn. Each callback adds one to a shared counter and ignores its arguments, except the street
 * change, which also records its table and new status. Nothing here calls back into the engine, so
 * listening does not alter the run being measured.
 */
#pragma once

#include "engine/connection/PokerGameHandleDelegate.h"
#include "engine/table/GameStatus.h"

#include <QList>

#include <utility>

namespace tessaly::testing {

// A table window that only counts what it hears: the one registered listener
// of the benchmarks and fuzzers. It keeps the streets it was told of, by
// table, so a test sees a street dealt twice.
class CountingGameListener : public PokerGameHandleDelegate {
public:
    // One total over all callbacks and tables. Nothing here resets it, so a test that wants the
    // calls of one stretch takes the difference of two readings.
    long long calls = 0;
    // In the order heard, with tables mixed and repeats kept: the same street told twice for table
    // 7 leaves two equal pairs. It grows by one entry with each status change and is not trimmed
    // here.
    QList<std::pair<qint64, GameStatusType>> streets;

    // A callback without its own override here would not be counted, so one added to the delegate
    // needs a line in this class too.
    void rabbitHuntingStarted(const ServerMsg&) override { ++calls; }
    void communityCardsChanged(const CommunityCards&) override { ++calls; }
    void tableChanged(const ServerMsg&) override { ++calls; }
    void bountyRingAwarded(const ServerMsg&) override { ++calls; }
    void bountyRingCollected(const ServerMsg&) override { ++calls; }
    void replaceCardsPeriodOver(const ServerMsg&) override { ++calls; }
    void runItTwiceChanged(qint64) override { ++calls; }
    void dealerStatusChanged(qint64) override { ++calls; }
    void tableInfoReceived(const TableInfo&) override { ++calls; }
    void playerTurnChanged(const PlayerTurnChange&) override { ++calls; }
    void playerBid(const ServerMsg&) override { ++calls; }
    void playerBalanceChanged(const ServerMsg&) override { ++calls; }
    void handStarted(const ServerMsg&) override { ++calls; }
    void potsChanged(const QList<PotDetail>&, qint64) override { ++calls; }
    void rebuyOffered(const ServerMsg&) override { ++calls; }
    void addOnOffered(const ServerMsg&) override { ++calls; }
    void reEntryOffered(const ServerMsg&) override { ++calls; }
    void playerStatusChanged(const JsonReader&) override { ++calls; }
    void playerLeft(const JsonReader&) override { ++calls; }
    void cardsRevealed(const JsonReader&) override { ++calls; }
    void cardsDiscarded(const ServerMsg&) override { ++calls; }
    void myCardsDealt(const JsonReader&) override { ++calls; }
    void hiddenCardsDealt(const JsonReader&) override { ++calls; }
    void potResultReceived(const PotResult&) override { ++calls; }
    void handEnded(qint64) override { ++calls; }
    void gameEnded(qint64) override { ++calls; }
    void showCardsAsked(const ServerMsg&) override { ++calls; }
    void timeBankUsed(const ServerMsg&) override { ++calls; }
    void playerValueChanged(const ServerMsg&) override { ++calls; }
    void gameStatusChanged(const GameStatus& status) override
    {
        // A street change counts as a call as well, so calls grows at least as fast as streets.
        ++calls;
        // Only the id and the new status are kept, so the entry does not depend on the status
        // object after the call returns.
        streets.append({status.tableID, status.newStatus});
    }
    void playerDataReceived(const JsonReader&) override { ++calls; }
    void winnersDeclared(qint64) override { ++calls; }
    void privateTablePasswordAnswered(bool) override { ++calls; }
    void handTypeReceived(qint64) override { ++calls; }
    void handReplayDataReceived(const HandReplayData&) override { ++calls; }
    void skipNextHandChanged(qint64) override { ++calls; }
    void rabbitHuntingOffered(qint64) override { ++calls; }
    void breakStateChanged(qint64) override { ++calls; }
    void chatMessageReceived(const ServerMsg&) override { ++calls; }
    void tournamentEndResultReceived(const TournamentEndResult&) override { ++calls; }
    void playerTurnCardsReturnChanged(const PlayerTurnCardsReturnChange&) override { ++calls; }
    void mixedGameChanged(qint64) override { ++calls; }
    void variantAnnounced(const ServerMsg&) override { ++calls; }
};

} // namespace tessaly::testing
