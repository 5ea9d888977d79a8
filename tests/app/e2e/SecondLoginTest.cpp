// A second login in one sitting: the lobby's logout (Yes), then the login
// screen again, under the same name or another. The main window shows the
// lobby drawn and reachable as after the first login, and a table opens
// from it.
#include "tests/app/e2e/EveningFixture.h"

namespace varnel::testing {
namespace {

constexpr qint64 amber = 101;

class SecondLoginTest : public EveningFixture {};

TEST_F(SecondLoginTest, LoggingInAgainDrawsTheLobbyUnderTheSameNameAndAnother)
{
    LobbyViewController* lobby = logInByHand();
    ASSERT_NE(lobby, nullptr);
    expectTheLobbyDrawnAndReachable(lobby);

    for (const QString& name : {QStringLiteral("erin"), QStringLiteral("frank")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(logOutThroughTheProfile(lobby));
        lobby = logInAgainAs(name);
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(tessaly::UserManager::shared().currentUser()->username, name);
        expectTheLobbyDrawnAndReachable(lobby);
    }
}

TEST_F(SecondLoginTest, LoggingInAgainOpensATableFromTheLobby)
{
    LobbyViewController* lobby = logInByHand();
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(openCashTable(lobby, QStringLiteral("Amber"), amber, QStringLiteral("Cyrano")), nullptr);
    ASSERT_TRUE(logOutThroughTheProfile(lobby));
    EXPECT_TRUE(waitFor([this] { return delegate->windows().pokerWindowControllers().isEmpty(); }));

    lobby = logInAgainAs(QStringLiteral("frank"));
    ASSERT_NE(lobby, nullptr);
    server.clearReceived();
    // Opened the way the player does it, from the list the player sees.
    ASSERT_TRUE(lobby->tableView()->table()->isVisible());
    GameViewController* table = openCashTable(lobby, QStringLiteral("Amber"), amber, QStringLiteral("Cyrano"));
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->view()->isVisible());
    EXPECT_EQ(sentOfTypes({104}), QStringList{"{type : 104, IdTable: 101}"});
    EXPECT_GT(drawnShare(table->view()->window(), table->gameContainerView()), 0.9);
}

} // namespace
} // namespace varnel::testing
