#pragma once

#include "app/game/GameViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/LobbyPanels.h"
#include "app/shell/WindowController.h"
#include "app/shell/WindowRegistry.h"
#include "engine/account/User.h"
#include "engine/connection/ReachabilityManager.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Keychain.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MemoryKeychain.h"
#include "tests/support/RecordingAlertPresenter.h"
#include "tests/support/ScriptedServer.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace varnel::testing {

// A fresh engine on the manual clock, the scripted server on 127.0.0.1 as
// the skin's address, and an application delegate that has not started yet.
class ShellFixture : public tessaly::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine().provide<tessaly::Keychain>(std::make_unique<tessaly::testing::MemoryKeychain>());
        auto presenter = std::make_unique<tessaly::testing::RecordingAlertPresenter>();
        alerts = presenter.get();
        engine().provide<tessaly::AlertPresenter>(std::move(presenter));
        ASSERT_NE(server.start("{}"), 0);
        tessaly::Skin::shared().config().sockerURL = server.url().toString();
        delegate = std::make_unique<AppDelegate>();
    }

    void TearDown() override
    {
        delegate.reset();
        flushDeletes();
        EngineFixture::TearDown();
        server.stop();
    }

    void launch() { delegate->applicationDidFinishLaunching(crashDir.path()); }

    // Restarts the server with the scenario, launches against it and logs in
    // as "demo" through the connection (no login screen).
    void launchAndLogIn(const QByteArray& scenario)
    {
        server.stop();
        ASSERT_NE(server.start(scenario), 0);
        tessaly::Skin::shared().config().sockerURL = server.url().toString();
        launch();
        clock().advance(500);
        clock().advance(tessaly::ReachabilityManager::settleDelayMs);
        ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::Socket::shared().status() == tessaly::ConnectionStatus::checkedIn; },
                                    5000));
        tessaly::Socket::shared().loginWithCredentials(tessaly::Credentials{"demo", "pw"}, 1);
        ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::Socket::shared().status() == tessaly::ConnectionStatus::loggedin; },
                                    5000));
        ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::UserManager::shared().currentUser().has_value(); }, 5000));
    }

    // Launched, a player set as logged in and the lobby in the main window,
    // without a server's login.
    void launchToTheLobbyAs(qint64 userID)
    {
        launch();
        tessaly::UserManager::shared().setCurrentUser(tessaly::User(tessaly::JsonReader(QJsonObject{{"Id", userID}})));
        delegate->mainWindowController()->showRootController();
    }

    // Money of currency 3 counts in euro cents, as the recorded sessions' do.
    static void useEuros()
    {
        tessaly::Currency euro;
        euro.id = 3;
        euro.multiplier = 100;
        euro.decimalsVisible = 2;
        euro.symbol = QStringLiteral("EUR");
        tessaly::Skin::shared().updateCurrencies({euro});
    }

    // What deleteLater() left for the event loop.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Registers an open table the way the lobby does before it opens a window.
    static void registerTable(qint64 tableID, qint64 startupChips = 0)
    {
        QJsonObject entry{{QStringLiteral("Id"), tableID}, {QStringLiteral("Variant2"), 1}};
        if (startupChips > 0)
            entry.insert(QStringLiteral("TournamentStartupChips"), startupChips);
        auto table = std::make_shared<tessaly::ActiveTableModel>(
            std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(entry)));
        table->tableID = tableID;
        tessaly::TableManager::shared().activeTables.push_back(table);
    }

    void openTables(int count)
    {
        for (int id = 1; id <= count; ++id) {
            registerTable(id);
            delegate->windows().openPokerWindow(id);
        }
    }

    // The engine's turn for the player at the table, as a turn message leaves it.
    static void turnComes(qint64 tableID, qint64 playerID)
    {
        auto turn = std::make_unique<tessaly::PlayerTurnChange>(tessaly::JsonReader(QJsonObject{}));
        turn->tableID = tableID;
        turn->playerID = playerID;
        turn->timeLeft = 15;
        tessaly::TableManager::shared().activeTableWithId(tableID)->playerTurn = std::move(turn);
        tessaly::TableManager::shared().myTurnTableIds.append(tableID);
        tessaly::TableManager::shared().postActiveTablesChanged();
    }

    ContentWindow* windowOf(BaseController* controller) const
    {
        return qobject_cast<ContentWindow*>(controller->view()->window());
    }

    tessaly::testing::ScriptedServer server;
    tessaly::testing::RecordingAlertPresenter* alerts = nullptr;
    QTemporaryDir crashDir;
    std::unique_ptr<AppDelegate> delegate;
};

} // namespace varnel::testing
