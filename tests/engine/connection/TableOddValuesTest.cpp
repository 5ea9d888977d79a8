// Values no table can hold, pushed by the scripted server on 127.0.0.1 and
// read on the protocol's own path: each is refused where it is read, the
// table keeps its last sound state, and the log says why.
#include "FloodFixture.h"

#include "engine/account/UserManager.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/Player.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "tests/support/LogRecorder.h"

#include <QJsonArray>
#include <QTest>

#include <functional>
#include <limits>

namespace tessaly::testing {
namespace {

class TableOddValuesTest : public FloodTest {
protected:
    static constexpr qint64 table = 31;

    void SetUp() override
    {
        FloodTest::SetUp();
        connectAndCheckIn(server);
        Socket::shared().loginWithCredentials({QStringLiteral("ann"), QStringLiteral("pw")}, 1);
        ASSERT_TRUE(waitForStatus(ConnectionStatus::loggedin));
        auto model = std::make_shared<ActiveTableModel>(std::make_shared<LobbyTable>(
            JsonReader(QJsonObject{{QStringLiteral("Id"), table}, {QStringLiteral("Variant2"), 1}})));
        model->tableID = table;
        TableManager::shared().addActiveTable(model);
    }

    static std::shared_ptr<ActiveTableModel> model() { return TableManager::shared().activeTableWithId(table); }

    // The sound snapshot of hand 40: ann (77) and bob (88), each with 1000
    // and two cards, three cards on the board, one pot.
    static QJsonObject soundInfo()
    {
        const QJsonArray two{QJsonObject{{"Number", 14}, {"Suit", 1}}, QJsonObject{{"Number", 13}, {"Suit", 1}}};
        return QJsonObject{
            {"Id", table},
            {"HandNumber", 40},
            {"Players", QJsonArray{QJsonObject{{"Id", 77}, {"Name", "ann"}, {"Money", 1000}, {"Status", 1}, {"Cards", two}},
                                   QJsonObject{{"Id", 88}, {"Name", "bob"}, {"Money", 1000}, {"Status", 1}, {"Cards", two}}}},
            {"PublicCards", QJsonArray{QJsonObject{{"Number", 2}, {"Suit", 1}}, QJsonObject{{"Number", 7}, {"Suit", 2}},
                                       QJsonObject{{"Number", 9}, {"Suit", 3}}}},
            {"PotsDetails", QJsonArray{QJsonObject{{"Amount", 40}, {"IndexPot", 0}}}}};
    }
    static QJsonObject snapshotFrame(const QJsonObject& info)
    {
        return QJsonObject{{"MsgType", 0}, {"IdTable", table}, {"Info", info}};
    }
    // The sound snapshot with one field of it, or of bob's seat, changed.
    static QJsonObject infoWith(const char* key, const QJsonValue& value)
    {
        QJsonObject info = soundInfo();
        info.insert(QLatin1StringView(key), value);
        return info;
    }
    static QJsonObject bobWith(const char* key, const QJsonValue& value)
    {
        QJsonObject info = soundInfo();
        QJsonArray seats = info.value("Players").toArray();
        QJsonObject bob = seats.at(1).toObject();
        bob.insert(QLatin1StringView(key), value);
        seats[1] = bob;
        info.insert("Players", seats);
        return info;
    }
    static QJsonArray cards(int count)
    {
        QJsonArray list;
        for (int i = 0; i < count; ++i)
            list.append(QJsonObject{{"Number", 2 + i % 13}, {"Suit", i % 4}});
        return list;
    }
    static QJsonArray pots(int count)
    {
        QJsonArray list;
        for (int i = 0; i < count; ++i)
            list.append(QJsonObject{{"Amount", 10}, {"IndexPot", i}});
        return list;
    }
    // A turn of ann's: the call and what she has in already.
    static QJsonObject annsTurn(const QJsonValue& call, qint64 alreadyIn)
    {
        return QJsonObject{{"MsgType", 21},    {"IdTable", table}, {"IdPlayer", 77},
                           {"Value", call},    {"Value2", 80},     {"Value3", 1000},
                           {"Values", QJsonArray{900, alreadyIn, 0, 150, 20, 20}}};
    }

