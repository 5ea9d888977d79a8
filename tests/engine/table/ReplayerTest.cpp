/*
 * These tests drive a hand replay from the server's JSON reply to the events played at the table.
 * A reply is parsed into HandReplayData, handed to TableManager, which builds the replay table
 * from it, and then started. From there the fixture's clock moves it on, one event for each step
 * interval. The engine's message handler is swapped for a recorder, so a test can compare what was
 * played, and in which order, with what the table then shows. Tests of refused and accepted
 * replies go in through ResponseHandler instead, and watch the alerts and the notification that
 * starts the replayer.
 */
#include "engine/dispatch/ResponseHandler.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/Localization.h"
#include "engine/table/HandReplayData.h"
#include "tests/engine/table/HandFlowFixture.h"
#include "tests/support/CountingGameListener.h"

#include <QJsonArray>

namespace tessaly::testing {
namespace {

// Hears every event the replayer plays, then handles it as usual.
class RecordingDispatcher final : public ServerMessageHandler {
public:
    // Records the message as it was delivered, so a test sees the fields the replayer changed on
    // the way. The call to the base class must stay: without it the events would be counted but
    // never reach the replay table, and the checks of who is seated would fail.
    void handleServerMessage(const JsonReader& message) override
    {
        played.append(message.raw().toObject());
        ServerMessageHandler::handleServerMessage(message);
    }
    // In order of delivery, and never emptied by the recorder itself; a test that runs several
    // replays clears it between them.
    QList<QJsonObject> played;
};

// The three common fields are inserted last, so they win over fields of the same name in extra.
// The table id 4242 differs on purpose from the replay table's -11, which lets a test see that the
// replayer readdresses each event it plays.
QJsonObject event(const char* name, int type, QJsonObject extra = {})
{
    extra.insert(QStringLiteral("MsgTypeLog"), QString::fromLatin1(name));
    extra.insert(QStringLiteral("MsgType"), type);
    extra.insert(QStringLiteral("IdTable"), 4242);
    return extra;
}

// A recorded hand: currency 2, a six-seat table, seating noise the replay
// leaves out, the end of the hand as its fifth kept event, and one event
// after it.
QJsonArray recordedHand(QJsonObject startWithPlayers = {})
{
    // Six of these eleven events are kept: InfoCurrency, HandStart, InfoPlayer, WinnerByFold,
    // EndOfHand and the second HandStart, at positions 0 to 5. The timing tests count on these
    // positions, so an added event has to be one the replay leaves out, or their numbers must
    // change too. InfoCurrency has to stay first, because one test overwrites entry 0. The second
    // value of HandStart, 6, is the number of seats the table gets.
    QJsonArray events{
        event("InfoCurrency", 140, {{"Value", 2}}),
        event("PlayerTakeSeat", 9, {{"IdPlayer", 3}}),
        event("HandStart", 20, {{"Values", QJsonArray{1233, 6}}}),
        event("PlayerStatus", 11),
        event("InfoPlayer", 12, {{"PlayerData", QJsonObject{{"Id", 3}, {"Name", "ann"}}}}),
        event("PlayerBuyChips", 10),
        event("AskPlayerRebuy", 63),
        QJsonObject{{"MsgType", 15}}, // no name: left out
        event("WinnerByFold", 31, {{"IdPlayer", 3}, {"Cards", QJsonArray{}}}),
        event("EndOfHand", 81),
        event("HandStart", 20, {{"Values", QJsonArray{1234, 6}}}),
    };
    // Index 3 is the place right behind the first HandStart. Without the extra fields nothing is
    // inserted, so the other tests keep their event counts.
    if (!startWithPlayers.isEmpty())
        events.insert(3, event("HandStartWithPlayers", 74, startWithPlayers));
    // A fresh array on each call, so a test may change its copy freely.
    return events;
}

// Shared, because the table manager keeps the same object as its current replay while the test
// goes on steering it.
std::shared_ptr<HandReplayData> replay(QJsonObject reply)
{
    return std::make_shared<HandReplayData>(JsonReader(reply));
}

// The result code defaults to 0, success. Passing an undefined value leaves the Error key out
// altogether, which is how a test sends a reply without a code. The code is a QJsonValue and not a
// number so that text such as "402" can be sent as well.
QJsonObject reply(QJsonArray events, QJsonValue error = 0)
{
    QJsonObject json{{"Events", events}, {"HandNumber", 1233}};
    if (!error.isUndefined())
        json.insert(QStringLiteral("Error"), error);
    return json;
}

// Puts the recorder in the engine's place for the message handler and counts the two replayer
// notifications, so each test starts with an empty record and both counters at zero.
class ReplayerTest : public HandFlowFixture {
protected:
    void SetUp() override
    {
        HandFlowFixture::SetUp();
        auto recorder = std::make_unique<RecordingDispatcher>();
        // Taken before the move below, which leaves recorder null.
        dispatcher = recorder.get();
        // Registered under the base type, so code that asks the engine for its message handler
        // gets the recorder.
        engine().provide<ServerMessageHandler>(std::move(recorder));
        NotificationCenter::shared().addObserver(NotificationNames::resetReplayerButtons,
                                                 [this](const Notification&) { ++resets; });
        NotificationCenter::shared().addObserver(NotificationNames::startReplayer,
                                                 [this](const Notification&) { ++starts; });
    }

