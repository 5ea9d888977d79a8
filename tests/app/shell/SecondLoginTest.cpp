// Logged out on another tab and in again: the lobby starts as at the first
// login, the lit tab, its headings and its rows of one kind, nothing of the
// last session selected.
#include "ShellFixture.h"

#include "app/account/LogoutPopup.h"
#include "app/controls/GameModeButton.h"
#include "app/lobby/LobbyListModel.h"
#include "app/lobby/LobbyViewController.h"
#include "app/shell/LobbyQuestions.h"
#include "app/shell/PokerRootController.h"
#include "engine/lobby/LobbyGameModel.h"
#include "engine/lobby/LobbyModelType.h"
#include "engine/lobby/PokerFilters.h"

#include <QFile>

namespace varnel::testing {
namespace {

QByteArray demo()
{
    QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/demo.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class SecondLoginTest : public ShellFixture {
protected:
    LobbyViewController* lobby() const { return delegate->rootController()->lobbyController(); }

    // The tab that looks selected.
    std::optional<int> litTab() const
    {
        for (GameModeButton* button : lobby()->gameModeButtons())
            if (button->isSelectedLook())
                return button->tag();
        return std::nullopt;
    }

    // Every row is of the kind.
    bool rowsAre(tessaly::LobbyModelType kind) const
    {
        const int rows = lobby()->model()->rowCount();
        for (int row = 0; row < rows; ++row)
            if (lobby()->model()->entryAt(row)->modelType != kind)
                return false;
        return rows > 0;
    }
};

TEST_F(SecondLoginTest, RulingTheNextLoginStartsOnTheFirstTabWithItsOwnRows)
{
    using tessaly::LobbyGameModel;
    ASSERT_NO_FATAL_FAILURE(launchAndLogIn(demo()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowsAre(tessaly::LobbyModelType::ring); }, 5000));

    // On the tournament tab, one of them chosen.
    lobby()->selectGameModel(int(LobbyGameModel::tournament));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowsAre(tessaly::LobbyModelType::tourney); }, 5000));
    lobby()->selectRow(0);
    ASSERT_NE(lobby()->sectionTable(), nullptr);

    // Logged out as the profile's button does, and in again.
    delegate->lobbyQuestions().askLogout(lobby()->view());
    ASSERT_NE(delegate->lobbyQuestions().logoutPopup(), nullptr);
    emit delegate->lobbyQuestions().logoutPopup()->logoutConfirmed();
    ASSERT_TRUE(QTest::qWaitFor([] { return !tessaly::UserManager::shared().currentUser(); }, 5000));
    tessaly::Socket::shared().loginWithCredentials(tessaly::Credentials{"demo", "pw"}, 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::UserManager::shared().currentUser().has_value(); }, 5000));
    delegate->mainWindowController()->showRootController();

    EXPECT_TRUE(QTest::qWaitFor([&] { return rowsAre(tessaly::LobbyModelType::ring); }, 5000));
    EXPECT_EQ(litTab(), int(LobbyGameModel::ring));
    EXPECT_EQ(tessaly::PokerFilters::shared().selectedGameModel(), LobbyGameModel::ring);
    EXPECT_EQ(lobby()->sectionTable(), nullptr);
}

} // namespace
} // namespace varnel::testing
