// The demo's dealing scenarios played through by a bare client: every seat of
// Amber, every kind of decision, hand after hand, and the sit-and-go's roads
// to its end. What a real room keeps is checked on the frames: nothing the
// player sends goes unanswered, chips are neither made nor lost, the button
// moves one seat a hand with the blinds after it, hand numbers count on.
#include "tests/support/ScriptedServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace tessaly::testing {
namespace {

constexpr qint64 me = 1001;

QJsonValue withoutDelays(const QJsonValue& value)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray())
            out.append(withoutDelays(item));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out = value.toObject();
    out.remove(QStringLiteral("delayMs"));
    for (auto it = out.begin(); it != out.end(); ++it)
        it.value() = withoutDelays(it.value());
    return out;
}

// The three files as scripts/run plays them, with no pauses, after the
// steps given.
QByteArray demoScenario(const QJsonArray& before = {})
{
    QJsonArray steps = before;
    QJsonObject records;
    for (const char* name : {"cash-table.json", "sit-and-go.json", "demo.json"}) {
        QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/") + QLatin1String(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QJsonObject scenario = QJsonDocument::fromJson(file.readAll()).object();
        for (const QJsonValue& step : scenario.value(QStringLiteral("steps")).toArray())
            steps.append(withoutDelays(step));
        const QJsonObject seeded = scenario.value(QStringLiteral("records")).toObject();
        for (auto it = seeded.begin(); it != seeded.end(); ++it)
            records.insert(it.key(), it.value());
    }
    return QJsonDocument(QJsonObject{{"steps", steps}, {"records", records}}).toJson();
}

// A client that reads every pushed message and reply as they come.
class Player {
public:
    Player()
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
            if (frame.value(QStringLiteral("Response")) == QStringLiteral("ServerMsg")) {
                for (const QJsonValue& message : frame.value(QStringLiteral("ServerMsg")).toArray())
                    messages.append(message.toObject());
            } else {
                replies.append(frame);
            }
        });
    }

    bool open(const QUrl& url)
    {
        socket.open(url);
        return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    void send(const QString& text) { socket.sendTextMessage(text); }

    // The index of the next message from `from` on that matches, once it came.
    qsizetype waitFor(qsizetype from, const std::function<bool(const QJsonObject&)>& matches)
    {
        qsizetype found = -1;
        // Waiting in vain leaves -1, which the caller checks.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                for (qsizetype i = from; i < messages.size(); ++i)
                    if (matches(messages.at(i))) {
                        found = i;
                        return true;
                    }
                return false;
            },
            5000));
        return found;
    }

    QWebSocket socket;
    QList<QJsonObject> messages;
    QList<QJsonObject> replies;
};

qint64 type(const QJsonObject& message) { return message.value(QStringLiteral("MsgType")).toInteger(-1); }
qint64 player(const QJsonObject& message) { return message.value(QStringLiteral("IdPlayer")).toInteger(); }
qint64 valueOf(const QJsonObject& message, const char* key) { return message.value(QLatin1String(key)).toInteger(); }

bool myTurnAt(const QJsonObject& message, qint64 table)
{
    return (type(message) == 21 && player(message) == me && valueOf(message, "IdTable") == table) ||
           (type(message) == 2 && valueOf(message, "IdTournament") > 0);
}

// The seat asks the player for chips (the buy-in popup, as at sitting down).
bool asksForChips(const QJsonObject& message)
{
    return type(message) == 46 && message["PlayerData"]["Id"].toInteger() == me &&
           message["PlayerData"]["Status"].toInteger() == 6;
}

// What a table's messages say about the chips, read in order: each stack as
// the last message left it and what went into the pot since the hand began.
// Faults: a stack below nothing, a pot that is not what went in, a winner
// paid what the pot did not hold.
class Ledger {
public:
    void read(const QJsonObject& m)
    {
        const qint64 kind = type(m);
        const qint64 who = player(m);
        if (kind == 3) {
            inPot_ = 0;
        } else if (kind >= 10 && kind <= 18) {
            inPot_ += stacks_[who] - valueOf(m, "Value2");
            stacks_[who] = valueOf(m, "Value2");
        } else if (kind == 26) {
            inPot_ -= valueOf(m, "Value");
            expect(valueOf(m, "Value2") == stacks_[who] + valueOf(m, "Value"), "a return is not what the stack got", m);
            stacks_[who] = valueOf(m, "Value2");
        } else if (kind == 27) {
            expect(m["Pots"][0]["Amount"].toInteger() == inPot_, "the pot is not what went in", m);
        } else if (kind == 30) {
            const QJsonObject pot = m["Pot"].toObject();
            qint64 paid = 0;
            for (const QJsonValue& winner : pot["Winners"].toArray())
                paid += winner["MoneyWin"].toInteger();
            expect(pot["Amount"].toInteger() == inPot_ && paid == inPot_, "the pot paid is not what went in", m);
        } else if (kind == 31 || kind == 32) {
            expect(valueOf(m, "Value2") == stacks_[who] + valueOf(m, "Value"), "a win is not what the stack got", m);
            stacks_[who] = valueOf(m, "Value2");
            inPot_ -= valueOf(m, "Value");
        } else if (kind == 42) {
            stacks_[who] = valueOf(m, "Value");
        }
        for (const auto& [id, stack] : stacks_)
            expect(stack >= 0, "a stack below nothing", m);
    }
    void seat(qint64 id, qint64 stack) { stacks_[id] = stack; }
    qint64 stack(qint64 id) const { return stacks_.count(id) ? stacks_.at(id) : 0; }
    qint64 total() const
    {
        qint64 sum = 0;
        for (const auto& [id, stack] : stacks_)
            sum += stack;
        return sum;
    }
    const QStringList& faults() const { return faults_; }

private:
    void expect(bool holds, const char* what, const QJsonObject& m)
    {
        if (!holds)
            faults_ << QLatin1String(what) + QStringLiteral(": ") +
                           QString::fromUtf8(QJsonDocument(m).toJson(QJsonDocument::Compact));
    }

    std::map<qint64, qint64> stacks_;
    qint64 inPot_ = 0;
    QStringList faults_;
};

// The player's turn offers what a client can act on: a call the stack
// covers, and a raise offered at all has its smallest under its largest.
QString turnFault(const QJsonObject& turn)
{
    const QJsonArray values = turn["Values"].toArray();
    const qint64 covered = values.at(0).toInteger() + values.at(1).toInteger();
    if (valueOf(turn, "Value") > covered)
        return QStringLiteral("a call the stack does not cover");
    if (valueOf(turn, "Value2") > 0 && valueOf(turn, "Value2") > valueOf(turn, "Value3"))
        return QStringLiteral("a smallest raise above the largest");
    if (valueOf(turn, "Value3") > covered)
        return QStringLiteral("a largest raise the stack does not cover");
    return {};
}

