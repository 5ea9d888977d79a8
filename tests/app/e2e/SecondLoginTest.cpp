// A second login in one sitting: the lobby's logout (Yes), then the login
// screen again, under the same name or another. The main window shows the
// lobby drawn and reachable as after the first login, and a table opens
// from it.
#include "app/account/LogoutPopup.h"
#include "app/lobby/LobbyProfileView.h"
#include "app/lobby/LobbySidePanels.h"
#include "app/shell/LobbyQuestions.h"
#include "tests/app/e2e/EveningFixture.h"

#include <QAccessible>
#include <QImage>

#include <functional>

namespace varnel::testing {
namespace {

constexpr qint64 amber = 101;

class SecondLoginTest : public EveningFixture {
protected:
    // The profile's logout and Yes in its question, as the player does it.
    bool logOutThroughTheProfile(LobbyViewController* lobby)
    {
        LobbyProfileView* profile = lobby->sidePanels()->profileView();
        QTest::mouseClick(profile->logoutButton(), Qt::LeftButton);
        LogoutPopup* popup = delegate->lobbyQuestions().logoutPopup();
        if (!popup || !popup->isShowing())
            return false;
        QTest::mouseClick(popup->logoutButton(), Qt::LeftButton);
        return waitFor([this] { return loginScreen() != nullptr; }, 5000);
    }

    // The login screen filled in by hand; the lobby once its list came.
    LobbyViewController* logInAgainAs(const QString& name)
    {
        LoginViewController* login = loginScreen();
        if (!login)
            return nullptr;
        QTest::keyClicks(login->userTF(), name);
        QTest::keyClicks(login->passTF(), QStringLiteral("pw"));
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        if (!waitForRootController())
            return nullptr;
        auto* lobby = qobject_cast<LobbyViewController*>(delegate->rootController()->tabControllers().at(0));
        if (!lobby || !waitFor([lobby] { return lobby->model()->rowCount() == 4; }, 5000))
            return nullptr;
        return lobby;
    }

    // The share of the area's pixels in the window's picture that are not
    // the window's black background.
    static double drawnShare(QWidget* window, const QWidget* area)
    {
        const QImage picture = window->grab().toImage();
        const QRect rect(area->mapTo(window, QPoint(0, 0)), area->size());
        qint64 drawn = 0;
        qint64 all = 0;
        for (int y = rect.top(); y <= rect.bottom(); y += 2) {
            for (int x = rect.left(); x <= rect.right(); x += 2) {
                ++all;
                if ((picture.pixel(x, y) & 0xffffff) != 0)
                    ++drawn;
            }
        }
        return all == 0 ? 0.0 : double(drawn) / double(all);
    }

    // A screen reader walking down from the window, through what it is told
    // is on screen, reaches the lobby's list and in it the row's name.
    static bool reachableByName(QWidget* window, const QString& name)
    {
        const std::function<QAccessibleInterface*(QAccessibleInterface*, int)> list =
            [&](QAccessibleInterface* node, int depth) -> QAccessibleInterface* {
            if (!node || depth > 32 || node->state().invisible)
                return nullptr;
            if (node->role() == QAccessible::Table && node->text(QAccessible::Name) == QStringLiteral("Lobby tables"))
                return node;
            for (int i = 0; i < node->childCount(); ++i)
                if (QAccessibleInterface* found = list(node->child(i), depth + 1))
                    return found;
            return nullptr;
        };
        QAccessibleInterface* table = list(QAccessible::queryAccessibleInterface(window), 0);
        if (!table || !table->tableInterface())
            return false;
        for (int row = 0; row < table->tableInterface()->rowCount(); ++row) {
            QAccessibleInterface* cell = table->tableInterface()->cellAt(row, 1);
            if (cell && !cell->state().invisible && cell->text(QAccessible::Name).contains(name))
                return true;
        }
        return false;
    }

    void expectTheLobbyDrawnAndReachable(LobbyViewController* lobby)
    {
        ContentWindow* window = delegate->mainWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(lobby->tableView()->table()->isVisible());
        EXPECT_GT(drawnShare(window, lobby->tableView()->table()->viewport()), 0.9);
        EXPECT_GT(drawnShare(window, delegate->rootController()->topHeaderView()), 0.9);
        EXPECT_TRUE(reachableByName(window, QStringLiteral("Amber")));
    }
};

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
