/*
 * Stands in for a table window in tests: every call the engine makes on the delegate is turned
 * into a line of text and kept in order, so a test can compare, filter or clear the list. Each
 * override builds its line and hands it to note, some of them through named, which also keeps the
 * table's id. A test can set onCall to act in the middle of a call, while the engine is still
 * telling its listeners.
 */
#pragma once

#include "engine/connection/PokerGameHandleDelegate.h"
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/JsonReader.h"
#include "engine/table/GameStatus.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"

#include <QStringList>

#include <functional>

namespace tessaly::testing {

// A table window that writes down every call as "requirement argument".
class RecordingGameListener : public PokerGameHandleDelegate {
public:
    // A name tells several windows apart when their lines are compared; without one the lines
    // carry no prefix.
    explicit RecordingGameListener(QString name = QString()) : name(std::move(name)) {}

    // The line is stored before onCall runs, so the hook finds its own call last in the list. The
    // hook gets the call without the window's name: a window named "a" stores "a handEnded 31" and
    // passes on "handEnded 31".
    void note(const QString& call)
    {
        calls << (name.isEmpty() ? call : name + u' ' + call);
        // The hook is optional, and calling an empty std::function would throw.
        if (onCall)
            onCall(call);
    }
    // Messages are noted by their type number, not by their table: a message of type 21 gives
    // "playerBid 21".
    static QString id(const ServerMsg& r) { return QString::number(r.MsgTypeValue); }
    // The redraws that name their table by id alone: noted by name, the id
    // kept apart.
    void named(qint64 tableID, const QString& call)
    {
        // Added before the call is noted, so onCall already finds the table's id here.
        tablesNamed << tableID;
        note(call);
    }

    void rabbitHuntingStarted(const ServerMsg& r) override { note("rabbitHuntingStarted " + id(r)); }
    // Noted without an argument, as are the other calls that put no value in their line: a test
    // sees that they came and in which order, but not what they carried.
    void communityCardsChanged(const CommunityCards&) override { note("communityCardsChanged"); }
    void tableChanged(const ServerMsg& r) override { note("tableChanged " + id(r)); }
    void bountyRingAwarded(const ServerMsg& r) override { note("bountyRingAwarded " + id(r)); }
    void bountyRingCollected(const ServerMsg& r) override { note("bountyRingCollected " + id(r)); }
    void replaceCardsPeriodOver(const ServerMsg& r) override { note("replaceCardsPeriodOver " + id(r)); }
    void runItTwiceChanged(qint64 t) override { named(t, "runItTwiceChanged"); }
    void dealerStatusChanged(qint64 t) override { named(t, "dealerStatusChanged"); }
    void tableInfoReceived(const TableInfo& info) override { note("tableInfoReceived " + QString::number(info.tableID)); }
    void playerTurnChanged(const PlayerTurnChange& t) override { note("playerTurnChanged " + QString::number(t.playerID)); }
    void playerBid(const ServerMsg& r) override { note("playerBid " + id(r)); }
    void playerBalanceChanged(const ServerMsg& r) override { note("playerBalanceChanged " + id(r)); }
    void handStarted(const ServerMsg& r) override { note("handStarted " + id(r)); }
    // The number of pots comes first and the table second, so two pots at table 31 give
    // "potsChanged 2 31".
    void potsChanged(const QList<PotDetail>& pots, qint64 table) override
    {
        note(QStringLiteral("potsChanged %1 %2").arg(pots.size()).arg(table));
    }
    void rebuyOffered(const ServerMsg& r) override { note("rebuyOffered " + id(r)); }
    void addOnOffered(const ServerMsg& r) override { note("addOnOffered " + id(r)); }
    void reEntryOffered(const ServerMsg& r) override { note("reEntryOffered " + id(r)); }
    void playerStatusChanged(const JsonReader&) override { note("playerStatusChanged"); }
    void playerLeft(const JsonReader&) override { note("playerLeft"); }
    void cardsRevealed(const JsonReader&) override { note("cardsRevealed"); }
    void cardsDiscarded(const ServerMsg& r) override { note("cardsDiscarded " + id(r)); }
    void myCardsDealt(const JsonReader&) override { note("myCardsDealt"); }
    void hiddenCardsDealt(const JsonReader&) override { note("hiddenCardsDealt"); }
    void potResultReceived(const PotResult&) override { note("potResultReceived"); }
    void handEnded(qint64 table) override { note("handEnded " + QString::number(table)); }
    void gameEnded(qint64 tournament) override { note("gameEnded " + QString::number(tournament)); }
    void showCardsAsked(const ServerMsg& r) override { note("showCardsAsked " + id(r)); }
    void timeBankUsed(const ServerMsg& r) override { note("timeBankUsed " + id(r)); }
    void playerValueChanged(const ServerMsg& r) override { note("playerValueChanged " + id(r)); }
    // Only the new status is written, as its raw number.
    void gameStatusChanged(const GameStatus& s) override
    {
        note("gameStatusChanged " + QString::number(rawValue(s.newStatus)));
    }
    // The line ends with the message's Value read as text, so news of two different values can be
    // told apart.
    void playerDataReceived(const JsonReader& m) override { note("playerDataReceived " + m["Value"].toText()); }
    void winnersDeclared(qint64 t) override { named(t, "winnersDeclared"); }
    // The answer is written out as a word, so a refusal is a line of its own and not a missing
    // one.
    void privateTablePasswordAnswered(bool accepted) override
    {
        note(accepted ? "privateTablePasswordAnswered true" : "privateTablePasswordAnswered false");
    }
    void handTypeReceived(qint64 table) override { note("handTypeReceived " + QString::number(table)); }
    void handReplayDataReceived(const HandReplayData&) override { note("handReplayDataReceived"); }
    void skipNextHandChanged(qint64 table) override { note("skipNextHandChanged " + QString::number(table)); }
    void rabbitHuntingOffered(qint64 table) override { note("rabbitHuntingOffered " + QString::number(table)); }
    void breakStateChanged(qint64 t) override { named(t, "breakStateChanged"); }
    // Holds the chat text itself in place of the type number, so a test can look for the words
    // that were sent.
    void chatMessageReceived(const ServerMsg& r) override { note("chatMessageReceived " + r.text); }
    void tournamentEndResultReceived(const TournamentEndResult&) override { note("tournamentEndResultReceived"); }
    void playerTurnCardsReturnChanged(const PlayerTurnCardsReturnChange&) override
    {
        note("playerTurnCardsReturnChanged");
    }
    void mixedGameChanged(qint64 t) override { named(t, "mixedGameChanged"); }
    void variantAnnounced(const ServerMsg& r) override { note("variantAnnounced " + id(r)); }

    QString name;
    // Grows until a test clears it; clearing it leaves tablesNamed as it is.
    QStringList calls;
    // One entry for each call that went through named, in the same order as those calls; a table
    // that is named twice is listed twice.
    QList<qint64> tablesNamed;
    // Runs inside the engine's own call, so what it does happens before the engine goes on.
    std::function<void(const QString&)> onCall;
};

} // namespace tessaly::testing