// The amount the client sends for a choice: f a fold, c a call (all in when
// the call is), r the smallest raise, R the largest it offers (at most the
// pot at a pot-limit table), r<N> a raise to N.
qint64 bidFor(const QString& choice, const QJsonObject& turn)
{
    if (choice == u"f")
        return -1;
    if (choice == u"c")
        return valueOf(turn, "Value") == -1 ? valueOf(turn, "Value3") : valueOf(turn, "Value");
    if (choice == u"R")
        return std::min(valueOf(turn, "Value3"), turn["Values"][3].toInteger());
    if (choice.size() > 1)
        return choice.mid(1).toLongLong();
    return valueOf(turn, "Value2");
}

class DemoScenarioTest : public ::testing::Test {
protected:
    void SetUp() override { begin(); }

    // The server played with these steps in front of the demo's, a new
    // connection and a login.
    void begin(const QJsonArray& before = {})
    {
        client.socket.close();
        server.stop();
        client.messages.clear();
        client.replies.clear();
        ASSERT_NE(server.start(demoScenario(before)), 0);
        server.setIdleTimeouts(false);
        ASSERT_TRUE(client.open(server.url()));
        client.send(QStringLiteral("{type : 3}"));
        client.send(QStringLiteral("{type : 1, Str1 : 'erin', Str2 : 'pw'}"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.replies.size() > 3; }, 5000));
    }

    // Amber joined and a seat taken with that buy-in; the ledger holds the
    // snapshot's stacks and the buy-in. The index of the message after the
    // buy-in's.
    qsizetype sitAtAmber(int seat, qint64 buyIn, Ledger* ledger)
    {
        const qsizetype from = client.messages.size();
        client.send(QStringLiteral("{type : 104, IdTable: 101}"));
        const qsizetype snapshot = client.waitFor(from, [](const QJsonObject& m) { return type(m) == 0; });
        EXPECT_GE(snapshot, 0);
        if (snapshot < 0)
            return client.messages.size();
        for (const QJsonValue& p : client.messages.at(snapshot)["Info"]["Players"].toArray())
            if (p["Id"].toInteger())
                ledger->seat(p["Id"].toInteger(), p["Money"].toInteger());
        client.send(QStringLiteral("{type : 10, IdTable : 101, Value2 : %1}").arg(seat));
        client.send(QStringLiteral("{type : 12, IdTable: 101, Value2: %1}").arg(buyIn));
        ledger->seat(me, buyIn);
        const qsizetype bought = client.waitFor(snapshot, [](const QJsonObject& m) { return type(m) == 42; });
        EXPECT_GE(bought, 0);
        return bought + 1;
    }

    ScriptedServer server;
    Player client;
};

TEST_F(DemoScenarioTest, AmberDealsLikeARoomFromEverySeat)
{
    const std::map<qint64, int> opponents{{2001, 0}, {2003, 2}, {2005, 4}, {2007, 6}, {2009, 8}};
    // Calls, the smallest raises, the largest (the pot), folds; at seat 7 a
    // buy-in of 2.90 is too short to play and the seat asks for chips.
    const QString decisions = QStringLiteral("ccccrcRcfccrRrcfccRcrc");
    const std::map<int, qint64> buyIns{{1, 25000}, {3, 40000}, {5, 8000}, {7, 290}};
    int decision = 0;
    int asked = 0;
    int straights = 0;
    qint64 lastHand = 0;
    int lastButton = 0;  // Ada's, as the demo begins
    for (const auto& [seat, buyIn] : buyIns) {
        std::map<int, qint64> seats;  // seat index to player id
        for (const auto& [id, at] : opponents)
            seats[at] = id;
        seats[seat] = me;
        Ledger ledger;
        const qsizetype joined = client.messages.size();
        qsizetype from = sitAtAmber(seat, buyIn, &ledger);
        const qsizetype snapshot = client.waitFor(joined, [](const QJsonObject& m) { return type(m) == 0; });
        EXPECT_EQ(client.messages.at(snapshot)["Info"]["HandNumber"].toInteger(), lastHand ? lastHand : 4711);
        qint64 total = ledger.total();
        // Seven hands played, the eighth left at the player's first turn.
        for (int hand = 0; hand < 8; ++hand) {
            // The deal: the button one taken seat on, the blinds after it.
            // A stack too short to play is asked for chips first.
            qsizetype dealer = -1;
            for (;;) {
                dealer = client.waitFor(from, [](const QJsonObject& m) { return type(m) == 20 || asksForChips(m); });
                ASSERT_GE(dealer, 0) << "seat " << seat << ", hand " << hand;
                if (type(client.messages.at(dealer)) == 20)
                    break;
                EXPECT_LT(ledger.stack(me), 300) << "asked for chips with enough to play";
                ++asked;
                from = dealer + 1;
                client.send(QStringLiteral("{type : 12, IdTable: 101, Value2: 5000}"));
                ledger.seat(me, ledger.stack(me) + 5000);
                total += 5000;
            }
            auto next = [&](int after) {
                auto it = seats.upper_bound(after);
                return it == seats.end() ? seats.begin()->first : it->first;
            };
            const int button = next(lastButton);
            EXPECT_EQ(player(client.messages.at(dealer)), seats[button]) << "seat " << seat << ", hand " << hand;
            lastButton = button;
            const QJsonObject start = client.messages.at(dealer + 1);
            EXPECT_EQ(valueOf(start, "Value"), lastHand ? lastHand + 1 : 4712);
            lastHand = valueOf(start, "Value");
            EXPECT_EQ(player(client.messages.at(dealer + 2)), seats[next(button)]) << "the small blind";
            EXPECT_EQ(player(client.messages.at(dealer + 3)), seats[next(next(button))]) << "the big blind";
            // Opponents who ran short added chips before the deal.
            for (qsizetype i = from; i < dealer; ++i) {
                if (type(client.messages.at(i)) == 42 && player(client.messages.at(i)) != me) {
                    total += valueOf(client.messages.at(i), "Value") - ledger.stack(player(client.messages.at(i)));
                    ledger.read(client.messages.at(i));
                }
            }
            from = dealer + 1;
            // The player's turns until the hand ends.
            bool toldMyHand = false;
            for (;;) {
                const qsizetype at = client.waitFor(from, [](const QJsonObject& m) {
                    return myTurnAt(m, 101) || type(m) == 81;
                });
                ASSERT_GE(at, 0) << "seat " << seat << ", hand " << hand << ": no turn, no end";
                from = at + 1;
                const QJsonObject turn = client.messages.at(at);
                if (type(turn) == 81)
                    break;
                EXPECT_TRUE(turnFault(turn).isEmpty())
                    << turnFault(turn).toStdString() << ": " << QJsonDocument(turn).toJson().toStdString();
                for (qsizetype i = dealer; i < at && !toldMyHand; ++i)
                    toldMyHand = type(client.messages.at(i)) == 70 && player(client.messages.at(i)) == me;
                if (hand == 7) {
                    // Leaving the seat mid-hand: folded, stood up, the chips back.
                    client.send(QStringLiteral("{type : 11, IdTable : '101', Value2 : '7'}"));
                    const qsizetype left = client.waitFor(at, [](const QJsonObject& m) { return type(m) == 43; });
                    ASSERT_GE(left, 0);
                    EXPECT_EQ(player(client.messages.at(left)), me);
                    from = left + 1;
                    break;
                }
                const QString choice = decisions.at(decision++ % decisions.size());
                client.send(QStringLiteral("{type : 13, IdTable : '101', Value2 : '%1', HandNumber : '%2'}")
                                .arg(bidFor(choice, turn))
                                .arg(lastHand));
            }
            EXPECT_TRUE(toldMyHand) << "the player's hand is named before the first turn";
            // The deal opens the round before the flop; every chip is where
            // the hand's messages put it.
            bool preflop = false;
            for (qsizetype i = dealer; i < from; ++i) {
                const QJsonObject& m = client.messages.at(i);
                preflop = preflop || (type(m) == 4 && valueOf(m, "Value") == 2);
                ledger.read(m);
                if (type(m) == 30) {
                    // A showdown names each hand by the five cards it is made of.
                    for (const char* side : {"Winners", "Loosers"}) {
                        for (const QJsonValue& shown : m["Pot"][side].toArray()) {
                            if (shown["HandResult"].toInteger() > 0)
                                EXPECT_EQ(shown["Cards"].toArray().size(), 5) << side;
                            // The queen-jack's straight runs from the king.
                            if (shown["HandResult"].toInteger() == 5) {
                                ++straights;
                                EXPECT_EQ(shown["Cards"][0]["Number"].toInteger(), 13);
                            }
                        }
                    }
                }
            }
            EXPECT_TRUE(preflop) << "seat " << seat << ", hand " << lastHand;
            EXPECT_TRUE(ledger.faults().isEmpty()) << "seat " << seat << ", hand " << lastHand << ": "
                                                   << ledger.faults().join(u'\n').toStdString();
            EXPECT_EQ(ledger.total(), total) << "seat " << seat << ", hand " << lastHand;
        }
        // The chips went back with the player: the balance tells.
        qint64 available = -1;
        for (const QJsonObject& m : client.messages.mid(from - 3))
            if (type(m) == 1003 && m["Values"].toArray().first().toInteger() == 1)
                available = valueOf(m, "Value");
        EXPECT_GT(available, 0);
        client.send(QStringLiteral("{type : 105, IdTable : '101'}"));
        EXPECT_TRUE(server.waitForIdle());
    }
    EXPECT_GT(asked, 0) << "the short buy-in was asked for chips";
    EXPECT_GT(straights, 0) << "a showdown of the third hand";
    EXPECT_TRUE(server.unmatched().isEmpty()) << server.unmatched().join(u'\n').toStdString();

    // The hand history lists every hand played, the latest first, and
    // replays each of them.
    client.send(QStringLiteral("{type : 402, Value : 0}"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.replies.last()["Response"] == QStringLiteral("HandHistory"); }, 5000));
    const QJsonArray hands = client.replies.last()["HandHistory"].toObject()["Hands"].toArray();
    ASSERT_EQ(hands.size(), 4 * 8 + 5);
    EXPECT_EQ(hands.at(0)["HandNumber"].toInteger(), lastHand);
    EXPECT_EQ(hands.at(4 * 8)["HandNumber"].toInteger(), 9119);
    client.send(QStringLiteral("{type : 401, Value: %1}").arg(lastHand - 3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.replies.last()["Response"] == QStringLiteral("HandReplayData"); }, 5000));
    const QJsonObject replay = client.replies.last()["HandReplayData"].toObject();
    EXPECT_EQ(replay["Error"].toInteger(-1), 0);
    const QJsonArray events = replay["Events"].toArray();
    ASSERT_GT(events.size(), 10);
    EXPECT_EQ(events.first()["MsgTypeLog"], QStringLiteral("InfoCurrency"));
    EXPECT_EQ(events.last()["MsgTypeLog"], QStringLiteral("EndOfHand"));
    for (const QJsonValue& event : events)
        EXPECT_NE(type(event.toObject()), 21) << "no turn is replayed";
}

