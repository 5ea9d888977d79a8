// The one road out of a session, against the scripted server: Quit, the last
// window closing and the logout leave the seated tables first, then log the
// player out; ending the client closes the connection with its close frame
// before the end.
#include "app/account/LoginViewController.h"
#include "app/account/LogoutPopup.h"
#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/lobby/LobbyProfileView.h"
#include "app/lobby/LobbySidePanels.h"
#include "app/lobby/LobbyViewController.h"
#include "app/shell/LobbyQuestions.h"
#include "app/shell/PokerRootController.h"
#include "app/shell/QuitQuestion.h"
#include "app/shell/StatusBarMenu.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ServerText.h"
#include "engine/table/TableInfo.h"
#include "tests/app/game/TableWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>

namespace varnel::testing {
namespace {

using tessaly::LocalizationKeys;

class RoadOutTest : public TableWindowFixture {
protected:
    void logInAgain()
    {
        if (tessaly::Socket::shared().status() == tessaly::ConnectionStatus::loggedin)
            return;
        tessaly::Socket::shared().connect();
        ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::Socket::shared().status() == tessaly::ConnectionStatus::checkedIn; }, 5000));
        tessaly::Socket::shared().loginWithCredentials(tessaly::Credentials{"demo", "pw"}, 1);
        ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::Socket::shared().status() == tessaly::ConnectionStatus::loggedin; }, 5000));
    }

    // A table window with the player seated in its snapshot.
    GameViewController* openSeated(qint64 tableID, const QString& name)
    {
        GameViewController* controller = open(tableID, false, QJsonObject{{"Name", name}});
        if (!controller)
            return nullptr;
        tessaly::TableManager::shared().activeTableWithId(tableID)->info = std::make_shared<tessaly::TableInfo>(
            tessaly::JsonReader(QJsonObject{{"Id", tableID}, {"Players", QJsonArray{player(userID, "me", 500)}}}));
        return controller->isUserSeated() ? controller : nullptr;
    }

    // Where each request type first came, in the order the server got them.
    qsizetype indexOf(qint64 type, qint64 tableID = 0) const
    {
        const auto requests = server.receivedRequests();
        for (qsizetype i = 0; i < requests.size(); ++i)
            if (requests.at(i).type() == type && (tableID == 0 || number(requests.at(i).fields.value("IdTable")) == tableID))
                return i;
        return -1;
    }
};

// Every way the client ends takes the road the desktop's signals take: the
// seated tables left, the logout, a close with 1000, and only then the end.
TEST_F(RoadOutTest, RulingEveryQuitLeavesTheSeatsLogsOutAndClosesWith1000BeforeTheEnd)
{
    int ended = 0;
    delegate->quitQuestion()->setEndApplication([&ended] { ++ended; });
    struct Case {
        const char* name;
        qint64 seatedAt;
        std::function<void()> quit;
    };
    const Case cases[] = {
        {"Quit from the menu, seated nowhere", 0, [this] { delegate->statusBarMenu()->quitAction()->trigger(); }},
        {"Quit from the menu, seated, answered yes", 7,
         [this] {
             delegate->statusBarMenu()->quitAction()->trigger();
             ASSERT_NE(delegate->quitQuestion()->question(), nullptr);
             button(delegate->quitQuestion()->question(), LocalizationKeys::yes())->click();
         }},
        // Last: the main window does not come back.
        {"the last window closed", 0,
         [this] {
             QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
             ASSERT_TRUE(delegate->mainWindow()->close());
             // Qt says so itself only inside exec().
             if (lastClosed.isEmpty())
                 emit qApp->lastWindowClosed();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(logInAgain());
        if (c.seatedAt)
            ASSERT_NE(openSeated(c.seatedAt, QStringLiteral("Cedar")), nullptr);
        sync();
        server.clearReceived();
        const qsizetype closedBefore = server.closeCodes().size();
        const int endedBefore = ended;

        c.quit();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended > endedBefore; }, 5000));
        EXPECT_EQ(ended, endedBefore + 1);
        // What the client wrote before it ended reaches the server: the
        // leave, the logout, then the close.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.closeCodes().size() > closedBefore; }, 5000));
        EXPECT_EQ(server.closeCodes().last(), int(QWebSocketProtocol::CloseCodeNormal));
        const qsizetype logout = indexOf(2);
        ASSERT_GE(logout, 0);
        if (c.seatedAt) {
            const qsizetype leave = indexOf(105, c.seatedAt);
            ASSERT_GE(leave, 0);
            EXPECT_LT(leave, logout);
        }
        EXPECT_EQ(logout, server.receivedRequests().size() - 1) << "nothing after the logout";
        clock().advance(GameViewController::closeDelayMs);
        flushDeletes();
    }
}

