// A player's second hour with the demo, past the README's steps, as a
// desktop player meets it: seated at Amber, a slow server answering the call
// while the lobby is in front, the lobby closed while seated, a deposit with
// no browser to take it, a replay closed, and a logout and a second login.
// Each step checks what the player sees and what went to the server.
#include "app/cashier/CashierController.h"
#include "app/cashier/GatewayView.h"
#include "app/controls/PokerTextField.h"
#include "app/game/BottomReplayerView.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableReplayerControls.h"
#include "app/controls/LobbyFeatureButton.h"
#include "app/lobby/LobbyTopHeader.h"
#include "app/game/MacGamePopupView.h"
#include "app/shell/DesktopLinkOpener.h"
#include "app/shell/LobbyPanels.h"
#include "app/shell/PokerRootController.h"
#include "app/shell/StatusBarMenu.h"
#include "app/shell/TurnAttention.h"
#include "app/table/BetButtonItem.h"
#include "app/table/HandHistoryModel.h"
#include "app/table/HandHistoryView.h"
#include "app/table/PokerTableCardsCollection.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Settings.h"
#include "engine/table/GameStatusType.h"
#include "engine/table/TableManager.h"
#include "tests/app/e2e/EveningFixture.h"
#include "tests/support/CountingGameListener.h"
#include "tests/support/widgets/NoBrowser.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace varnel::testing {
namespace {

constexpr qint64 amber = 101;

class SecondHourTest : public EveningFixture {
protected:
    void TearDown() override
    {
        tessaly::ServerMessageHandler::shared().removeGameListener(&streets);
        EveningFixture::TearDown();
    }

    // The application menu's "Show lobby" as the window's menu bar holds it.
    QAction* showLobbyIn(QWidget* window) const
    {
        auto* content = qobject_cast<ContentWindow*>(window);
        if (!content)
            return nullptr;
        for (QAction* entry : content->menuBar()->actions())
            if (entry->menu() == delegate->statusBarMenu()->menu() &&
                entry->menu()->actions().contains(delegate->statusBarMenu()->showLobbyAction()))
                return delegate->statusBarMenu()->showLobbyAction();
        return nullptr;
    }

    bool active(QWidget* window)
    {
        window->activateWindow();
        return waitFor([window] { return QApplication::activeWindow() == window; }, 5000);
    }

    int flopsAt(qint64 tableID) const
    {
        return int(std::count(streets.streets.cbegin(), streets.streets.cend(),
                              std::pair{tableID, tessaly::GameStatusType::Flop}));
    }