TEST_F(DemoScenarioTest, AnOpponentShortOfChipsTopsUpBeforeTheHand)
{
    // Eve down to 40.00 (she lost 260.00 to the player some time before).
    ASSERT_NO_FATAL_FAILURE(begin(QJsonArray{QJsonObject{
        {"expect", QJsonObject{{"type", 9999}}}, {"set", QJsonObject{{"amber.won.2009", "-26000"}}}}}));
    client.send(QStringLiteral("{type : 9999}"));
    Ledger ledger;
    sitAtAmber(3, 20000, &ledger);
    EXPECT_EQ(ledger.stack(2009), 4000);
    const qsizetype dealer = client.waitFor(0, [](const QJsonObject& m) { return type(m) == 20; });
    ASSERT_GE(dealer, 0);
    const qsizetype topUp = client.waitFor(0, [](const QJsonObject& m) { return type(m) == 42 && player(m) == 2009; });
    ASSERT_GE(topUp, 0);
    EXPECT_LT(topUp, dealer);
    EXPECT_EQ(valueOf(client.messages.at(topUp), "Value"), 24000);
    // The replay seats her with the stack she played the hand with.
    client.send(QStringLiteral("{type : 13, IdTable : '101', Value2 : '-1', HandNumber : '4712'}"));
    ASSERT_GE(client.waitFor(dealer, [](const QJsonObject& m) { return type(m) == 81; }), 0);
    EXPECT_TRUE(server.waitForIdle());
    client.send(QStringLiteral("{type : 401, Value: 4712}"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.replies.last()["Response"] == QStringLiteral("HandReplayData"); }, 5000));
    const QJsonArray events = client.replies.last()["HandReplayData"].toObject()["Events"].toArray();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const QJsonValue& event) {
        return event["PlayerData"]["Id"].toInteger() == 2009 && event["PlayerData"]["Money"].toInteger() == 24000;
    }));
}

