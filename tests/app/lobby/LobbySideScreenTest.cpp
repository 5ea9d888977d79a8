// The lobby's right-hand column against the demo scenario: the preview and
// waiting list of a selected table, the profile panel's balances, the lobby
// chat and the casino popup.
#include "tests/app/lobby/LobbyFixture.h"

#include "app/account/LogoutPopup.h"
#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "app/controls/PokerTextField.h"
#include "app/lobby/CasinoListModel.h"
#include "app/lobby/CasinoMacView.h"
#include "app/lobby/GameModeButton.h"
#include "app/lobby/LobbyChatModel.h"
#include "app/lobby/LobbyChatView.h"
#include "app/lobby/LobbyListModel.h"
#include "app/lobby/LobbyPreviewTableView.h"
#include "app/lobby/LobbyPreviewTournamentView.h"
#include "app/lobby/LobbyProfileView.h"
#include "app/lobby/LobbyProfileViewCell.h"
#include "app/lobby/LobbySectionContainerView.h"
#include "app/lobby/LobbySidePanels.h"
#include "app/lobby/LobbyViewController.h"
#include "app/lobby/LobbyWaitingView.h"
#include "app/lobby/PanelRowsModel.h"
#include "engine/account/UserManager.h"
#include "tests/support/widgets/ModelChecks.h"

#include <QItemSelectionModel>
#include <QJsonArray>
#include <QListView>

namespace varnel::testing {
namespace {

class LobbySideScreenTest : public LobbyFixture {
protected:
    QStringList sentOfType(qsizetype from, int type) const { return ofType(sentSince(from), type); }

    static QStringList tabTitles(const LobbySectionContainerView& section)
    {
        QStringList titles;
        for (GameModeButton* button : section.segmentButtons())
            titles << button->titleLabel()->text();
        return titles;
    }
};

TEST_F(LobbySideScreenTest, AFullTableShowsItsWaitingListAndJoiningItSendsTheRequest)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    LobbySectionContainerView* section = lobby->sidePanels()->segmentContainerView();
    EXPECT_EQ(section->previewRing()->centerLabel()->text(), QStringLiteral("No table selected"));

    lobby->selectRow(rowOf(*lobby, "Birch"));
    EXPECT_EQ(tabTitles(*section), (QStringList{"Preview", "Waiting list"}));
    EXPECT_EQ(section->selectedItem(), 0);
    EXPECT_EQ(section->previewRing()->centerLabel()->text(), QStringLiteral("Loading…"));

    // The demo's live details: six players seated, two waiting.
    PanelRowsModel* players = section->previewRing()->playersModel();
    const auto tester = checkModel(players);
    ASSERT_TRUE(QTest::qWaitFor([&] { return players->rowCount() == 6; }, 5000));
    EXPECT_EQ(players->rows().at(0), (QStringList{"1", "Finn", "5,000.00"}));
    EXPECT_TRUE(section->previewRing()->centerLabel()->text().isEmpty());

    QTest::mouseClick(section->segmentButtons().at(1), Qt::LeftButton);
    EXPECT_TRUE(section->isSectionShown(section->waitingList()));
    LobbyWaitingView* waiting = section->waitingList();
    EXPECT_EQ(waiting->namesModel()->rows(), (QList<QStringList>{{"Hana"}, {"Ivo"}}));
    ASSERT_TRUE(waiting->joinButton()->isEnabled());
    EXPECT_EQ(waiting->joinButton()->text(), QStringLiteral("Join"));

    const qsizetype before = server.received().size();
    QTest::mouseClick(waiting->joinButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentOfType(before, 21).isEmpty(); }, 5000));
    EXPECT_EQ(sentOfType(before, 21), QStringList{"{type : 21, IdTable: 102, Value2: 1 } "});
    EXPECT_EQ(waiting->joinButton()->text(), QStringLiteral("Leave"));
    // The names stay the server's until it sends them again.
    EXPECT_EQ(waiting->listArray(), (QStringList{"Hana", "Ivo"}));

    // A refresh of the same table keeps the waiting list on screen; with the
    // player on it, the button leaves.
    server.sendResponse(QStringLiteral("LiveLobbyRingSelected"),
                        QJsonObject{{"IdTable", 102}, {"WaitingListName", QJsonArray{"zed", "demo"}}, {"Players", QJsonArray{}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting->listArray().size() == 2 && waiting->listArray().at(0) == "zed"; }, 5000));
    EXPECT_EQ(section->selectedItem(), 1);
    EXPECT_EQ(waiting->joinButton()->text(), QStringLiteral("Leave"));
}

TEST_F(LobbySideScreenTest, TheProfilePanelShowsTheBalancesAndFollowsThem)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    LobbyProfileView* profile = lobby->sidePanels()->profileView();
    EXPECT_EQ(profile->nameLabel()->text(), QStringLiteral("demo"));
    ASSERT_EQ(profile->cells().size(), LobbyProfileView::rows().size());
    EXPECT_EQ(profile->cells().at(0)->mainLabel()->text(), QStringLiteral("Available"));
    EXPECT_FALSE(profile->rankButton()->isVisibleTo(profile));

    // The server's balance push for the player's own cash account.
    server.sendServerMsg(QJsonArray{QJsonObject{
        {"MsgType", 1003}, {"IdPlayer", 1001}, {"Value", 250075}, {"Value2", 1}, {"Values", QJsonArray{1}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !profile->cells().at(0)->amountLabel()->text().isEmpty(); }, 5000));
    EXPECT_TRUE(profile->cells().at(0)->amountLabel()->text().startsWith(QStringLiteral("2,500.75")))
        << profile->cells().at(0)->amountLabel()->text().toStdString();

    // The logout button asks first.
    QTest::mouseClick(profile->logoutButton(), Qt::LeftButton);
    EXPECT_TRUE(profile->logoutPopup()->isShowing());
}