    tessaly::testing::CountingGameListener streets;
};

TEST_F(SecondHourTest, FromASlowCallBehindTheLobbyToASecondLoginAtAmber)
{
    ASSERT_FALSE(tessaly::Settings::shared().jumpToTableTurnedOn()) << "the table does not jump forward by itself";
    LobbyViewController* lobby = logInByHand();
    ASSERT_NE(lobby, nullptr);
    GameViewController* amberTable = openCashTable(lobby, QStringLiteral("Amber"), amber, QStringLiteral("Cyrano"));
    ASSERT_NE(amberTable, nullptr);
    QWidget* amberWindow = amberTable->view()->window();
    ASSERT_TRUE(takeSeatAndBuyIn(amberTable, 1, QStringLiteral("250")));
    ASSERT_TRUE(myTurn(amberTable, 20));
    tessaly::ServerMessageHandler::shared().addGameListener(&streets);

    // 1. The server is slow to answer: three clicks on Call send one bid,
    // the bar showing the call as sent. The player turns to the lobby
    // meanwhile.
    BettingView* bar = amberTable->actionControls()->bettingView();
    server.clearReceived();
    server.freeze();
    for (int click = 0; click < 3; ++click) {
        testing::clickItem(*bar->callButton());
        amberTable->reloadTableControls();
    }
    EXPECT_EQ(bar->sentButton(), bar->callButton());
    EXPECT_FALSE(bar->callButton()->isEnabled());
    ASSERT_TRUE(active(delegate->mainWindow()));
    server.thaw();

    // 2. The flop comes once, and the player's turn on it at Amber behind
    // the lobby: Amber's window asks for attention until it is looked at.
    ASSERT_TRUE(myTurn(amberTable, 40));
    EXPECT_EQ(sentOfTypes({13}), QStringList{"{type : 13, IdTable : '101', Value2 : '20', HandNumber : '4712'}"});
    EXPECT_EQ(flopsAt(amber), 1);
    EXPECT_EQ(amberTable->gameContainerView()->communityCardsCollection()->itemCount(), 3);
    EXPECT_EQ(QApplication::activeWindow(), delegate->mainWindow());
    EXPECT_TRUE(delegate->turnAttention()->isAskingAttention(amberWindow));
    EXPECT_FALSE(delegate->turnAttention()->isAskingAttention(delegate->mainWindow()));
    ASSERT_TRUE(active(amberWindow));
    EXPECT_FALSE(delegate->turnAttention()->isAskingAttention(amberWindow));

    // 3. The lobby closed while seated only hides; Amber's menu brings it
    // back, on the lobby tab.
    QPointer<ContentWindow> main = delegate->mainWindow();
    EXPECT_FALSE(main->close());
    ASSERT_FALSE(main.isNull());
    EXPECT_TRUE(main->isHidden());
    EXPECT_NE(controllerOf(amber), nullptr) << "the seat and its table stay";
    QAction* showLobby = showLobbyIn(amberWindow);
    ASSERT_NE(showLobby, nullptr);
    showLobby->trigger();
    EXPECT_TRUE(waitFor([&] { return main->isVisible() && QApplication::activeWindow() == main; }, 5000));
    EXPECT_EQ(delegate->rootController()->selectedIndex(), 0);

    // 4. A deposit with no browser to take its page: an error with the
    // address to copy, never success, and the amount stays.
    QStringList launched;
    DesktopLinkOpener* opener = tessaly::testing::provideNoBrowser(engine(), &launched);
    PokerRootController* root = delegate->rootController();
    root->setSelectedIndex(1);
    root->showSelectedTab();
    CashierController* cashier = nullptr;
    for (BaseController* tab : root->tabControllers())
        if (auto* controller = qobject_cast<CashierController*>(tab))
            cashier = controller;
    ASSERT_NE(cashier, nullptr);
    ASSERT_TRUE(waitFor([&] { return cashier->depositView() && cashier->depositView()->isVisible(); }, 5000));
    GatewayView* deposit = cashier->depositView();
    ASSERT_FALSE(deposit->textfields().isEmpty());
    QTest::keyClicks(deposit->textfields().at(0), QStringLiteral("12.9"));
    QTest::mouseClick(deposit->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !launched.isEmpty() && opener->notice() != nullptr; }, 10000));
    EXPECT_EQ(launched, QStringList{QStringLiteral("https://varnel.example/deposit")});
    EXPECT_EQ(opener->notice()->popupTitle().value_or(QString()), tessaly::LocalizationKeys::error());
    EXPECT_EQ(opener->notice()->textfields().value(0)->text(), QStringLiteral("https://varnel.example/deposit"));
    EXPECT_EQ(deposit->textfields().at(0)->text(), QStringLiteral("12.9"));
    opener->notice()->dismiss();
    ASSERT_TRUE(waitFor([&] { return opener->notice() == nullptr; }, 5000));

    // 5. A replay from the hand history, closed: no question, nothing sent.
    root->setSelectedIndex(0);
    root->showSelectedTab();
    HandHistoryView* history = openHandHistory();
    ASSERT_NE(history, nullptr);
    GameViewController* replay = replayFirstHand(history);
    ASSERT_NE(replay, nullptr);
    ASSERT_TRUE(waitFor([&] { return server.waitForIdle(20); }));
    server.clearReceived();
    QPointer<GameViewController> replayController(replay);
    replay->view()->window()->close();
    EXPECT_TRUE(waitFor([&] { return replayController.isNull(); }, 5000)) << "closed at once, without a question";
    ASSERT_TRUE(waitFor([&] { return server.waitForIdle(20); }));
    EXPECT_EQ(server.received(), QStringList{}) << "a replay is the client's own";
    EXPECT_NE(controllerOf(amber), nullptr);

    // 6. Logout while seated, and a login again: Amber is left before the
    // logout goes; the lobby drawn and reachable, and Amber opens from it,
    // the player seated there no more (the late answer to his leave, which
    // the server sends behind the hand's end, does not keep the new window
    // from drawing the table).
    if (history->isShowing())
        history->hide();
    server.clearReceived();
    ASSERT_TRUE(logOutThroughTheProfile(lobby));
    EXPECT_TRUE(waitFor([this] { return delegate->windows().pokerWindowControllers().isEmpty(); }));
    ASSERT_TRUE(server.waitForType(2));
    EXPECT_EQ(sentOfTypes({105, 2}), QStringList({"{type : 105, IdTable : '101'}", "{type : 2}"}));
    lobby = logInAgainAs(QStringLiteral("erin"));
    ASSERT_NE(lobby, nullptr);
    expectTheLobbyDrawnAndReachable(lobby);
    server.clearReceived();
    GameViewController* again = openCashTable(lobby, QStringLiteral("Amber"), amber, QStringLiteral("Cyrano"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->view()->isVisible());
    EXPECT_EQ(sentOfTypes({104}), QStringList{"{type : 104, IdTable: 101}"});
    EXPECT_GT(drawnShare(again->view()->window(), again->gameContainerView()), 0.9);
    EXPECT_FALSE(again->isUserSeated());
    EXPECT_EQ(cellOf(again->gameContainerView(), QStringLiteral("erin")), nullptr);
}

} // namespace
} // namespace varnel::testing