// As a server forgets a player gone for good: a logout or a closed connection
// stands him up at Amber (his chips back in his balance), a lost connection
// keeps his seat for his return. The next login's balances tell which.
TEST_F(DemoScenarioTest, RulingALogoutOrAClosedConnectionUnseatsThePlayerAndALostOneKeepsHisSeat)
{
    struct Case {
        const char* name;
        std::function<void(ScriptedServer&, Player&)> leave;
        bool unseated;
    };
    const Case cases[] = {
        {"logout", [](ScriptedServer&, Player& client) { client.send(QStringLiteral("{type : 2}")); }, true},
        {"connection closed by the client",
         [](ScriptedServer& server, Player& client) {
             client.socket.close(QWebSocketProtocol::CloseCodeNormal);
             EXPECT_TRUE(server.waitForClientCount(0));
         },
         true},
        {"connection lost",
         [](ScriptedServer& server, Player&) {
             server.cutConnections();
             EXPECT_TRUE(server.waitForClientCount(0));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(begin());
        Ledger ledger;
        sitAtAmber(3, 20000, &ledger);
        EXPECT_TRUE(server.waitForIdle());
        c.leave(server, client);
        EXPECT_TRUE(server.waitForIdle());

        if (client.socket.state() != QAbstractSocket::ConnectedState)
            ASSERT_TRUE(client.open(server.url()));
        const qsizetype from = client.messages.size();
        client.send(QStringLiteral("{type : 3}"));
        client.send(QStringLiteral("{type : 1, Str1 : 'erin', Str2 : 'pw'}"));
        const qsizetype onTables = client.waitFor(from, [](const QJsonObject& m) {
            return type(m) == 1003 && m["Values"][0].toInteger() == 2;
        });
        ASSERT_GE(onTables, 0);
        if (c.unseated)
            EXPECT_EQ(valueOf(client.messages.at(onTables), "Value"), 0);
        else
            EXPECT_GT(valueOf(client.messages.at(onTables), "Value"), 0);
    }
}

TEST_F(DemoScenarioTest, ABuyInTooShortToPlayWaitsForChipsBeforeTheHand)
{
    Ledger ledger;
    const qsizetype bought = sitAtAmber(5, 250, &ledger);
    const qsizetype asked = client.waitFor(bought, asksForChips);
    ASSERT_GE(asked, 0);
    EXPECT_EQ(client.messages.at(asked)["PlayerData"]["Money"].toInteger(), 250);
    EXPECT_EQ(client.messages.at(asked)["PlayerData"]["Name"], QStringLiteral("erin"));
    EXPECT_TRUE(server.waitForIdle());
    EXPECT_EQ(client.waitFor(bought, [](const QJsonObject& m) { return type(m) == 3; }), qsizetype(-1))
        << "no hand dealt";
    // 2.00 more: the stack is 4.50, and the hand is dealt.
    client.send(QStringLiteral("{type : 12, IdTable: 101, Value2: 200}"));
    const qsizetype added = client.waitFor(asked, [](const QJsonObject& m) { return type(m) == 42 && player(m) == me; });
    ASSERT_GE(added, 0);
    EXPECT_EQ(valueOf(client.messages.at(added), "Value"), 450);
    const qsizetype start = client.waitFor(added, [](const QJsonObject& m) { return type(m) == 3; });
    ASSERT_GE(start, 0);
    EXPECT_EQ(valueOf(client.messages.at(start), "Value"), 4712);
    EXPECT_TRUE(server.unmatched().isEmpty()) << server.unmatched().join(u'\n').toStdString();
}

TEST_F(DemoScenarioTest, TheSitAndGoEndsOnTheWinningCallWhateverCameBefore)
{
    struct Road {
        QStringList choices;  // then calls to the end
        qint64 place;         // the player's place at the end
        QJsonObject passes;   // the fields of a message on the way
    };
    const Road roads[] = {
        // The first call wins at once.
        {{"c"}, 1},
        // After folds (from the big blind, and on the button, where a call
        // or raise meets Fen's all-in) the player is behind: a call doubles
        // up, and the next call wins.
        {{"f", "r", "f", "c", "c", "c"}, 1},
        {{"f", "f", "c", "c", "c"}, 1},
        // A raise folded leaves 0.05: all in with the blind for less, the
        // player doubles up hand after hand, then plays on.
        {{"f", "r975", "f"}, 1, {{"MsgType", 26}, {"IdPlayer", 2101}, {"Value", 5}}},
        // Down to 0.20, all in with the big blind, folded: out, second.
        {{"f", "r975", "f", "f"}, 2},
        // Doubled up to 19.84 against Fen's 0.16: Fen all in with his
        // blind, the player's big blind covers it.
        {{"f", "r484", "f", "c", "c", "c"}, 1, {{"MsgType", 12}, {"IdPlayer", 2101}, {"Value", 16}}},
        // ... and with his big blind over the player's small one: the
        // player calls it (or could fold).
        {{"f", "r464", "f", "f", "c", "c", "c", "c"},
         1,
         {{"MsgType", 21}, {"IdPlayer", me}, {"Value", 16}, {"Value2", 0}, {"Value3", 0}}},
        // Down to 0.15, called all in by Fen; then on the button with 0.30
        // the only raise is all in.
        {{"f", "r965", "f", "r"}, 1, {{"MsgType", 21}, {"IdPlayer", me}, {"Value", 20}, {"Value2", 30}, {"Value3", 30}}},
        // Fen down to 0.32 against the player on the button: the only
        // raise puts him all in.
        {{"f", "r468", "f", "f", "c", "c", "c", "r"}, 1, {{"MsgType", 21}, {"IdPlayer", me}, {"Value2", 32}, {"Value3", 32}}},
    };
    // Each Heads-up Turbo is a tournament of its own: the next takes
    // registrations under the next id once one ended.
    qint64 tournament = 202;
    for (const Road& road : roads) {
        const std::string name = road.choices.join(u' ').toStdString();
        qsizetype from = client.messages.size();
        const qsizetype start = from;
        const qsizetype repliesBefore = client.replies.size();
        client.send(QStringLiteral("{type : 121, IdTournament : '%1', Value2: '1', Str1: '' }").arg(tournament));
        client.send(QStringLiteral("{type : 104, IdTable: 2021}"));
        ASSERT_GE(client.waitFor(from, [](const QJsonObject& m) { return type(m) == 52; }), 0) << "the level's blinds";
        int taken = 0;
        for (;;) {
            const qsizetype at = client.waitFor(from, [](const QJsonObject& m) { return myTurnAt(m, 2021); });
            ASSERT_GE(at, 0) << name << " at " << taken;
            from = at + 1;
            const QJsonObject turn = client.messages.at(at);
            if (type(turn) == 2)
                break;
            EXPECT_TRUE(turnFault(turn).isEmpty()) << name << ": " << turnFault(turn).toStdString() << ": "
                                                   << QJsonDocument(turn).toJson().toStdString();
            ASSERT_LT(taken, 40) << name << ": the tournament goes on";
            const QString choice = taken < road.choices.size() ? road.choices.at(taken) : QStringLiteral("c");
            ++taken;
            client.send(QStringLiteral("{type : 13, IdTable : '2021', Value2 : '%1', HandNumber : '0'}")
                            .arg(bidFor(choice, turn)));
        }
        EXPECT_GE(taken, road.choices.size()) << name;
        // No chip made or lost, no stack below nothing, every pot what went
        // in; the end in the place the road leads to.
        Ledger ledger;
        ledger.seat(me, 1000);
        ledger.seat(2101, 1000);
        qint64 place = 0;
        bool passed = road.passes.isEmpty();
        for (const QJsonObject& m : client.messages.mid(start, from - start)) {
            if (valueOf(m, "IdTable") == 2021)
                ledger.read(m);
            if (type(m) == 51)
                place = valueOf(m, "Value");
            bool matches = true;
            for (auto it = road.passes.begin(); it != road.passes.end(); ++it)
                matches = matches && m.value(it.key()) == it.value();
            passed = passed || matches;
        }
        EXPECT_TRUE(passed) << name << ": no " << QJsonDocument(road.passes).toJson().toStdString();
        EXPECT_TRUE(ledger.faults().isEmpty()) << name << ": " << ledger.faults().join(u'\n').toStdString();
        EXPECT_EQ(ledger.total(), 2000) << name;
        EXPECT_EQ(place, road.place) << name;
        EXPECT_EQ(ledger.stack(me), road.place == 1 ? 2000 : 0) << name;
        EXPECT_TRUE(server.waitForIdle());

        // After the end the tournament's watchers get the final places and
        // stacks at no table, then the tournament completed; the lobby then
        // hears of the next one, taking registrations with Fen waiting.
        QStringList ended;
        for (const QJsonObject& reply : client.replies.mid(repliesBefore)) {
            const QString kind = reply.value(QStringLiteral("Response")).toString();
            const QJsonObject payload = reply.value(kind).toObject();
            if (kind == u"TournamentInformation" && payload.value(QStringLiteral("NbPlayerRegistered")).toInteger() == 2 &&
                payload.value(QStringLiteral("Players")).toArray().first()["PositionEnded"].toInteger() > 0) {
                QStringList places;
                for (const QJsonValue& p : payload.value(QStringLiteral("Players")).toArray())
                    places << QStringLiteral("%1 %2 %3 at %4")
                                  .arg(p["PositionEnded"].toInteger())
                                  .arg(p["Name"].toString())
                                  .arg(p["NbChips"].toInteger())
                                  .arg(p["IdTable"].toInteger());
                ended << QStringLiteral("%1: %2").arg(payload.value(QStringLiteral("IdTournament")).toInteger()).arg(places.join(u", "));
            } else if (kind == u"LiveLobbyTournament") {
                ended << QStringLiteral("%1 status %2, %3 registered")
                             .arg(payload.value(QStringLiteral("IdTournament")).toInteger())
                             .arg(payload.value(QStringLiteral("Status2")).toInteger())
                             .arg(payload.value(QStringLiteral("NbPlayersRegistered")).toInteger());
            }
        }
        const QString places = road.place == 1 ? QStringLiteral("1 erin 2000 at 0, 2 Fen 0 at 0")
                                               : QStringLiteral("1 Fen 2000 at 0, 2 erin 0 at 0");
        EXPECT_EQ(ended, (QStringList{QStringLiteral("%1 status 3, 2 registered").arg(tournament),
                                      QStringLiteral("%1: %2").arg(tournament).arg(places),
                                      QStringLiteral("%1 status 5, 2 registered").arg(tournament),
                                      QStringLiteral("%1 status 2, 1 registered").arg(tournament + 1000)}))
            << name;
        tournament += 1000;
    }
    EXPECT_TRUE(server.unmatched().isEmpty()) << server.unmatched().join(u'\n').toStdString();
}

TEST_F(DemoScenarioTest, TheLobbysRequestsGetTheirAnswers)
{
    // The player's lobby chat line comes back under the login's name, after
    // the three lines of its history.
    qsizetype from = client.messages.size();
    client.send(QStringLiteral("{type : 20, Str1 : 'anyone for Birch?'}"));
    const qsizetype line = client.waitFor(from, [](const QJsonObject& m) { return type(m) == 1001; });
    ASSERT_GE(line, 0);
    const QJsonObject chat = client.messages.at(line);
    EXPECT_EQ(chat["Text"], QStringLiteral("anyone for Birch?"));
    EXPECT_EQ(chat["IdTable"].toInteger(-1), 0);
    EXPECT_EQ(chat["Value"].toInteger(), 4);
    EXPECT_EQ(chat["PlayerData"]["Name"], QStringLiteral("erin"));

    // A deposit: the payment page to open.
    from = client.messages.size();
    client.send(QStringLiteral("{type : 321, Str2: 'Voucher', Value2: 1200, Value3: 1, Str1: '' }"));
    const qsizetype deposit = client.waitFor(from, [](const QJsonObject& m) { return type(m) == 321; });
    ASSERT_GE(deposit, 0);
    EXPECT_TRUE(client.messages.at(deposit)["Text"].toString().startsWith(QStringLiteral("https://")));

    // An earlier hand is replayed with the player under the login's name; a
    // hand the server does not know is refused.
    const auto replayOf = [&](qint64 hand) {
        const qsizetype before = client.replies.size();
        client.send(QStringLiteral("{type : 401, Value: %1}").arg(hand));
        EXPECT_TRUE(QTest::qWaitFor([&] { return client.replies.size() > before; }, 5000));
        return client.replies.last()["HandReplayData"].toObject();
    };
    const QJsonObject earlier = replayOf(9118);
    EXPECT_EQ(earlier["Error"].toInteger(-1), 0);
    const QJsonArray events = earlier["Events"].toArray();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const QJsonValue& event) {
        return event["PlayerData"]["Id"].toInteger() == me && event["PlayerData"]["Name"] == QStringLiteral("erin");
    }));
    EXPECT_EQ(replayOf(4711)["Error"].toInteger(-1), 0) << "the hand before the demo's first at Amber";
    EXPECT_EQ(replayOf(1234), QJsonObject({{"HandNumber", 1234}, {"Error", 401}}));
    EXPECT_TRUE(server.unmatched().isEmpty()) << server.unmatched().join(u'\n').toStdString();
}