    bool spinUntil(const std::function<bool()>& done)
    {
        return QTest::qWaitFor([&] {
            clock().advance(FrameInbox::sliceMs + 2);
            return done();
        }, 10'000);
    }
};

// Ruled: a turn whose call was below what the player had in showed "Call
// -0.19 $" and Call sent 1; true read as 1; a stack of 2^63-1 was drawn as a
// figure of twenty digits and true as a stack as 0.01 $; a board of nine
// cards and nine hole cards were drawn; ten thousand pots ran off the felt;
// a snapshot whose seats were an object emptied every seat.
TEST_F(TableOddValuesTest, RulingValuesNoTableCanHoldAreRefusedWhereTheyAreRead)
{
    const qint64 past = std::numeric_limits<qint64>::max();
    const struct {
        const char* name;
        QJsonObject frame;
        // The log line that says why.
        const char* logged;
        // What the table keeps.
        std::function<void()> kept;
    } cases[] = {
        {"a call below what she has in", annsTurn(1, 20), "the call 1 is below the 20 the player has in",
         [] { EXPECT_FALSE(model()->showBettingButtons()); }},
        {"a call of true", annsTurn(true, 0), "Value true",
         [] { EXPECT_FALSE(model()->showBettingButtons()); }},
        {"a stack past the money range", snapshotFrame(bobWith("Money", past)), "seat 1: Money", {}},
        {"true as a stack", snapshotFrame(bobWith("Money", true)), "Money true", {}},
        {"nine hole cards", snapshotFrame(bobWith("Cards", cards(9))), "seat 1 holds 9 cards", {}},
        {"nine cards on the board", snapshotFrame(infoWith("PublicCards", cards(9))), "9 cards on the board", {}},
        {"ten thousand pots", snapshotFrame(infoWith("PotsDetails", pots(10'000))), "10000 pots for 2 seats", {}},
        {"seats that are an object", snapshotFrame(infoWith("Players", QJsonObject{{"Id", 77}})),
         "are not a list", {}},
        {"ten thousand pots moved", QJsonObject{{"MsgType", 27}, {"IdTable", table}, {"Pots", pots(10'000)}},
         "10000 pots for 2 seats refused", {}},
        {"a bid that leaves a stack past the money range",
         QJsonObject{{"MsgType", 16}, {"IdTable", table}, {"IdPlayer", 88}, {"Value", 20}, {"Value2", past}},
         "past the money range; the seat keeps its 1000", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<TableInfo> earlier = model()->info;
        server.sendServerMsg(QJsonArray{snapshotFrame(soundInfo())});
        ASSERT_TRUE(spinUntil([&] { return model()->info && model()->info != earlier; }));
        const std::shared_ptr<TableInfo> before = model()->info;
        LogRecorder log;
        server.sendServerMsg(QJsonArray{c.frame});
        ASSERT_TRUE(spinUntil([&] { return !log.lines.filter(QLatin1StringView(c.logged)).isEmpty(); }))
            << log.lines.join(u'\n').toStdString();
        const std::shared_ptr<TableInfo> now = model()->info;
        EXPECT_EQ(now, before) << "the snapshot it had";
        ASSERT_EQ(now->players.size(), 2);
        EXPECT_EQ(now->players.at(1).money, 1000);
        EXPECT_EQ(now->players.at(1).cards ? now->players.at(1).cards->size() : 0, 2);
        EXPECT_EQ(now->publicCards.size(), 3);
        EXPECT_EQ(now->potDetails.size(), 1);
        if (c.kept)
            c.kept();
        model()->playerTurn.reset();
    }
}

} // namespace
} // namespace tessaly::testing