TEST_F(LobbySideScreenTest, TheLobbyChatShowsItsHistoryAndSendsWhatIsTyped)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    // The demo's site has no lobby chat: the lobby made none.
    EXPECT_EQ(lobby->sidePanels()->chatView(), nullptr);
    tessaly::UserManager::shared().setting->ChatLobbyEnable = true;

    // A panel asks for the history once; the demo sends three lines.
    qsizetype before = server.received().size();
    LobbyChatView chat;
    chat.resize(330, LobbyChatView::collapsedHeight);
    chat.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat.model()->rowCount() == 3; }, 5000));
    tessaly::postNotification(tessaly::NotificationNames::settingsChanged);
    QTest::qWait(50);
    EXPECT_EQ(sentOfType(before, 129), QStringList{"{type : 129}"}) << "the history is asked for once";

    // A panel made later shows at once what the engine holds.
    LobbyChatView later;
    EXPECT_EQ(later.model()->rowCount(), 3);

    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 1001},
                                                {"IdTable", 0},
                                                {"Value", 41},
                                                {"Text", "hello all"},
                                                {"PlayerData", QJsonObject{{"Id", 7}, {"Name", "Ada"}}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat.model()->rowCount() == 4; }, 5000));
    EXPECT_EQ(chat.model()->data(chat.model()->index(3), Qt::AccessibleTextRole).toString(), QStringLiteral("Ada: hello all"));

    QTest::mouseClick(chat.chatButton(), Qt::LeftButton);
    ASSERT_TRUE(chat.isOpened());
    EXPECT_TRUE(chat.textField()->isVisibleTo(&chat));
    EXPECT_EQ(chat.chatButton()->text(), QStringLiteral("Send"));
    before = server.received().size();
    QTest::keyClicks(chat.textField(), QStringLiteral("  it's me  "));
    QTest::keyClick(chat.textField(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentOfType(before, 20).isEmpty(); }, 5000));
    EXPECT_EQ(sentOfType(before, 20), QStringList{"{type : 20, Str1 : '  it\\'s me  '}"});
    EXPECT_TRUE(chat.textField()->text().isEmpty());

    // Nothing typed: a notice, nothing sent.
    before = server.received().size();
    alerts->alerts.clear();
    QTest::mouseClick(chat.chatButton(), Qt::LeftButton);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts.front().title, QStringLiteral("Empty"));
    EXPECT_TRUE(sentOfType(before, 20).isEmpty());

    // Only the operator may write: no field and no send button.
    QTest::mouseClick(chat.closeButton(), Qt::LeftButton);
    tessaly::UserManager::shared().setting->ChatLobbyAdminOnly = true;
    QTest::mouseClick(chat.chatButton(), Qt::LeftButton);
    EXPECT_TRUE(chat.isOpened());
    EXPECT_FALSE(chat.textField()->isVisibleTo(&chat));
    EXPECT_FALSE(chat.chatButton()->isVisibleTo(&chat));
}

TEST_F(LobbySideScreenTest, TheCasinoPopupHandsOnTheGameDoubleClicked)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    CasinoMacView popup;
    // The games arrive after the popup is made.
    server.sendResponse(QStringLiteral("CasinosInfo"),
                        QJsonArray{QJsonObject{{"Name", "Roulette"}, {"Logo", "not an address"}, {"LandingUrl", "https://example.com/r"}},
                                   QJsonObject{{"Name", "Slots"}, {"Logo", "file:///etc/logo.png"}, {"LandingUrl", "https://example.com/s"}}});
    ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::UserManager::shared().casinos.size() == 2; }, 5000));
    QList<QString> chosen;
    popup.setOnSelectedItem([&](const tessaly::CasinoInfo& game) { chosen << game.name(); });
    popup.show(lobby->view());
    ASSERT_EQ(popup.model()->rowCount(), 2);
    const auto tester = checkModel(popup.model());
    // Only web addresses are fetched: these tiles show their names.
    EXPECT_TRUE(popup.model()->data(popup.model()->index(0), CasinoListModel::ShowsNameRole).toBool());
    EXPECT_TRUE(popup.model()->data(popup.model()->index(1), CasinoListModel::ShowsNameRole).toBool());

    popup.handleDoubleClickTable();
    EXPECT_TRUE(chosen.isEmpty()) << "no selection picks nothing";
    EXPECT_TRUE(popup.isShowing());

    popup.table()->selectionModel()->select(popup.model()->index(1), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(popup.selectedRow(), 1);
    popup.handleDoubleClickTable();
    EXPECT_EQ(chosen, QList<QString>{"Slots"});
    EXPECT_FALSE(popup.isShowing());
    EXPECT_EQ(CasinoListModel::logoWidth(QSize(200, 100)), 88);
}

} // namespace
} // namespace varnel::testing