// The lobby's cash tables as the last list the server sent: id to entry.
std::map<qint64, QJsonObject> cashTables(const QList<QJsonObject>& replies)
{
    std::map<qint64, QJsonObject> tables;
    for (auto it = replies.rbegin(); it != replies.rend(); ++it)
        if (it->value(QStringLiteral("Response")) == QStringLiteral("TableSummaries")) {
            for (const QJsonValue& entry : it->value(QStringLiteral("TableSummaries")).toArray())
                tables[entry["Id"].toInteger()] = entry.toObject();
            break;
        }
    return tables;
}

qint64 balanceAt(const QList<QJsonObject>& messages, qsizetype from, int which)
{
    for (qsizetype i = messages.size() - 1; i >= from; --i)
        if (type(messages.at(i)) == 1003 && messages.at(i)["Values"][0].toInteger() == which)
            return valueOf(messages.at(i), "Value");
    return -1;
}

TEST_F(DemoScenarioTest, EveryCashTableOfTheLobbyOpensWithItsPlayersAndTheWaitingOnesSeatThePlayer)
{
    // A regular plays eight tables: every one the lobby lists answers its
    // join with its seats, as many taken as the lobby counts.
    const std::map<qint64, QJsonObject> tables = cashTables(client.replies);
    ASSERT_EQ(tables.size(), 8u);
    QStringList names;
    for (const auto& [id, entry] : tables) {
        SCOPED_TRACE(entry["Name"].toString().toStdString());
        names << entry["Name"].toString();
        const qsizetype from = client.messages.size();
        client.send(QStringLiteral("{type : 104, IdTable: %1}").arg(id));
        const qsizetype snapshot = client.waitFor(
            from, [table = id](const QJsonObject& m) { return type(m) == 0 && valueOf(m, "IdTable") == table; });
        ASSERT_GE(snapshot, 0) << "the join is not answered";
        const QJsonArray seats = client.messages.at(snapshot)["Info"]["Players"].toArray();
        EXPECT_EQ(seats.size(), entry["MaxPlayers"].toInteger());
        qint64 taken = 0;
        for (const QJsonValue& seat : seats)
            if (seat["Id"].toInteger()) {
                ++taken;
                EXPECT_FALSE(seat["Name"].toString().isEmpty());
                EXPECT_GT(seat["Money"].toInteger(), 0);
            }
        EXPECT_GT(taken, 0);
        EXPECT_EQ(taken, entry["PlayerCount"].toInteger());
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 8);

    // The player takes a seat at each table but Amber (Birch is full), buys
    // in with its least (the lobby gives it in big blinds, twice the blind),
    // and plays on all of them at once: the
    // balance covers every least buy-in, the lobby counts him at each, the
    // balance at the tables is every buy-in.
    qint64 bought = 0;
    std::map<qint64, qint64> buyIns;
    std::map<qint64, qint64> counts;
    for (const auto& [id, entry] : tables) {
        const qint64 count = entry["PlayerCount"].toInteger();
        if (id == 101 || count == entry["MaxPlayers"].toInteger())
            continue;
        SCOPED_TRACE(entry["Name"].toString().toStdString());
        const qsizetype from = client.messages.size();
        client.send(QStringLiteral("{type : 104, IdTable: %1}").arg(id));
        const qsizetype snapshot = client.waitFor(
            from, [table = id](const QJsonObject& m) { return type(m) == 0 && valueOf(m, "IdTable") == table; });
        ASSERT_GE(snapshot, 0);
        const QJsonArray seats = client.messages.at(snapshot)["Info"]["Players"].toArray();
        const auto free = std::find_if(seats.begin(), seats.end(), [](const QJsonValue& s) { return s["Id"].toInteger() == 0; });
        ASSERT_NE(free, seats.end());
        const qsizetype replies = client.replies.size();
        client.send(QStringLiteral("{type : 10, IdTable : %1, Value2 : %2}").arg(id).arg(free - seats.begin()));
        ASSERT_GE(client.waitFor(from, asksForChips), 0) << "the seat is not taken";
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.replies.size() > replies; }, 5000));
        EXPECT_EQ(client.replies.constLast()["LiveLobbyRing"]["NbPlayers"].toInteger(), count + 1);
        const qint64 buyIn = entry["TakeSeatMin"].toInteger() * 2 * entry["Blind"].toInteger();
        EXPECT_LE(buyIn, 250000 - bought) << "the least buy-in is more than the balance left";
        client.send(QStringLiteral("{type : 12, IdTable: %1, Value2: %2}").arg(id).arg(buyIn));
        const qsizetype chips = client.waitFor(
            from, [table = id](const QJsonObject& m) { return type(m) == 42 && valueOf(m, "IdTable") == table; });
        ASSERT_GE(chips, 0) << "the buy-in is not answered";
        EXPECT_EQ(valueOf(client.messages.at(chips), "Value"), buyIn);
        bought += buyIn;
        buyIns[id] = buyIn;
        ASSERT_TRUE(server.waitForIdle());
        EXPECT_EQ(balanceAt(client.messages, chips, 2), bought);
        EXPECT_EQ(balanceAt(client.messages, chips, 1), 250000 - bought);
        counts[id] = count + 1;
    }
    EXPECT_EQ(counts.size(), 6u);
    // The list the request brings (the login's comes after its balances).
    const auto listAfter = [&](const QString& request) {
        const auto lists = [&] {
            return std::count_if(client.replies.begin(), client.replies.end(), [](const QJsonObject& reply) {
                return reply.value(QStringLiteral("Response")) == QStringLiteral("TableSummaries");
            });
        };
        const auto before = lists();
        client.send(request);
        EXPECT_TRUE(QTest::qWaitFor([&] { return lists() > before; }, 5000)) << request.toStdString();
        return cashTables(client.replies);
    };
    for (const auto& [id, entry] : listAfter(QStringLiteral("{type : 100}")))
        if (counts.count(id))
            EXPECT_EQ(entry["PlayerCount"].toInteger(), counts[id]) << entry["Name"].toString().toStdString();

    // Each table deals the player in and waits at his turn. The logout
    // stands him up at every table with his chips: what the blinds left of
    // his buy-ins.
    ASSERT_TRUE(server.waitForIdle());
    qint64 atTables = 0;
    for (const auto& [id, buyIn] : buyIns) {
        Ledger ledger;
        ledger.seat(me, buyIn);
        for (const QJsonObject& m : client.messages)
            if (valueOf(m, "IdTable") == id && type(m) != 42)
                ledger.read(m);
        atTables += ledger.stack(me);
    }
    client.send(QStringLiteral("{type : 2}"));
    const qsizetype from = client.messages.size();
    const std::map<qint64, QJsonObject> after = listAfter(QStringLiteral("{type : 1, Str1 : 'erin', Str2 : 'pw'}"));
    EXPECT_EQ(balanceAt(client.messages, from, 1), 250000 - bought + atTables);
    EXPECT_EQ(balanceAt(client.messages, from, 2), 0);
    for (const auto& [id, entry] : after)
        if (counts.count(id))
            EXPECT_EQ(entry["PlayerCount"].toInteger(), counts[id] - 1) << entry["Name"].toString().toStdString();
    EXPECT_TRUE(server.unmatched().isEmpty()) << server.unmatched().join(u'\n').toStdString();
}

