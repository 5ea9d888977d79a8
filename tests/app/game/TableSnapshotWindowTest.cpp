// A table window reading its table again from a snapshot, against the
// scripted server: the seat lit "to act" is the seat of the turn the table
// holds, the bets in front of the seats are the snapshot's, and a reload one
// table posts leaves the other windows as they are.
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/table/ChipView.h"
#include "engine/connection/FrameInbox.h"
#include "engine/connection/PokerGameHandleDelegate.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/dispatch/TableCatchUp.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"
#include "tests/app/game/TableWindowFixture.h"
#include "tests/support/CountingGameListener.h"

#include <QJsonArray>

#include <functional>
#include <optional>

namespace varnel::testing {
namespace {

constexpr qint64 ada = 11;
constexpr qint64 marlow = 12;
constexpr qint64 bracken = 13;

// Seats, the user watching (each seat drawn where it is): Ada at 0, Marlow
// at 1, Bracken at 3.
QJsonArray seats(qint64 adaBet = 0, qint64 marlowBet = 0)
{
    QJsonObject her = player(ada, "Ada", 40000);
    her.insert("MoneyBid", adaBet);
    QJsonObject him = player(marlow, "Marlow", 30000);
    him.insert("MoneyBid", marlowBet);
    return QJsonArray{her, him, QJsonObject{{"Id", 0}}, player(bracken, "Bracken", 20000), QJsonObject{{"Id", 0}},
                      QJsonObject{{"Id", 0}}};
}

QJsonObject snapshot(qint64 hand, const QJsonArray& players)
{
    return QJsonObject{{"MsgType", 0},
                       {"IdTable", publicTable},
                       {"Info", QJsonObject{{"Id", publicTable}, {"HandNumber", hand}, {"Players", players}}}};
}

// A turn to act at the public table: to call 40, 20 s to decide.
QJsonObject turnOf(qint64 player)
{
    return QJsonObject{{"MsgType", 21}, {"IdTable", publicTable}, {"IdPlayer", player}, {"Value", 40}, {"Value2", 80},
                       {"Value3", 1000}, {"Values", QJsonArray{900, 10, 0, 150, 50, 20, 0, 0}}};
}

// Keeps the client busy for a while on one hand's start, by the engine's clock.
class SlowHand final : public tessaly::testing::CountingGameListener {
public:
    std::function<void(qint64 hand)> started;
    void handStarted(const tessaly::ServerMsg& record) override
    {
        if (started)
            started(record.Value);
    }
};

class TableSnapshotWindowTest : public TableWindowFixture {
protected:
    QByteArray scenarioText() const override
    {
        QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/demo.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return withSnapshotOnJoin(file.readAll(), publicTable, seats());
    }
    void SetUp() override
    {
        TableWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        controller = open(publicTable);
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(waitForSnapshot(controller));
    }
    std::shared_ptr<tessaly::ActiveTableModel> table() const
    {
        return tessaly::TableManager::shared().activeTableWithId(publicTable);
    }
    std::optional<int> litSeat() const { return controller->gameContainerView()->activeIndex(); }
    // The window read what came (its reload waits a moment after a snapshot).
    bool settled(const std::function<bool()>& done)
    {
        return QTest::qWaitFor(
            [&] {
                clock().advance(GameViewController::tableReloadDelayMs);
                return done() && tessaly::Socket::shared().inbox().waiting() == 0;
            },
            15000);
    }
    qint64 chipAt(qsizetype seat) const
    {
        for (ChipView* chip : controller->gameContainerView()->playerChipViews())
            if (chip->tag() == seat)
                return chip->moneyAmount();
        return -1;
    }