    // Looked up anew on each call, since loading a replay puts another table in place and a
    // removed one gives null. A pointer kept from before would go on showing the old table.
    std::shared_ptr<ActiveTableModel> replayTable() const
    {
        return TableManager::shared().activeTableWithId(TableManager::currentReplayerTableID);
    }

    // The names of the recorded events in playing order, repeats included, so one comparison
    // checks both which events were played and their sequence.
    QStringList playedNames() const
    {
        QStringList names;
        for (const QJsonObject& e : dispatcher->played)
            names << e.value(QStringLiteral("MsgTypeLog")).toString();
        return names;
    }

    // Borrowed: the engine owns the recorder once SetUp has handed it over.
    RecordingDispatcher* dispatcher = nullptr;
    // Times the replayer's buttons were told to reset, which happens when a replay reaches
    // EndOfHand but not when its list merely runs out.
    int resets = 0;
    // Times the replayer was told to start; a refused reply must leave it at 0.
    int starts = 0;
};

TEST_F(ReplayerTest, KeepsOnlyNamedEventsThatDoNotReseatTheTable)
{
    const auto data = replay(reply(recordedHand()));
    QStringList names;
    for (const QJsonObject& e : data->events)
        names << e.value(QStringLiteral("MsgTypeLog")).toString();
    // The events behind EndOfHand are still in the list here. It is playing that stops at the end
    // of the hand, not parsing.
    EXPECT_EQ(names, (QStringList{"InfoCurrency", "HandStart", "InfoPlayer", "WinnerByFold", "EndOfHand", "HandStart"}));
    EXPECT_EQ(data->handNumber, 1233);
    EXPECT_EQ(data->error, 0);
    const QList<Player> players = data->summary.getPlayers();
    ASSERT_EQ(players.size(), 1);
    EXPECT_EQ(players.first().name, QStringLiteral("ann"));
    // Neither InfoPlayer, which names no cards, nor the empty Cards list of WinnerByFold gives ann
    // a hand, so her cards stay unset instead of becoming a hand of no cards.
    EXPECT_FALSE(players.first().cards.has_value());
    ASSERT_EQ(data->summary.getWinners().size(), 1);
    EXPECT_TRUE(data->summary.getTableCards().isEmpty());
    // A missing code and a code sent as text both read as -1, so neither can pass for the 0 of
    // success.
    EXPECT_EQ(replay(reply({}, QJsonValue::Undefined))->error, -1);
    EXPECT_EQ(replay(reply({}, "402"))->error, -1);
}

TEST_F(ReplayerTest, LoadingBuildsTheReplayTableInFront)
{
    TableManager& tables = TableManager::shared();
    const auto data = replay(reply(recordedHand()));
    // Loading reads the currency from InfoCurrency and the seat count from HandStart by itself.
    // The table is therefore complete before any event has been played.
    tables.setCurrentHandReplayerData(data);

    EXPECT_EQ(tables.currentTableReplayerData, data);
    ASSERT_NE(replayTable(), nullptr);
    const auto& summary = *replayTable()->summary;
    EXPECT_EQ(summary.name(), QStringLiteral("Hand-Replay"));
    // Written as a number where replayTable() uses the constant, so the test also fixes the
    // constant's value.
    EXPECT_EQ(summary.id, -11);
    EXPECT_EQ(summary.currency, 2);
    EXPECT_EQ(summary.maxPlayers, 6);
    EXPECT_TRUE(summary.isImSitOnTheTable);
    ASSERT_NE(replayTable()->info, nullptr);
    EXPECT_EQ(replayTable()->info->tableID, -11);
    // The snapshot has ten seats although the summary says six: the size of the seat list is not
    // the table's number of places.
    EXPECT_EQ(replayTable()->info->players.size(), 10);
    EXPECT_EQ(tables.currentTableId(), -11);
    EXPECT_FALSE(data->isPlaying);
    // Loading must not dispatch anything; playing begins with start().
    EXPECT_TRUE(dispatcher->played.isEmpty());
}

TEST_F(ReplayerTest, PlaysEveryStepOnTheClockUntilTheEndOfTheHand)
{
    TableManager& tables = TableManager::shared();
    const auto data = replay(reply(recordedHand()));
    tables.setCurrentHandReplayerData(data);
    // Puts a line in the dealer chat so that the check for an empty chat further down proves that
    // the replay cleared it.
    replayTable()->addDealerChatItem(DealerChatItem::handStarted(1233));
    data->start();
    ASSERT_TRUE(data->isPlaying);
    ASSERT_EQ(playedNames(), (QStringList{"InfoCurrency", "HandStart"})) << "the set-up and the first step at once";
    // The event was recorded with table 4242. It is readdressed to the replay table, so playing it
    // cannot touch a real table of that number.
    EXPECT_EQ(dispatcher->played.first().value(QStringLiteral("IdTable")).toInt(), -11);

    // One millisecond short of the interval nothing may happen; the single millisecond after it
    // brings the third event.
    clock().advance(HandReplayData::stepIntervalMs - 1);
    EXPECT_EQ(dispatcher->played.size(), 2);
    clock().advance(1);
    ASSERT_EQ(dispatcher->played.size(), 3);
    EXPECT_EQ(dispatcher->played.last().value(QStringLiteral("IdTable")).toInt(), -11);

    // Two intervals bring WinnerByFold and then EndOfHand, which stops the replay and drops its
    // timer.
    clock().advance(2 * HandReplayData::stepIntervalMs);
    EXPECT_EQ(playedNames(), (QStringList{"InfoCurrency", "HandStart", "InfoPlayer", "WinnerByFold", "EndOfHand"}));
    EXPECT_FALSE(data->isPlaying);
    EXPECT_FALSE(data->hasTimer());
    // Counted from 0 in the kept events, this is EndOfHand itself: the position does not move past
    // the end.
    EXPECT_EQ(data->replayPosition, 4);
    EXPECT_TRUE(replayTable()->dealerChatMessages.isEmpty());
    EXPECT_EQ(resets, 1);

    // Nothing after the end of the hand is ever played.
    clock().advance(10 * HandReplayData::stepIntervalMs);
    EXPECT_EQ(dispatcher->played.size(), 5);

    // Starting a finished replay begins again from the first event. The record already holds five
    // entries, so the new ones are read from index 5 on.
    data->start();
    EXPECT_EQ(playedNames().mid(5), (QStringList{"InfoCurrency", "HandStart"}));
}

TEST_F(ReplayerTest, RulingTheTableSetUpAndTheFirstStepShowAtOnce)
{
    struct Case {
        const char* what;
        QJsonArray events;
        QStringList atOnce;
        QStringList seated;
        // Whether the replay is still running, and so still has its timer, right after start().
        bool playing;
    };
    const QJsonObject currency = event("InfoCurrency", 140, {{"Value", 2}});
    const QJsonObject table = event("InfoTable", 9900);
    const QJsonObject ann = event("InfoPlayer", 9902, {{"PlayerData", QJsonObject{{"Id", 3}, {"Name", "ann"}, {"Rank", 0}}}});
    const QJsonObject bob = event("InfoPlayer", 9902, {{"PlayerData", QJsonObject{{"Id", 4}, {"Name", "bob"}, {"Rank", 2}}}});
    const QJsonObject start = event("HandStart", 3, {{"Value", 1233}, {"Values", QJsonArray{0, 6}}});
    const QJsonObject blind = event("BidSmallBlind", 12, {{"IdPlayer", 3}, {"Value", 50}});
    const QJsonObject end = event("EndOfHand", 81);
    // Set-up means the InfoCurrency, InfoTable and InfoPlayer events that lead the list. With
    // HandStart in front there is none, so the currency event behind it waits for its step like
    // any other. When set-up is all there is, it is shown and the replay still counts as playing.
    // An EndOfHand that comes as the first step ends the replay within start().
    const Case cases[] = {
        {"seats then the hand", {currency, table, ann, bob, start, blind, end},
         {"InfoCurrency", "InfoTable", "InfoPlayer", "InfoPlayer", "HandStart"}, {"ann", "bob"}, true},
        {"no set-up", {start, currency, blind, end}, {"HandStart"}, {}, true},
        {"set-up alone", {currency, ann}, {"InfoCurrency", "InfoPlayer"}, {"ann"}, true},
        {"the end first", {currency, end, blind}, {"InfoCurrency", "EndOfHand"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is shared by the cases, so events left from the last one would spoil the
        // comparison.
        dispatcher->played.clear();
        const auto data = replay(reply(c.events));
        TableManager::shared().setCurrentHandReplayerData(data);
        data->start();
        EXPECT_EQ(playedNames(), c.atOnce);
        QStringList seated;
        // An empty seat has id 0 and is passed over; what remains is the players in seat order.
        for (const Player& seat : replayTable()->info->players)
            if (seat.id != 0)
                seated << seat.name;
        EXPECT_EQ(seated, c.seated);
        EXPECT_EQ(data->isPlaying, c.playing);
        EXPECT_EQ(data->hasTimer(), c.playing);
        if (!c.playing)
            continue;
        // Then one event a step.
        clock().advance(HandReplayData::stepIntervalMs - 1);
        EXPECT_EQ(dispatcher->played.size(), c.atOnce.size());
        clock().advance(1);
        // With seats and a hand, five events are out at once and the step brings a sixth. With
        // set-up alone both events are already out, so the step finds nothing and the count stays
        // at 2.
        EXPECT_EQ(dispatcher->played.size(), c.atOnce.size() + (data->events.size() > c.atOnce.size() ? 1 : 0));
        // The cases share one clock, so a replay left running would play into the next case's
        // record.
        data->stop();
    }
}

TEST_F(ReplayerTest, AListWithoutItsEndStopsOnTheNextStepWithoutResettingTheBar)
{
    const auto data = replay(reply(QJsonArray{event("InfoCurrency", 140, {{"Value", 2}}), event("HandStart", 20)}));
    TableManager::shared().setCurrentHandReplayerData(data);
    data->start();
    // Both events go out within start(), one as set-up and one as the first step. The replay
    // notices that its list is used up only when the next step comes, so it still counts as
    // playing until then.
    EXPECT_EQ(dispatcher->played.size(), 2);
    EXPECT_TRUE(data->isPlaying);
    clock().advance(HandReplayData::stepIntervalMs);
    EXPECT_FALSE(data->isPlaying);
    EXPECT_EQ(dispatcher->played.size(), 2);
    EXPECT_EQ(resets, 0);
}

TEST_F(ReplayerTest, SkipPlaysOneEventAndPauseResumesTheSteps)
{
    const auto data = replay(reply(recordedHand()));
    TableManager::shared().setCurrentHandReplayerData(data);
    data->start();
    // Plays the next event without waiting for the clock and leaves the replay paused with no
    // timer, so five further intervals add nothing.
    data->skip();
    EXPECT_EQ(dispatcher->played.size(), 3);
    EXPECT_EQ(playedNames().last(), QStringLiteral("InfoPlayer"));
    EXPECT_TRUE(data->paused);
    EXPECT_FALSE(data->hasTimer());
    clock().advance(5 * HandReplayData::stepIntervalMs);
    EXPECT_EQ(dispatcher->played.size(), 3);

    // Works as a switch: called on a paused replay, it resumes it. The steps go on where skip()
    // left off, with WinnerByFold, and InfoPlayer is not played twice.
    data->pause();
    EXPECT_FALSE(data->paused);
    clock().advance(HandReplayData::stepIntervalMs);
    EXPECT_EQ(dispatcher->played.size(), 4);
    EXPECT_EQ(playedNames().last(), QStringLiteral("WinnerByFold"));
}

TEST_F(ReplayerTest, StopsItselfWhenItsTableIsGone)
{
    TableManager& tables = TableManager::shared();
    const auto data = replay(reply(recordedHand()));
    tables.setCurrentHandReplayerData(data);
    data->start();
    clock().advance(HandReplayData::stepIntervalMs);
    // Takes the table away between two steps. The replay is not told; its next step finds no
    // table, plays nothing, stops the timer and makes the manager forget the replay.
    tables.removeActiveTableWithID(TableManager::currentReplayerTableID);

    clock().advance(HandReplayData::stepIntervalMs);
    EXPECT_EQ(dispatcher->played.size(), 3);
    EXPECT_FALSE(data->isPlaying);
    EXPECT_FALSE(data->hasTimer());
    EXPECT_EQ(tables.currentTableReplayerData, nullptr);
    clock().advance(5 * HandReplayData::stepIntervalMs);
    EXPECT_EQ(dispatcher->played.size(), 3);
}

TEST_F(ReplayerTest, AFailingReplyStopsTheOldReplayAndBuildsNothing)
{
    TableManager& tables = TableManager::shared();
    const auto first = replay(reply(recordedHand()));
    tables.setCurrentHandReplayerData(first);
    first->start();
    // The first replay still counts as playing here, since the clock has not moved. With its table
    // gone and the current id at -1, a table or id seen after the reply could only come from that
    // reply.
    tables.removeActiveTableWithID(TableManager::currentReplayerTableID);
    tables.setCurrentTableId(-1);

    // The reply carries a complete hand, so the code 402 alone must be what refuses it.
    ResponseHandler::shared().handleHandReplayData(QJsonObject{{"HandReplayData", reply(recordedHand(), 402)}});
    EXPECT_FALSE(first->isPlaying);
    // A refused reply stops the running replay but does not replace or clear it as the manager's
    // current one.
    EXPECT_EQ(tables.currentTableReplayerData, first);
    EXPECT_EQ(replayTable(), nullptr);
    EXPECT_EQ(tables.currentTableId(), -1);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts.front().message, QStringLiteral("Hand still in progress."));
    EXPECT_EQ(starts, 0);

    // No events: nothing tells the hand's currency.
    alerts->alerts.clear();
    // The code is success this time, so the reply passes the first check and fails only because no
    // event gives a currency.
    ResponseHandler::shared().handleHandReplayData(QJsonObject{{"HandReplayData", reply(QJsonArray{})}});
    EXPECT_EQ(starts, 0);
    ASSERT_FALSE(alerts->alerts.empty());
    EXPECT_EQ(alerts->alerts.back().message, QStringLiteral("You dont have currency data to view this hand."));
}

TEST_F(ReplayerTest, EveryResultCodeButSuccessIsRefusedAndSaidSo)
{
    // Success alone builds a replay: a code of the error list reads its own
    // text, any other code (or none) a general one; none of them starts a
    // replay or hands the listeners a hand, so no earlier replay's window
    // comes back in its place.
    TableManager& tables = TableManager::shared();
    const auto earlier = replay(reply(recordedHand()));
    // Loaded but not started, this is the replay that a refused reply could wrongly bring back to
    // the front.
    tables.setCurrentHandReplayerData(earlier);
    const struct {
        QJsonValue code;
        QString text;
    } cases[] = {
        {403, QStringLiteral("You dont have permission to view this hand.")},
        {QJsonValue(QJsonValue::Undefined), QStringLiteral("This hand could not be replayed.")},
        {500, QStringLiteral("This hand could not be replayed.")},
        {399, QStringLiteral("This hand could not be replayed.")},
        {404, QStringLiteral("This hand could not be replayed.")},
        {QStringLiteral("junk"), QStringLiteral("This hand could not be replayed.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toVariant().toString().toStdString());
        starts = 0;
        alerts->alerts.clear();
        CountingGameListener listener;
        ServerMessageHandler::shared().addGameListener(&listener);
        ResponseHandler::shared().handleHandReplayData(QJsonObject{{"HandReplayData", reply(recordedHand(), c.code)}});
        EXPECT_EQ(starts, 0);
        EXPECT_EQ(listener.calls, 0);
        ASSERT_EQ(alerts->alerts.size(), 1u);
        EXPECT_EQ(alerts->alerts.front().message, c.text);
        EXPECT_EQ(alerts->alerts.front().title, clean(QStringLiteral("TEXT.ERROR")));
        EXPECT_EQ(tables.currentTableReplayerData, earlier);
        ServerMessageHandler::shared().removeGameListener(&listener);
    }
}

TEST_F(ReplayerTest, AGoodReplyOpensTheReplayWindowOnce)
{
    // Enters through the response handler and not the table manager, so it covers the whole way
    // from the reply to the table and the single start notification.
    ResponseHandler::shared().handleHandReplayData(QJsonObject{{"HandReplayData", reply(recordedHand())}});
    EXPECT_EQ(starts, 1);
    EXPECT_NE(replayTable(), nullptr);
    EXPECT_TRUE(alerts->alerts.empty());
}

TEST_F(ReplayerTest, AHandInACurrencyTheSkinLacksIsReported)
{
    QJsonArray events = recordedHand();
    // Replaces the hand's currency 2 with 99. The reply still reports success, so the refusal
    // comes from the currency lookup and not from the result code.
    events[0] = event("InfoCurrency", 140, {{"Value", 99}});
    ResponseHandler::shared().handleHandReplayData(QJsonObject{{"HandReplayData", reply(events)}});
    EXPECT_EQ(replayTable(), nullptr);
    // The table registry's alert, then the reply's own.
    ASSERT_EQ(alerts->alerts.size(), 2u);
    EXPECT_EQ(alerts->alerts.front().message, QStringLiteral("No Currency data."));
    EXPECT_EQ(alerts->alerts.back().message, QStringLiteral("You dont have currency data to view this hand."));
    EXPECT_EQ(alerts->alerts.back().title, clean(QStringLiteral("TEXT.ERROR")));
    // Although the result code was good, the replayer must not be told to start when no table
    // could be built.
    EXPECT_EQ(starts, 0);
}

TEST_F(ReplayerTest, ATournamentHandIsShownInTournamentChips)
{
    struct Case {
        QJsonObject startWithPlayers;
        qint64 currency;
        qint64 startupChips;
    };
    // A tournament id other than 0 switches the table to the tournament currency, and the same
    // number, 77, turns up as the startup chips. An id of 0 counts as no tournament, exactly like
    // a missing one: the currency stays the 2 of InfoCurrency and the chips stay 0.
    const Case cases[] = {
        {{{"IdTournament", 77}}, Currency::tournamentCurrency().id, 77},
        {{{"IdTournament", 0}}, 2, 0},
        {{{"Value", 1}}, 2, 0},
    };
    for (const Case& c : cases) {
        TableManager::shared().setCurrentHandReplayerData(replay(reply(recordedHand(c.startWithPlayers))));
        ASSERT_NE(replayTable(), nullptr);
        EXPECT_EQ(replayTable()->summary->currency, c.currency);
        EXPECT_EQ(replayTable()->summary->tournamentStartupChips, c.startupChips);
        // The seat count still comes from HandStart, as the added event carries no seat values.
        EXPECT_EQ(replayTable()->summary->seatsOnTable, 6);
    }
    // Each load replaced the replay table in place.
    EXPECT_EQ(std::count_if(TableManager::shared().activeTables.cbegin(), TableManager::shared().activeTables.cend(),
                            [](const auto& t) { return t->tableID == -11; }),
              1);
}

} // namespace
} // namespace tessaly::testing
