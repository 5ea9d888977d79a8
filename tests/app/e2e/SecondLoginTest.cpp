// A second login in one sitting: the lobby's logout (Yes), then the login
// screen again, under the same name or another. The main window shows the
// lobby drawn and reachable as after the first login, and a table opens
// from it.
#include "tests/app/e2e/EveningFixture.h"

#include "app/account/PreferencesController.h"
#include "app/account/PreferencesGameSettingsController.h"
#include "app/shell/ContentWindow.h"

#include <QCheckBox>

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

// Each game setting switched from what it was, a logout and a login: the
// Preferences window reads every one as the player left it.
TEST_F(SecondLoginTest, RulingThePlayersGameSettingsOutliveALogout)
{
    tessaly::Skin::shared().config().r2tEnabled = true;
    LobbyViewController* lobby = logInByHand();
    ASSERT_NE(lobby, nullptr);
    const auto page = [this]() -> PreferencesGameSettingsController* {
        delegate->showPreferences();
        ContentWindow* window = delegate->preferencesWindow();
        auto* preferences = window ? qobject_cast<PreferencesController*>(window->contentController()) : nullptr;
        return preferences ? preferences->gameSettings() : nullptr;
    };
    PreferencesGameSettingsController* before = page();
    ASSERT_NE(before, nullptr);
    QMap<QString, bool> switched;
    for (QCheckBox* box : before->boxes()) {
        ASSERT_TRUE(box->isEnabled()) << box->text().toStdString();
        box->click();
        switched.insert(box->text(), box->isChecked());
    }
    ASSERT_EQ(switched.size(), 8);
    EXPECT_TRUE(switched.value(QStringLiteral("Mute sounds")));
    EXPECT_FALSE(switched.value(QStringLiteral("Warn when folding")));
    EXPECT_FALSE(switched.value(QStringLiteral("Show winning animation")));

    ASSERT_TRUE(logOutThroughTheProfile(lobby));
    lobby = logInAgainAs(QStringLiteral("erin"));
    ASSERT_NE(lobby, nullptr);
    PreferencesGameSettingsController* after = page();
    ASSERT_NE(after, nullptr);
    QMap<QString, bool> read;
    for (QCheckBox* box : after->boxes())
        read.insert(box->text(), box->isChecked());
    EXPECT_EQ(read, switched);
    EXPECT_TRUE(tessaly::Settings::shared().isMuted());
    EXPECT_FALSE(tessaly::Settings::shared().warnWhenFolding());
    EXPECT_FALSE(tessaly::Settings::shared().showWinningAnimation());
}

} // namespace
} // namespace varnel::testing