    GameViewController* controller = nullptr;
};

// The seat lit "to act" after the table was read again is always the seat of
// the turn it holds, or none: when the snapshot sits the turn's player
// elsewhere, and when the turn ended among the events a catch-up skipped.
TEST_F(TableSnapshotWindowTest, RulingTheLitSeatAfterACatchUpIsTheTurnsSeat)
{
    // Marlow's turn, lit at his seat; the snapshot moves him to seat 4 and
    // Bracken to his old seat.
    server.sendServerMsg(QJsonArray{turnOf(marlow)});
    ASSERT_TRUE(settled([&] { return table()->playerTurn && litSeat() == 1; }));
    QJsonArray moved = seats();
    moved[4] = moved.at(1);
    moved[1] = moved.at(3);
    moved[3] = QJsonObject{{"Id", 0}};
    server.sendServerMsg(QJsonArray{snapshot(7, moved)});
    ASSERT_TRUE(settled([&] { return table()->info->getIndexOfPlayerID(marlow) == 4; }));
    ASSERT_TRUE(table()->playerTurn);
    EXPECT_EQ(table()->playerTurn->playerID, marlow);
    EXPECT_EQ(litSeat(), 4) << "Bracken's seat is lit while the turn is Marlow's";

    // Marlow's turn; the table falls behind, and Marlow's bid is among the
    // events its snapshot replaces: his turn ends with it, his seat dark.
    server.sendServerMsg(QJsonArray{snapshot(8, seats())});
    server.sendServerMsg(QJsonArray{turnOf(marlow)});
    ASSERT_TRUE(settled([&] {
        return table()->info->handNumber() == 8 && table()->playerTurn && table()->playerTurn->playerID == marlow &&
               litSeat() == 1;
    }));
    SlowHand slow;
    // Hand 9 spends its turn; hand 10 and the rest wait behind it, and hand
    // 10 keeps the client busy past the catch-up's mark.
    slow.started = [this](qint64 hand) {
        if (hand == 9)
            clock().stall(tessaly::FrameInbox::sliceMs + 2);
        else if (hand == 10)
            clock().stall(tessaly::TableCatchUp::behindMs + 500);
    };
    tessaly::ServerMessageHandler::shared().addGameListener(&slow);
    QObject::connect(&server, &tessaly::testing::ScriptedServer::requestReceived, &server, [this](const QString& text) {
        if (text.startsWith(QStringLiteral("{type : 103")))
            server.sendServerMsg(QJsonArray{snapshot(20, seats())});
    });
    server.freeze();
    for (qint64 hand = 9; hand <= 12; ++hand)
        server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 3}, {"IdTable", publicTable}, {"Value", hand}}});
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 16}, {"IdTable", publicTable}, {"IdPlayer", marlow}, {"Value", 40}}});
    server.thaw();
    ASSERT_TRUE(settled([&] {
        return table()->info->handNumber() == 20 &&
               !tessaly::Engine::current().service<tessaly::TableCatchUp>().awaitingSnapshot(publicTable);
    }));
    tessaly::ServerMessageHandler::shared().removeGameListener(&slow);
    EXPECT_FALSE(table()->playerTurn);
    EXPECT_EQ(litSeat(), std::nullopt) << "Marlow's turn outlived the snapshot";
}

// The bets in front of the seats are the snapshot's, the pot counting them:
// the window reading the snapshot draws them, never wipes them.
TEST_F(TableSnapshotWindowTest, RulingTheBetsInFrontOfTheSeatsAreTheSnapshots)
{
    server.sendServerMsg(QJsonArray{snapshot(8, seats(150, 400))});
    ASSERT_TRUE(settled([&] { return table()->info->handNumber() == 8; }));
    EXPECT_EQ(chipAt(0), 150);
    EXPECT_EQ(chipAt(1), 400);
    EXPECT_EQ(chipAt(3), 0);
}

// A rock or a donated pot at one table reloads that table's window alone.
TEST_F(TableSnapshotWindowTest, RulingATablesOwnReloadLeavesTheOtherWindowsAlone)
{
    constexpr qint64 other = 108;
    ASSERT_NE(open(other), nullptr);
    server.sendServerMsg(QJsonArray{snapshot(8, seats(150, 400))});
    ASSERT_TRUE(settled([&] { return table()->info->handNumber() == 8; }));
    // What the window would draw on a reload, changed without an event.
    table()->info->players[1].moneyBid = 777;
    struct Case {
        const char* name;
        QJsonObject elsewhere;
    };
    const QList<Case> cases{
        {"a rock at another table", QJsonObject{{"MsgType", 35}, {"IdTable", other}, {"IdPlayer", 5}}},
        {"a pot donated at another table", QJsonObject{{"MsgType", 37}, {"IdTable", other}, {"Value", 500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.sendServerMsg(QJsonArray{c.elsewhere});
        sync();
        clock().advance(GameViewController::tableReloadDelayMs);
        QTest::qWait(20);
        EXPECT_EQ(chipAt(1), 400);
    }
    // Its own table's donation reloads it.
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 37}, {"IdTable", publicTable}, {"Value", 500}}});
    ASSERT_TRUE(settled([&] { return chipAt(1) == 777; }));
}

} // namespace
} // namespace varnel::testing