// A regular's evening: seated at every cash table with a free seat at once,
// each deals hand after hand with the players its snapshot shows, at the
// blinds the lobby lists, the cards its variant deals; no table waits for
// another, no chip is made or lost, hand numbers count on at each.
TEST_F(DemoScenarioTest, EveryTableWithAFreeSeatDealsAtItsStakesWhileThePlayerSitsAtAllAtOnce)
{
    struct Table {
        QJsonObject entry;
        std::set<qint64> players;  // the snapshot's, and the player
        Ledger ledger;
        qint64 total = 0;
        qint64 lastHand = 0;
        int ended = 0;
        int dealt = 0;
        int myTurns = 0;
        int decision = 0;
        int holeCards = 0;
        bool waiting = false;  // the table's last news: the player's turn
    };
    std::map<qint64, Table> tables;
    for (const auto& [id, entry] : cashTables(client.replies))
        if (entry["PlayerCount"].toInteger() < entry["MaxPlayers"].toInteger())
            tables[id].entry = entry;
    ASSERT_EQ(tables.size(), 7u) << "every table but the full one";

    qint64 bought = 0;
    for (auto& [id, table] : tables) {
        SCOPED_TRACE(table.entry["Name"].toString().toStdString());
        const qsizetype from = client.messages.size();
        client.send(QStringLiteral("{type : 104, IdTable: %1}").arg(id));
        const qsizetype snapshot = client.waitFor(
            from, [table = id](const QJsonObject& m) { return type(m) == 0 && valueOf(m, "IdTable") == table; });
        ASSERT_GE(snapshot, 0);
        table.lastHand = client.messages.at(snapshot)["Info"]["HandNumber"].toInteger();
        const QJsonArray seats = client.messages.at(snapshot)["Info"]["Players"].toArray();
        int free = -1;
        for (qsizetype seat = 0; seat < seats.size(); ++seat) {
            const qint64 who = seats.at(seat)["Id"].toInteger();
            if (who) {
                table.players.insert(who);
                table.ledger.seat(who, seats.at(seat)["Money"].toInteger());
            } else if (free < 0) {
                free = int(seat);
            }
        }
        ASSERT_GE(free, 0);
        const qint64 buyIn = table.entry["TakeSeatMin"].toInteger() * 2 * table.entry["Blind"].toInteger();
        client.send(QStringLiteral("{type : 10, IdTable : %1, Value2 : %2}").arg(id).arg(free));
        client.send(QStringLiteral("{type : 12, IdTable: %1, Value2: %2}").arg(id).arg(buyIn));
        table.players.insert(me);
        table.ledger.seat(me, buyIn);
        table.total = table.ledger.total();
        bought += buyIn;
        ASSERT_GE(client.waitFor(from, [table = id](const QJsonObject& m) {
            return type(m) == 42 && player(m) == me && valueOf(m, "IdTable") == table;
        }), 0) << "the buy-in is not answered";
    }

    // Every table's messages read in the order they came; at each turn of
    // the player's a call, a raise or a fold in turn.
    const QString decisions = QStringLiteral("crcfcc");
    qsizetype read = 0;
    const auto everyTablePlayed = [&](int hands) {
        return std::all_of(tables.begin(), tables.end(), [&](const auto& t) { return t.second.ended >= hands; });
    };
    while (!everyTablePlayed(3)) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.messages.size() > read; }, 5000))
            << "the tables stopped dealing";
        for (; read < client.messages.size(); ++read) {
            const QJsonObject m = client.messages.at(read);
            const auto found = tables.find(valueOf(m, "IdTable"));
            if (found == tables.end())
                continue;
            Table& table = found->second;
            const std::string name = table.entry["Name"].toString().toStdString();
            const qint64 kind = type(m);
            if (kind == 42 && player(m) != me)
                table.total += valueOf(m, "Value") - table.ledger.stack(player(m));
            if (kind >= 10 && kind <= 32)
                EXPECT_TRUE(table.players.count(player(m)) || !m.contains(QStringLiteral("IdPlayer")))
                    << name << ": a player who does not sit there: " << player(m);
            if (kind == 3) {
                EXPECT_EQ(valueOf(m, "Value"), table.lastHand + 1) << name;
                table.lastHand = valueOf(m, "Value");
                ++table.dealt;
            } else if (kind == 12) {
                EXPECT_EQ(valueOf(m, "Value"), table.entry["Blind"].toInteger()) << name << ": the small blind";
            } else if (kind == 13) {
                EXPECT_EQ(valueOf(m, "Value"), 2 * table.entry["Blind"].toInteger()) << name << ": the big blind";
            } else if (kind == 22 && player(m) == me) {
                table.holeCards = int(m["AllCards"].toArray().size());
            } else if (kind == 81) {
                ++table.ended;
            }
            table.ledger.read(m);
            if (kind == 21 && player(m) == me) {
                EXPECT_TRUE(turnFault(m).isEmpty()) << name << ": " << turnFault(m).toStdString();
                ++table.myTurns;
                const QString choice = decisions.at(table.decision++ % decisions.size());
                client.send(QStringLiteral("{type : 13, IdTable : '%1', Value2 : '%2', HandNumber : '%3'}")
                                .arg(valueOf(m, "IdTable"))
                                .arg(bidFor(choice, m))
                                .arg(table.lastHand));
            }
        }
    }
    for (const auto& [id, table] : tables) {
        const std::string name = table.entry["Name"].toString().toStdString();
        EXPECT_GE(table.dealt, 3) << name;
        EXPECT_GT(table.myTurns, 0) << name;
        EXPECT_EQ(table.holeCards, table.entry["Variant2"].toInteger() == 10 ? 4 : 2) << name;
        EXPECT_TRUE(table.ledger.faults().isEmpty()) << name << ": " << table.ledger.faults().join(u'\n').toStdString();
    }
    // Each table waits at the player's turn again; standing up from every
    // one folds what he has in and brings his stacks back to the balance.
    const auto atEveryTurn = [&] {
        for (; read < client.messages.size(); ++read) {
            const QJsonObject& m = client.messages.at(read);
            if (const auto found = tables.find(valueOf(m, "IdTable")); found != tables.end()) {
                found->second.ledger.read(m);
                found->second.waiting = type(m) == 21 && player(m) == me;
            }
        }
        return std::all_of(tables.begin(), tables.end(), [](const auto& t) { return t.second.waiting; });
    };
    ASSERT_TRUE(QTest::qWaitFor(atEveryTurn, 5000));
    qint64 atTables = 0;
    for (auto& [id, table] : tables) {
        atTables += table.ledger.stack(me);
        client.send(QStringLiteral("{type : 105, IdTable : '%1'}").arg(id));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::count_if(client.messages.begin() + read, client.messages.end(), [](const QJsonObject& m) {
                   return type(m) == 43 && player(m) == me;
               }) == qsizetype(tables.size());
    }, 5000)) << "stood up at every table";
    EXPECT_EQ(balanceAt(client.messages, read, 2), 0);
    EXPECT_EQ(balanceAt(client.messages, read, 1), 250000 - bought + atTables);
    EXPECT_TRUE(server.unmatched().isEmpty()) << server.unmatched().join(u'\n').toStdString();
}