// Logging out while seated: the question names the tables the player sits at
// (not those he watches), and yes leaves them before the logout goes.
TEST_F(RoadOutTest, RulingTheLogoutQuestionNamesTheSeatsAndTheLogoutLeavesThemFirst)
{
    ASSERT_NE(open(8, false, QJsonObject{{"Name", "Dogwood"}}), nullptr);
    delegate->mainWindowController()->showRootController();
    LobbyProfileView* profile = delegate->rootController()->lobbyController()->sidePanels()->profileView();
    const auto ask = [&]() -> LogoutPopup* {
        QTest::mouseClick(profile->logoutButton(), Qt::LeftButton);
        LogoutPopup* popup = delegate->lobbyQuestions().logoutPopup();
        if (!popup || !popup->isShowing())
            return nullptr;
        clock().advance(1000);
        return popup;
    };

    // Seated nowhere, only watching: the plain question.
    LogoutPopup* popup = ask();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->logoutQuestionLabel()->text(), LocalizationKeys::wantToLogout());
    EXPECT_EQ(popup->containerView()->size(), QSize(200, 120));
    QTest::mouseClick(popup->cancelButton(), Qt::LeftButton);
    clock().advance(1000);

    // Seated at one table: that table, in the singular.
    ASSERT_NE(openSeated(7, QStringLiteral("Cedar")), nullptr);
    delegate->mainWindowController()->showRootController();
    popup = ask();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->logoutQuestionLabel()->text(),
              LocalizationKeys::logoutLeavesTable().arg(tessaly::isolatedServerText(u"Cedar")));
    QTest::mouseClick(popup->cancelButton(), Qt::LeftButton);
    clock().advance(1000);

    ASSERT_NE(openSeated(9, QStringLiteral("Elm")), nullptr);
    delegate->mainWindowController()->showRootController();
    popup = ask();
    ASSERT_NE(popup, nullptr);
    const QString names = tessaly::isolatedServerText(u"Cedar") + QStringLiteral(", ") + tessaly::isolatedServerText(u"Elm");
    EXPECT_EQ(popup->logoutQuestionLabel()->text(), LocalizationKeys::logoutLeavesTables().arg(names));
    // The whole question shows: the box grew to hold it.
    const QRect question = popup->logoutQuestionLabel()->geometry();
    EXPECT_GE(question.height(), popup->logoutQuestionLabel()->heightForWidth(question.width()));
    EXPECT_TRUE(popup->containerView()->rect().contains(question));
    EXPECT_TRUE(popup->containerView()->rect().contains(popup->logoutLabel()->geometry()));
    EXPECT_TRUE(popup->containerView()->rect().contains(popup->logoutButton()->geometry()));

    sync();
    server.clearReceived();
    QTest::mouseClick(popup->logoutButton(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForType(2));
    const qsizetype logout = indexOf(2);
    for (const qint64 seated : {7, 9}) {
        const qsizetype leave = indexOf(105, seated);
        ASSERT_GE(leave, 0) << seated;
        EXPECT_LT(leave, logout) << seated;
    }
    EXPECT_NE(qobject_cast<LoginViewController*>(delegate->mainWindow()->contentController()), nullptr);
}

} // namespace
} // namespace varnel::testing
