// The line to the server cut again and again while the player sits at a
// table with the betting bar up and a table selected in the lobby: every
// time the client logs in again by itself, and Qt never complains meanwhile
// (painter warnings are how a view drawn inside another's drawing shows).
#include "app/game/TableJoin.h"
#include "app/lobby/LobbyTableView.h"
#include "app/controls/TextItem.h"
#include "app/table/BetButtonItem.h"
#include "app/table/BettingView.h"
#include "app/table/BuyChipsPopup.h"
#include "app/controls/ButtonItem.h"
#include "tests/support/widgets/ItemClicks.h"
#include "tests/app/e2e/EveningFixture.h"
#include "tests/support/QtWarningRecorder.h"

#include <QTableView>

namespace varnel::testing {
namespace {

constexpr qint64 amber = 101;

class ReconnectTest : public EveningFixture {
protected:
    // Seated at Amber on the player's turn, and the server stopped there as
    // a paused process: nothing either way until it is thawed.
    GameViewController* stoppedAtTheTurn()
    {
        GameViewController* controller = onTurnAtAmber();
        if (!controller)
            return nullptr;
        connections_ = server.connectionCount();
        joins_ = server.receivedTypes().count(104);
        infoAtTheStop_ = controller->table()->info;
        server.freeze();
        return controller;
    }

