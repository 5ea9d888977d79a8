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
#include <map>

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

// The three files as scripts/run plays them, with no pauses.
QByteArray demoScenario()
{
    QJsonArray steps;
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
        QTest::qWaitFor(
            [&] {
                for (qsizetype i = from; i < messages.size(); ++i)
                    if (matches(messages.at(i))) {
                        found = i;
                        return true;
                    }
                return false;
            },
            5000);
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

class DemoScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(server.start(demoScenario()), 0);
        server.setIdleTimeouts(false);
        ASSERT_TRUE(client.open(server.url()));
        client.send(QStringLiteral("{type : 3}"));
        client.send(QStringLiteral("{type : 1, Str1 : 'erin', Str2 : 'pw'}"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.replies.size() > 3; }, 5000));
    }

    ScriptedServer server;
    Player client;
};

TEST_F(DemoScenarioTest, AmberDealsLikeARoomFromEverySeat)
{
    const std::map<qint64, int> opponents{{2001, 0}, {2003, 2}, {2005, 4}, {2007, 6}, {2009, 8}};
    const char* decisions = "crcfcrrcfccrrrcffcrc";
    int decision = 0;
    qint64 lastHand = 0;
    int lastButton = 0;  // Ada's, as the demo begins
    for (const int seat : {1, 3, 5, 7}) {
        std::map<int, qint64> seats;  // seat index to player id
        for (const auto& [id, at] : opponents)
            seats[at] = id;
        seats[seat] = me;
        std::map<qint64, qint64> stacks;
        qsizetype from = client.messages.size();
        client.send(QStringLiteral("{type : 104, IdTable: 101}"));
        const qsizetype snapshot = client.waitFor(from, [](const QJsonObject& m) { return type(m) == 0; });
        ASSERT_GE(snapshot, 0);
        const QJsonObject info = client.messages.at(snapshot)["Info"].toObject();
        for (const QJsonValue& p : info["Players"].toArray())
            if (p["Id"].toInteger())
                stacks[p["Id"].toInteger()] = p["Money"].toInteger();
        EXPECT_EQ(info["HandNumber"].toInteger(), lastHand ? lastHand : 4711);
        client.send(QStringLiteral("{type : 10, IdTable : 101, Value2 : %1}").arg(seat));
        client.send(QStringLiteral("{type : 12, IdTable: 101, Value2: 25000}"));
        stacks[me] = 25000;
        qint64 total = 0;
        for (const auto& [id, stack] : stacks)
            total += stack;
        // Seven hands played, the eighth left at the player's first turn.
        for (int hand = 0; hand < 8; ++hand) {
            // The deal: the button one taken seat on, the blinds after it.
            const qsizetype dealer = client.waitFor(from, [](const QJsonObject& m) { return type(m) == 20; });
            ASSERT_GE(dealer, 0) << "seat " << seat << ", hand " << hand;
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
            from = dealer + 1;
            // The player's turns until the hand ends.
            for (;;) {
                const qsizetype at = client.waitFor(from, [](const QJsonObject& m) {
                    return myTurnAt(m, 101) || type(m) == 81;
                });
                ASSERT_GE(at, 0) << "seat " << seat << ", hand " << hand << ": no turn, no end";
                from = at + 1;
                const QJsonObject turn = client.messages.at(at);
                if (type(turn) == 81)
                    break;
                if (hand == 7) {
                    // Leaving the seat mid-hand: folded, stood up, the chips back.
                    client.send(QStringLiteral("{type : 11, IdTable : '101', Value2 : '7'}"));
                    const qsizetype left = client.waitFor(at, [](const QJsonObject& m) { return type(m) == 43; });
                    ASSERT_GE(left, 0);
                    EXPECT_EQ(player(client.messages.at(left)), me);
                    from = left + 1;
                    break;
                }
                const char choice = decisions[decision++ % 20];
                const qint64 amount = choice == 'f' ? -1
                                      : choice == 'c' ? valueOf(turn, "Value")
                                                      : valueOf(turn, "Value2") + 10 * (decision % 3);
                client.send(QStringLiteral("{type : 13, IdTable : '101', Value2 : '%1', HandNumber : '%2'}")
                                .arg(amount)
                                .arg(lastHand));
            }
            // Every stack as the hand's messages left it: no chip made or lost.
            for (qsizetype i = dealer; i < from; ++i) {
                const QJsonObject& m = client.messages.at(i);
                if ((type(m) >= 10 && type(m) <= 18) || type(m) == 31 || type(m) == 32)
                    stacks[player(m)] = valueOf(m, "Value2");
            }
            qint64 sum = 0;
            for (const auto& [id, stack] : stacks) {
                EXPECT_GE(stack, 0) << id;
                sum += stack;
            }
            EXPECT_EQ(sum, total) << "seat " << seat << ", hand " << lastHand;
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

TEST_F(DemoScenarioTest, TheSitAndGoEndsOnTheWinningCallWhateverCameBefore)
{
    // The first call wins at once. After folds (from the big blind, and on
    // the button, where a call or raise meets Fen's all-in), the player is
    // behind: a call doubles up, and the next call wins.
    const QStringList roads[] = {QStringList{"c"}, QStringList{"f", "r", "f", "c", "c", "c"},
                                 QStringList{"f", "f", "c", "c", "c"}};
    for (const QStringList& road : roads) {
        qsizetype from = client.messages.size();
        client.send(QStringLiteral("{type : 121, IdTournament : '202', Value2: '1', Str1: '' }"));
        client.send(QStringLiteral("{type : 104, IdTable: 2021}"));
        ASSERT_GE(client.waitFor(from, [](const QJsonObject& m) { return type(m) == 52; }), 0) << "the level's blinds";
        int taken = 0;
        for (;;) {
            const qsizetype at = client.waitFor(from, [](const QJsonObject& m) { return myTurnAt(m, 2021); });
            ASSERT_GE(at, 0) << road.join(u' ').toStdString() << " at " << taken;
            from = at + 1;
            const QJsonObject turn = client.messages.at(at);
            if (type(turn) == 2)
                break;
            ASSERT_LT(taken, road.size()) << road.join(u' ').toStdString() << ": the tournament goes on";
            const QString choice = road.at(taken++);
            // A call that goes all in is the whole stack, as the client sends it.
            const qint64 call = valueOf(turn, "Value") == -1 ? valueOf(turn, "Value3") : valueOf(turn, "Value");
            const qint64 amount = choice == u"f" ? -1 : choice == u"c" ? call : valueOf(turn, "Value2");
            client.send(QStringLiteral("{type : 13, IdTable : '2021', Value2 : '%1', HandNumber : '0'}").arg(amount));
        }
        EXPECT_EQ(taken, road.size()) << road.join(u' ').toStdString();
        // Both stacks, all the tournament's chips, in the winner's hands.
        qint64 mine = 0;
        for (const QJsonObject& m : client.messages.mid(from - 40))
            if (type(m) == 32)
                mine = valueOf(m, "Value2");
        EXPECT_EQ(mine, 2000) << road.join(u' ').toStdString();
        EXPECT_TRUE(server.waitForIdle());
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

} // namespace
} // namespace tessaly::testing
