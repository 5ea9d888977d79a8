// One player lends the running client to another: erin, seated at Amber on
// her turn, with her line in the lobby chat, a late registration, her
// cashier's history and her hand history on screen, logs out through the
// profile and frank logs in. At the login screen the engine keeps nothing of
// erin's and no window shows it; frank's lobby, cashier and panels show
// nothing of hers.
#include "tests/app/e2e/EveningFixture.h"

#include "app/cashier/CashierController.h"
#include "app/cashier/CashierHistoryView.h"
#include "app/lobby/LobbyChatModel.h"
#include "app/lobby/LobbyChatView.h"
#include "engine/lobby/LobbyGameModel.h"
#include "tests/support/LoginLeftovers.h"

namespace varnel::testing {
namespace {

const QString erinsLine = QStringLiteral("erin was here");

class LoginEndTest : public EveningFixture {
protected:
    LobbyViewController* lobby() const { return delegate->rootController()->lobbyController(); }

    CashierController* cashier() const
    {
        for (BaseController* tab : delegate->rootController()->tabControllers())
            if (auto* found = qobject_cast<CashierController*>(tab))
                return found;
        return nullptr;
    }

    bool chatShowsErinsLine() const
    {
        for (const tessaly::Message& message : lobby()->sidePanels()->chatView()->model()->messages())
            if (message.text == erinsLine)
                return true;
        return false;
    }

    // What erin's login still shows, a line for each place.
    QStringList erinsLeftInTheWindows() const
    {
        QStringList left;
        for (GameViewController* table : delegate->windows().pokerControllers())
            left << QStringLiteral("table window %1").arg(table->currentTableID());
        for (TournamentViewController* tournament : delegate->windows().tournamentControllers())
            left << QStringLiteral("tournament window %1").arg(tournament->tournamentID());
        if (chatShowsErinsLine())
            left << QStringLiteral("her lobby chat line");
        if (cashier() && cashier()->cashierView() && !cashier()->cashierView()->transactions().isEmpty())
            left << QStringLiteral("her cashier history");
        if (delegate->panels().handHistoryView()->histories()->rowCount() > 0)
            left << QStringLiteral("her hand history");
        const tessaly::TableManager& tables = tessaly::TableManager::shared();
        if (!tables.registeredTournaments.empty())
            left << QStringLiteral("her registration");
        if (!tables.myTurnTableIds.isEmpty())
            left << QStringLiteral("her turn");
        return left;
    }
};

TEST_F(LoginEndTest, TheNextLoginSeesNothingOfTheLast)
{
    GameViewController* amber = onTurnAtAmber();
    ASSERT_NE(amber, nullptr);

    tessaly::Socket::shared().sendChatLobbyMessage(erinsLine);
    ASSERT_TRUE(waitFor([this] { return chatShowsErinsLine(); }));

    lobby()->selectGameModel(int(tessaly::LobbyGameModel::tournament));
    ASSERT_TRUE(waitFor([this] { return rowOf(*lobby(), QStringLiteral("Evening Classic")) >= 0; }));
    tessaly::Socket::shared().toggleRegistrationForTournamentID(301, 1);
    ASSERT_FALSE(tessaly::TableManager::shared().registeredTournaments.empty());

    ASSERT_NE(cashier(), nullptr);
    ASSERT_NE(cashier()->cashierView(), nullptr);
    tessaly::Socket::shared().getTransactionHistory();
    ASSERT_TRUE(waitFor([this] { return !cashier()->cashierView()->transactions().isEmpty(); }));
    ASSERT_NE(openHandHistory(), nullptr);

    const QStringList before = erinsLeftInTheWindows();
    for (const char* place : {"table window 101", "her lobby chat line", "her cashier history", "her hand history",
                              "her turn"})
        EXPECT_TRUE(before.contains(QString::fromLatin1(place))) << place;

    ASSERT_TRUE(logOutThroughTheProfile(lobby()));
    ASSERT_TRUE(waitFor([this] { return delegate->windows().pokerWindowControllers().isEmpty(); }));
    EXPECT_EQ(tessaly::testing::loginLeftovers(tessaly::Engine::current()), QStringList())
        << tessaly::testing::loginLeftovers(tessaly::Engine::current()).join(u'\n').toStdString();
    EXPECT_EQ(erinsLeftInTheWindows(), QStringList());
    EXPECT_EQ(lobby()->model()->rowCount(), 0) << "her lobby's rows, with her seat and registration";

    ASSERT_NE(logInAgainAs(QStringLiteral("frank")), nullptr);
    ASSERT_TRUE(waitFor([this] { return server.waitForIdle(50); }));
    EXPECT_EQ(tessaly::UserManager::shared().currentUser()->username, QStringLiteral("frank"));
    EXPECT_EQ(erinsLeftInTheWindows(), QStringList());
    EXPECT_EQ(tessaly::TableManager::shared().activeTables.size(), 0u);
    EXPECT_TRUE(tessaly::TableManager::shared().gameStartObjectForTournaments.isEmpty());
}

// The server ends the session (another device took it) while erin sits at
// Amber on her turn with her line in the lobby chat: the return to the login
// screen ends her login as a logout does.
TEST_F(LoginEndTest, TheServersEndOfTheSessionLeavesNothingOfTheLogin)
{
    GameViewController* amber = onTurnAtAmber();
    ASSERT_NE(amber, nullptr);
    tessaly::Socket::shared().sendChatLobbyMessage(erinsLine);
    ASSERT_TRUE(waitFor([this] { return chatShowsErinsLine(); }));

    tessaly::postNotification(tessaly::NotificationNames::goToLogin);
    ASSERT_TRUE(waitFor([this] { return loginScreen() != nullptr; }));
    ASSERT_TRUE(waitFor([this] { return delegate->windows().pokerWindowControllers().isEmpty(); }));
    EXPECT_EQ(tessaly::testing::loginLeftovers(tessaly::Engine::current()), QStringList())
        << tessaly::testing::loginLeftovers(tessaly::Engine::current()).join(u'\n').toStdString();
    EXPECT_EQ(erinsLeftInTheWindows(), QStringList());
}

} // namespace
} // namespace varnel::testing