// A connection lost while a hand waits for the player (the news of the hand
// on its way to him lost with it): the server keeps his seat, and when he
// joins the table again it tells him the hand so far, his cards among it,
// and his turn again; the table then deals on without his leaving the seat.
TEST_F(DemoScenarioTest, RulingAPlayerBackAfterALostConnectionIsDealtOnWithoutSittingAgain)
{
    Ledger ledger;
    const qsizetype seated = sitAtAmber(3, 20000, &ledger);
    const qsizetype turn = client.waitFor(seated, [](const QJsonObject& m) { return myTurnAt(m, 101); });
    ASSERT_GE(turn, 0);
    qint64 hand = 0;
    for (const QJsonObject& m : client.messages)
        if (type(m) == 3)
            hand = valueOf(m, "Value");
    EXPECT_TRUE(server.waitForIdle());
    server.cutConnections();
    ASSERT_TRUE(server.waitForClientCount(0));

    ASSERT_TRUE(client.open(server.url()));
    const qsizetype back = client.messages.size();
    client.send(QStringLiteral("{type : 3}"));
    client.send(QStringLiteral("{type : 1, Str1 : 'erin', Str2 : 'pw'}"));
    client.send(QStringLiteral("{type : 104, IdTable: 101}"));
    const qsizetype snapshot = client.waitFor(back, [](const QJsonObject& m) { return type(m) == 0; });
    ASSERT_GE(snapshot, 0);
    EXPECT_EQ(client.messages.at(snapshot)["Info"]["HandNumber"].toInteger(), hand);
    const qsizetype again = client.waitFor(snapshot, [](const QJsonObject& m) { return myTurnAt(m, 101); });
    ASSERT_GE(again, 0) << "the hand waits for the player, who is never told";
    // The hand as it went: its start, his cards, and only live news (no
    // replay's seat list).
    QList<qint64> kinds;
    bool myCards = false;
    for (qsizetype i = snapshot + 1; i < again; ++i) {
        kinds << type(client.messages.at(i));
        myCards = myCards || (type(client.messages.at(i)) == 22 && player(client.messages.at(i)) == me &&
                              client.messages.at(i)["AllCards"].toArray().size() == 2);
    }
    EXPECT_TRUE(kinds.contains(3) && kinds.contains(12) && kinds.contains(13));
    EXPECT_TRUE(myCards);
    EXPECT_FALSE(kinds.contains(9902) || kinds.contains(9903));
    EXPECT_EQ(client.messages.at(again)["Values"].toArray(), client.messages.at(turn)["Values"].toArray());

    // He folds: the next hand is dealt to him where he sits.
    client.send(QStringLiteral("{type : 13, IdTable : '101', Value2 : '-1', HandNumber : '%1'}").arg(hand));
    const qsizetype next = client.waitFor(again, [](const QJsonObject& m) { return type(m) == 3; });
    ASSERT_GE(next, 0);
    EXPECT_EQ(valueOf(client.messages.at(next), "Value"), hand + 1);
    EXPECT_GE(client.waitFor(next, [](const QJsonObject& m) { return myTurnAt(m, 101); }), 0);
    EXPECT_TRUE(server.unmatched().isEmpty()) << server.unmatched().join(u'\n').toStdString();
}