    // The stopped server resumes: the client connects again, joins the
    // table again and shows it as the server now holds it.
    void thawAndRejoin(GameViewController* controller)
    {
        const tessaly::Socket& socket = tessaly::Socket::shared();
        server.thaw();
        ASSERT_TRUE(waitFor([&] {
            return server.connectionCount() > connections_ && socket.status() == tessaly::ConnectionStatus::loggedin &&
                   server.receivedTypes().count(104) > joins_;
        }));
        ASSERT_TRUE(waitFor([&] {
            const auto table = controller->table();
            return server.waitForIdle(20) && table && table->info && table->info != infoAtTheStop_;
        }));
    }

private:
    int connections_ = 0;
    qsizetype joins_ = 0;
    std::shared_ptr<tessaly::TableInfo> infoAtTheStop_;
};

TEST_F(ReconnectTest, ReconnectionsPassWithoutAQtWarning)
{
    LobbyViewController* lobby = logInByHand();
    ASSERT_NE(lobby, nullptr);
    QTableView* list = lobby->tableView()->table();
    const QRect row = list->visualRect(lobby->model()->index(rowOf(*lobby, "Amber"), 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    GameViewController* controller = controllerOf(amber);
    ASSERT_NE(controller, nullptr);
    MacGameContainerView* surface = controller->gameContainerView();
    ASSERT_TRUE(waitFor([&] { return cellOf(surface, "Cyrano") && !controller->join()->isLoaderShown(); }));
    PokerPlayerCell* free = surface->playerCell(1);
    ASSERT_TRUE(free && free->isEmpty() && free->onClick);
    free->onClick();
    BuyChipsPopup* popup = controller->actionControls()->buyChipsPopup();
    ASSERT_TRUE(waitFor([&] { return popup->isShowing(); }));
    clickItem(*popup->confirmButton());
    ASSERT_TRUE(myTurn(controller, 20));

    tessaly::testing::QtWarningRecorder warnings;
    for (int cut = 1; cut <= 3; ++cut) {
        SCOPED_TRACE(cut);
        const int connections = server.connectionCount();
        server.cutConnections();
        ASSERT_TRUE(waitFor([] { return tessaly::Socket::shared().status() != tessaly::ConnectionStatus::loggedin; }));
        ASSERT_TRUE(waitFor([&] {
            return server.connectionCount() > connections &&
                   tessaly::Socket::shared().status() == tessaly::ConnectionStatus::loggedin;
        }));
        // The lobby and the table are asked for again; overlays and bars
        // fade and are drawn meanwhile.
        ASSERT_TRUE(waitFor([&] { return server.waitForIdle(20); }));
        for (int frame = 0; frame < 50; ++frame) {
            clock().advance(20);
            QTest::qWait(5);
        }
    }
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join(u'\n').toStdString();
}

// The server stops answering for longer than the link is given, as a paused
// server process: the link is given up without a goodbye, so the server
// keeps the seat for the player's return; the call he clicks while the link
// has stalled is shown as not sent and never arrives.
TEST_F(ReconnectTest, RulingAServerThatStopsAnsweringKeepsThePlayersSeat)
{
    GameViewController* controller = stoppedAtTheTurn();
    ASSERT_NE(controller, nullptr);
    tessaly::Socket& socket = tessaly::Socket::shared();
    BettingView* bar = controller->actionControls()->bettingView();
    clock().advance(tessaly::Socket::pingIntervalMs + tessaly::Socket::stalledLinkMs);
    ASSERT_TRUE(socket.linkStalled());
    clickItem(*bar->callButton());
    controller->reloadTableControls();
    ASSERT_TRUE(bar->notSentNotice()->isVisible());
    EXPECT_EQ(bar->sentButton(), nullptr);

    ASSERT_TRUE(waitFor([&] { return socket.status() < tessaly::ConnectionStatus::connected; }));
    ASSERT_NO_FATAL_FAILURE(thawAndRejoin(controller));
    EXPECT_TRUE(controller->isUserSeated());
    EXPECT_TRUE(sentOfTypes({13}).isEmpty()) << sentOfTypes({13}).join(u'\n').toStdString();
}

// The server stops just as the player clicks Call, before the link counts
// as stalled: the call goes into the connection the client then gives up.
// The bar keeps it as sent and says it may not have reached the server (a
// server that resumes may read it from its buffer), and it goes to no later
// connection by itself: its turn ended with the connection.
TEST_F(ReconnectTest, RulingACallTheStoppedServerNeverAnsweredMayNotHaveReachedItAndIsNotSentAgain)
{
    GameViewController* controller = stoppedAtTheTurn();
    ASSERT_NE(controller, nullptr);
    tessaly::Socket& socket = tessaly::Socket::shared();
    BettingView* bar = controller->actionControls()->bettingView();
    clock().advance(600);
    ASSERT_FALSE(socket.linkStalled());
    clickItem(*bar->callButton());
    controller->reloadTableControls();
    ASSERT_EQ(bar->sentButton(), bar->callButton());

    ASSERT_TRUE(waitFor([&] { return socket.status() < tessaly::ConnectionStatus::connected; }));
    controller->reloadTableControls();
    EXPECT_EQ(bar->sentButton(), bar->callButton());
    EXPECT_TRUE(bar->callButton()->isLit());
    EXPECT_FALSE(bar->callButton()->isEnabled());
    ASSERT_TRUE(bar->notSentNotice()->isVisible());
    EXPECT_EQ(bar->notSentNotice()->text(),
              QStringLiteral("Connection lost — your action may not have reached the server"));

    // What the client wrote to the connection it gave up dies with it.
    server.cutConnections();
    ASSERT_NO_FATAL_FAILURE(thawAndRejoin(controller));
    EXPECT_TRUE(controller->isUserSeated());
    EXPECT_TRUE(sentOfTypes({13}).isEmpty()) << sentOfTypes({13}).join(u'\n').toStdString();
}

// The server answers the player's call and stops before its answer reaches
// him (the rest of the hand, the next street and his turn lost with the
// link): back on a new link the table goes on where the server is, his turn
// again with his cards, and the next hand is dealt to him where he sits,
// without leaving the seat and sitting again.
TEST_F(ReconnectTest, RulingATablePlaysOnAfterAStopThatSwallowedTheHandsNews)
{
    GameViewController* controller = onTurnAtAmber();
    ASSERT_NE(controller, nullptr);
    tessaly::Socket& socket = tessaly::Socket::shared();
    BettingView* bar = controller->actionControls()->bettingView();
    const qint64 me = tessaly::UserManager::shared().currentUser()->id;
    const qint64 hand = controller->table()->info->handNumber();
    const int connections = server.connectionCount();
    const qsizetype joins = server.receivedTypes().count(104);
    const qsizetype bids = server.receivedTypes().count(13);
    clickItem(*bar->callButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.receivedTypes().count(13) > bids; }, 5000));
    server.freeze();

    clock().advance(tessaly::Socket::pingIntervalMs + tessaly::Socket::stalledLinkMs);
    ASSERT_TRUE(waitFor([&] { return socket.status() < tessaly::ConnectionStatus::connected; }));
    server.cutConnections();
    server.thaw();
    ASSERT_TRUE(waitFor([&] {
        return server.connectionCount() > connections && socket.status() == tessaly::ConnectionStatus::loggedin &&
               server.receivedTypes().count(104) > joins;
    }));
    // His turn on the flop, the hand he called in still his.
    ASSERT_TRUE(waitFor([&] {
        const auto table = controller->table();
        if (!table || !table->playerTurn || table->playerTurn->playerID != me || !table->info)
            return false;
        controller->reloadTableControls();
        return bar->isVisible();
    }, 20000)) << "no turn after the reconnection";
    EXPECT_TRUE(controller->isUserSeated());
    EXPECT_EQ(controller->table()->info->handNumber(), hand);
    EXPECT_EQ(sentOfTypes({10, 12}).size(), 2u) << "sat down and bought in once";

    // He calls or checks to the end; the next hand comes to him at the
    // same seat.
    ASSERT_TRUE(waitFor([&] {
        const auto table = controller->table();
        if (!table || !table->info)
            return false;
        if (table->info->handNumber() == hand + 1)
            return table->playerTurn && table->playerTurn->playerID == me;
        controller->reloadTableControls();
        if (table->playerTurn && table->playerTurn->playerID == me && bar->isVisible() && !bar->sentButton())
            clickItem(*bar->callButton());
        return false;
    }, 30000)) << "no next hand";
    EXPECT_EQ(sentOfTypes({10, 12}).size(), 2u);
}

} // namespace
} // namespace varnel::testing