// Jumped into the running Evening Classic: the lobby, its details and its
// table 31 give him the tournament's starting chips, and the table deals to
// him hand after hand at the level's blinds.
TEST_F(DemoScenarioTest, EveningClassicsTableDealsToThePlayerWhoJumpedInWithTheStartingChips)
{
    const auto reply = [&](const char* kind) {
        for (auto it = client.replies.rbegin(); it != client.replies.rend(); ++it)
            if (it->value(QStringLiteral("Response")) == QLatin1String(kind))
                return it->value(QLatin1String(kind));
        return QJsonValue();
    };
    client.send(QStringLiteral("{type : 100, Filters: {TableType: 4}}"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply("TournamentsSummaries").isArray(); }, 5000));
    const QJsonObject evening = reply("TournamentsSummaries").toArray().at(0).toObject();
    ASSERT_EQ(evening["Id"].toInteger(), 301);
    const qint64 startingChips = evening["TournamentStartupChips"].toInteger();
    EXPECT_LE(evening["StartIn"].toInteger(), 0) << "running: it started before now";
    EXPECT_GT(evening["RegistrationEndIn"].toInteger(), 0) << "its late registration still open";

    client.send(QStringLiteral("{type : 121, IdTournament : '301', Value2: '1', Str1: '' }"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply("TournamentInformation").isObject(); }, 5000));
    for (const QJsonValue& p : reply("TournamentInformation")["Players"].toArray())
        if (p["IdPlayer"].toInteger() == me)
            EXPECT_EQ(p["NbChips"].toInteger(), startingChips);

    const qsizetype from = client.messages.size();
    client.send(QStringLiteral("{type : 104, IdTable: 31}"));
    const qsizetype snapshot = client.waitFor(from, [](const QJsonObject& m) { return type(m) == 0; });
    ASSERT_GE(snapshot, 0);
    qint64 mine = 0;
    for (const QJsonValue& p : client.messages.at(snapshot)["Info"]["Players"].toArray())
        if (p["Id"].toInteger() == me)
            mine = p["Money"].toInteger();
    EXPECT_EQ(mine, startingChips);
    qint64 hand = client.messages.at(snapshot)["Info"]["HandNumber"].toInteger();
    for (int dealt = 0; dealt < 3; ++dealt) {
        SCOPED_TRACE(dealt);
        const qsizetype start = client.waitFor(from, [&](const QJsonObject& m) {
            return type(m) == 3 && valueOf(m, "IdTable") == 31 && valueOf(m, "Value") == hand + 1;
        });
        ASSERT_GE(start, 0) << "no hand dealt";
        hand = valueOf(client.messages.at(start), "Value");
        const qsizetype turn = client.waitFor(start, [](const QJsonObject& m) { return myTurnAt(m, 31); });
        ASSERT_GE(turn, 0);
        const QJsonObject& t = client.messages.at(turn);
        EXPECT_TRUE(turnFault(t).isEmpty()) << turnFault(t).toStdString();
        for (qsizetype i = start; i < turn; ++i)
            if (type(client.messages.at(i)) == 13)
                EXPECT_EQ(valueOf(client.messages.at(i), "Value"), 150) << "the third level's big blind";
        client.send(QStringLiteral("{type : 13, IdTable : '31', Value2 : '-1', HandNumber : '%1'}").arg(hand));
    }
    EXPECT_TRUE(server.unmatched().isEmpty()) << server.unmatched().join(u'\n').toStdString();
}

// What the player sets that the server keeps for him comes back with the
// next login's preferences, as a server keeps it.
TEST_F(DemoScenarioTest, RulingTheSettingsThePlayerSetComeBackWithTheNextLogin)
{
    const auto preferencesAtLogin = [&] {
        const qsizetype before = client.replies.size();
        client.send(QStringLiteral("{type : 1, Str1 : 'erin', Str2 : 'pw'}"));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (qsizetype i = before; i < client.replies.size(); ++i)
                if (client.replies.at(i)["Response"] == QStringLiteral("MemberProfile"))
                    return true;
            return false;
        }, 5000));
        for (qsizetype i = client.replies.size() - 1; i >= before; --i)
            if (client.replies.at(i)["Response"] == QStringLiteral("MemberProfile"))
                return client.replies.at(i)["MemberProfile"]["Preferences"].toObject();
        return QJsonObject();
    };
    struct Case {
        const char* sent;
        qint64 autoMuck;
        qint64 runItTwice;
    };
    const Case cases[] = {
        {nullptr, 0, 0},
        {"{type : 601, IdPlayer : '1001', Value : 1}", 1, 0},
        {"{type : 16, IdPlayer : '1001', Value : 1}", 1, 1},
        // A table's run-it-twice is the table's, not the account's.
        {"{type : 16, Value : 0, IdTable: 101}", 1, 1},
        {"{type : 601, IdPlayer : '1001', Value : 0}", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent ? c.sent : "nothing set");
        if (c.sent)
            client.send(QString::fromLatin1(c.sent));
        client.send(QStringLiteral("{type : 2}"));
        const QJsonObject preferences = preferencesAtLogin();
        EXPECT_EQ(preferences["AutoMuck"].toInteger(-1), c.autoMuck);
        EXPECT_EQ(preferences["RunItTwice"].toInteger(-1), c.runItTwice);
    }
    EXPECT_TRUE(server.unmatched().isEmpty()) << server.unmatched().join(u'\n').toStdString();
}

} // namespace
} // namespace tessaly::testing
