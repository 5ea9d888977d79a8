// The lobby's right-hand column against the demo scenario: the preview and
// waiting list of a selected table, the profile panel's balances, the lobby
// chat and the casino popup.
#include "tests/app/lobby/LobbyFixture.h"

#include "app/account/LogoutPopup.h"
#include "app/cashier/RankView.h"
#include "app/controls/Button.h"
#include "app/controls/FiveLabelView.h"
#include "app/controls/GameModeButton.h"
#include "app/controls/ImageCache.h"
#include "app/controls/LabelRowsModel.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/OverlayView.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/ViewAnimation.h"
#include "app/lobby/CasinoListModel.h"
#include "app/lobby/CasinoMacView.h"
#include "app/lobby/ChatCell.h"
#include "app/lobby/LobbyChatModel.h"
#include "app/lobby/LobbyChatView.h"
#include "app/controls/ClickableAspectImage.h"
#include "app/lobby/CurrencyButton.h"
#include "app/lobby/LobbyCurrencyView.h"
#include "app/lobby/LobbyListModel.h"
#include "app/lobby/LobbyPreviewTableView.h"
#include "app/lobby/LobbyPreviewTournamentView.h"
#include "app/lobby/LobbyProfileView.h"
#include "app/lobby/LobbyProfileViewCell.h"
#include "app/lobby/LobbyRequests.h"
#include "app/lobby/LobbySectionContainerView.h"
#include "app/lobby/LobbySidePanels.h"
#include "app/lobby/LobbyTableOpener.h"
#include "app/lobby/LobbyTableView.h"
#include "app/lobby/LobbyViewController.h"
#include "app/lobby/LobbyWaitingView.h"
#include "app/lobby/MixTablePreviewView.h"
#include "app/lobby/PanelRowDelegate.h"
#include "app/lobby/PanelRowsModel.h"
#include "app/shell/LobbyQuestions.h"
#include "app/shell/WindowRegistry.h"
#include "app/table/WaitingListRequest.h"
#include "app/tournament/LabelListPane.h"
#include "app/tournament/TournamentFirstContainer.h"
#include "app/tournament/TournamentThirdContainer.h"
#include "app/tournament/TournamentViewController.h"
#include "app/tournament/TourneyRegisterConfirmPopup.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/AmountText.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/Filters.h"
#include "engine/lobby/LobbyGameModel.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "tests/support/AllSent.h"
#include "tests/support/ShownText.h"
#include "tests/support/widgets/ModelChecks.h"
#include "tests/support/widgets/WindowClicks.h"

#include <QItemSelectionModel>
#include <QJsonArray>
#include <QListView>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace varnel::testing {
namespace {

class LobbySideScreenTest : public LobbyFixture {
protected:
    QStringList sentOfType(qsizetype from, int type) const { return ofType(sentSince(from), type); }

    static bool waitForDetails(qint64 tableID)
    {
        return QTest::qWaitFor([tableID] {
            const auto table = tessaly::TableManager::shared().activeTableWithId(tableID);
            return table && table->info;
        }, 5000);
    }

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
    EXPECT_EQ(players->rows().at(0), (QStringList{"1", tessaly::testing::shown("Finn"), "5,000.00"}));
    EXPECT_TRUE(section->previewRing()->centerLabel()->text().isEmpty());

    QTest::mouseClick(section->segmentButtons().at(1), Qt::LeftButton);
    EXPECT_TRUE(section->isSectionShown(section->waitingList()));
    LobbyWaitingView* waiting = section->waitingList();
    EXPECT_EQ(waiting->namesModel()->rows(),
              (QList<QStringList>{{tessaly::testing::shown("Hana")}, {tessaly::testing::shown("Ivo")}}));
    ASSERT_TRUE(waiting->joinButton()->isEnabled());
    EXPECT_EQ(waiting->joinButton()->text(), QStringLiteral("Join"));

    const qsizetype before = server.received().size();
    QTest::mouseClick(waiting->joinButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentOfType(before, 21).isEmpty(); }, 5000));
    EXPECT_EQ(sentOfType(before, 21), QStringList{"{type : 21, IdTable: 102, Value2: 1 } "});
}

// The waiting list shows the queue the server confirmed and nothing else: a
// join sent leaves the button "Join" and waits (no second request) until a
// list names the player; the leave the same; a server that never answers
// releases the button after a few seconds, saying the server did not answer,
// still showing its last list; a lobby list sent again keeps that list.
TEST_F(LobbySideScreenTest, RulingAFullTablesWaitingListShowsOnlyTheQueueTheServerConfirmed)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    LobbySectionContainerView* section = lobby->sidePanels()->segmentContainerView();
    lobby->selectRow(rowOf(*lobby, "Birch"));
    LobbyWaitingView* waiting = section->waitingList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting->listArray().size() == 2; }, 5000));
    QTest::mouseClick(section->segmentButtons().at(1), Qt::LeftButton);
    ASSERT_TRUE(waiting->joinButton()->isEnabled());

    const qsizetype before = server.received().size();
    QTest::mouseClick(waiting->joinButton(), Qt::LeftButton);
    QTest::mouseClick(waiting->joinButton(), Qt::LeftButton);
    EXPECT_EQ(waiting->joinButton()->text(), QStringLiteral("Join")) << "nothing confirmed yet";
    EXPECT_FALSE(waiting->joinButton()->isEnabled());
    EXPECT_TRUE(waiting->requestPending());

    // A list that does not name the player yet confirms nothing.
    server.sendResponse(QStringLiteral("LiveLobbyRingSelected"),
                        QJsonObject{{"IdTable", 102}, {"WaitingListName", QJsonArray{"zed"}}, {"Players", QJsonArray{}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting->listArray() == QStringList{"zed"}; }, 5000));
    EXPECT_EQ(waiting->joinButton()->text(), QStringLiteral("Join"));
    EXPECT_FALSE(waiting->joinButton()->isEnabled());

    // The list with the player on it: the button leaves.
    server.sendResponse(QStringLiteral("LiveLobbyRingSelected"),
                        QJsonObject{{"IdTable", 102}, {"WaitingListName", QJsonArray{"zed", "erin"}}, {"Players", QJsonArray{}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting->listArray().size() == 2; }, 5000));
    EXPECT_EQ(waiting->namesModel()->rows(),
              (QList<QStringList>{{tessaly::testing::shown("zed")}, {tessaly::testing::shown("erin")}}));
    EXPECT_EQ(waiting->joinButton()->text(), QStringLiteral("Leave"));
    EXPECT_TRUE(waiting->joinButton()->isEnabled());
    EXPECT_EQ(section->selectedItem(), 1);
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_EQ(sentOfType(before, 21), QStringList{"{type : 21, IdTable: 102, Value2: 1 } "}) << "one join, however many clicks";

    // A leave the server never answers: released after a few seconds, still on the list.
    QTest::mouseClick(waiting->joinButton(), Qt::LeftButton);
    EXPECT_FALSE(waiting->joinButton()->isEnabled());
    EXPECT_EQ(waiting->joinButton()->text(), QStringLiteral("Leave"));
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_EQ(sentOfType(before, 21),
              (QStringList{"{type : 21, IdTable: 102, Value2: 1 } ", "{type : 21, IdTable: 102, Value2: 0 } "}));
    clock().advance(WaitingListRequest::releaseMs - 1);
    EXPECT_FALSE(waiting->joinButton()->isEnabled());
    EXPECT_TRUE(waiting->window()->findChildren<OstrelMessagePopup*>().isEmpty());
    clock().advance(1);
    EXPECT_TRUE(waiting->joinButton()->isEnabled());
    const QList<OstrelMessagePopup*> notices = waiting->window()->findChildren<OstrelMessagePopup*>();
    ASSERT_EQ(notices.size(), 1) << "the player reads that the server did not answer";
    EXPECT_TRUE(notices.first()->mainLabel()->text().contains(tessaly::LocalizationKeys::noAnswer().toHtmlEscaped()));
    EXPECT_EQ(waiting->joinButton()->text(), QStringLiteral("Leave"));
    EXPECT_EQ(waiting->listArray(), (QStringList{"zed", "erin"}));

    // The lobby's list sent again, as the server does when a tournament the
    // player was in ends, says nothing of waiting lists: the server's last
    // answer stands and the button still leaves.
    const tessaly::LobbyTable* listed = tessaly::LobbyList::shared().find(102);
    tessaly::Socket::shared().getLobbyTables(tessaly::Filters::createFilterObject(),
                                             tessaly::serverGetValue(tessaly::LobbyGameModel::ring));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const tessaly::LobbyTable* now = tessaly::LobbyList::shared().find(102);
            return now && now != listed;
        },
        5000));
    // The player looks at another table and back at Birch: until its
    // details come again, the new list's entry shows them as last sent.
    lobby->selectRow(rowOf(*lobby, "Amber"));
    lobby->selectRow(rowOf(*lobby, "Birch"));
    EXPECT_EQ(waiting->table().get(), tessaly::LobbyList::shared().find(102));
    EXPECT_EQ(waiting->joinButton()->text(), QStringLiteral("Leave"));
    EXPECT_EQ(waiting->listArray(), (QStringList{"zed", "erin"}));
}

// Ruled so: the join is kept until the details name a free seat; no seat -1
// is ever asked for.
TEST_F(LobbySideScreenTest, RulingJoiningATableNotOpenYetTakesItsFirstFreeSeatOnceItsDetailsCome)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    qsizetype before = server.received().size();
    // Amber seats Ada in seat 0 and leaves seat 1 free. A second press while
    // the details are on their way asks for no second seat.
    lobby->tableOpener()->joinRingTable(101);
    lobby->tableOpener()->joinRingTable(101);
    ASSERT_TRUE(waitForDetails(101));
    waitForEarlierRequests();
    EXPECT_EQ(sentOfType(before, 10), QStringList{"{type : 10, IdTable : 101, Value2 : 1}"});

    // Birch is full: its details come, and no seat is asked for.
    before = server.received().size();
    lobby->tableOpener()->joinRingTable(102);
    ASSERT_TRUE(waitForDetails(102));
    waitForEarlierRequests();
    EXPECT_TRUE(sentOfType(before, 10).isEmpty()) << sentOfType(before, 10).join(u'\n').toStdString();
}

// Ruled so: a mixed table without its rotation asks once while the answer is
// on its way, however often it is handed over.
TEST_F(LobbySideScreenTest, RulingTheMixedGamePreviewShowsForAMixedTableAndAsksOnceForItsRotation)
{
    ASSERT_NE(logIn(), nullptr);
    const auto lobbyEntry = [](qint64 id, int variant) {
        return std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(QJsonObject{
            {"Id", id}, {"Name", "Medley"}, {"Type", 1}, {"Variant2", variant}, {"Currency", 1}, {"MaxPlayers", 6}}));
    };
    const auto mixed = lobbyEntry(150, 100);
    const auto plain = lobbyEntry(151, 1);
    // The rotation is kept on the engine's entry.
    tessaly::TableManager::shared().setTables({mixed, plain});

    MixTablePreviewView preview;
    LobbyRequests previewRequests;
    previewRequests.watch(preview);
    preview.resize(330, 300);
    preview.setTable(plain);
    preview.updateView();
    EXPECT_TRUE(preview.isHidden());

    const qsizetype before = server.received().size();
    preview.setTable(mixed);
    preview.updateView();
    preview.updateView();
    EXPECT_FALSE(preview.isHidden());
    EXPECT_EQ(preview.rotationLabel()->text(), QStringLiteral("Loading…"));
    EXPECT_EQ(preview.rotationModel()->rowCount(), 0);
    waitForEarlierRequests();
    // This request writes its type without a blank before the colon.
    EXPECT_EQ(sentSince(before).filter(QStringLiteral("{type: 128,")), QStringList{"{type: 128, Value: 150 }"});

    server.sendResponse(QStringLiteral("MixTablesDetails"),
                        QJsonObject{{"IdTable", 150}, {"RotateEvery", 8}, {"CurrentVariant", 1},
                                    {"Tables", QJsonArray{QJsonObject{{"Variant", 1}, {"Limit", 1}, {"Blind", 50}},
                                                          QJsonObject{{"Variant", 2}, {"Limit", 2}, {"Blind", 100}}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return mixed->mixTablesDetails != nullptr; }, 5000));
    preview.updateView();
    EXPECT_EQ(preview.rotationLabel()->text(), QStringLiteral("Rotation every 8 hands"));
    EXPECT_EQ(preview.rotationModel()->rowCount(), 2);

    // Header and rows: the wide first column, single lines of 11.2 points.
    const QList<LabelText*>& captions = preview.headerRow()->labels();
    ASSERT_EQ(captions.size(), 5);
    EXPECT_EQ(preview.headerRow()->texts(), (QStringList{"Variant", "Limit", "Blinds", "Ante", "Bring in"}));
    for (LabelText* caption : captions) {
        EXPECT_EQ(caption->font(), tessaly::Fonts::customFont(11.2));
        EXPECT_EQ(caption->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }
    // In a row of 330: 0.385 W - 12, 0.16 W - 12, 0.245 W - 12 and 0.15 W - 12,
    // 2 apart from 2 in, and the rest to 2 short of the edge.
    EXPECT_EQ(PanelRowDelegate::columnRects(PanelRowDelegate::Layout::rotation, QRect(0, 21, 330, 21)),
              (QList<QRect>{{2, 21, 115, 21}, {119, 21, 41, 21}, {162, 21, 69, 21}, {233, 21, 38, 21}, {273, 21, 55, 21}}));
    EXPECT_EQ(PanelRowDelegate::font(PanelRowDelegate::Layout::rotation), tessaly::Fonts::customFont(11.2));
    EXPECT_EQ(PanelRowDelegate::rowHeight(PanelRowDelegate::Layout::rotation), 21);

    preview.setTable(plain);
    preview.updateView();
    EXPECT_TRUE(preview.isHidden());
}

TEST_F(LobbySideScreenTest, TheProfilePanelShowsTheBalancesAndFollowsThem)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    LobbyProfileView* profile = lobby->sidePanels()->profileView();
    EXPECT_EQ(profile->nameLabel()->text(), tessaly::testing::shown("erin")) << "the name logged in with";
    EXPECT_EQ(profile->nameLabel()->accessibleName(), QStringLiteral("erin"));
    ASSERT_EQ(profile->cells().size(), LobbyProfileView::rows().size());
    EXPECT_EQ(profile->cells().at(0)->mainLabel()->text(), QStringLiteral("Available"));
    EXPECT_FALSE(profile->rankButton()->isVisibleTo(profile));

    // The demo's balances, sent with the login.
    LabelText* available = profile->cells().at(0)->amountLabel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !available->text().isEmpty(); }, 5000));
    EXPECT_TRUE(available->text().startsWith(QStringLiteral("2,500.00"))) << available->text().toStdString();
    // Nothing on the tables: the player sits at none.
    const QString onTables = profile->cells().at(1)->amountLabel()->text();
    EXPECT_TRUE(onTables.startsWith(QStringLiteral("0 "))) << onTables.toStdString();
    // Both balances carry the current currency's sign.
    const QString sign = tessaly::AmountText::symbolSuffix(*tessaly::Skin::shared().currency());
    EXPECT_TRUE(available->text().endsWith(sign)) << available->text().toStdString();
    EXPECT_TRUE(onTables.endsWith(sign)) << onTables.toStdString();

    // The server's balance push for the player's own cash account.
    server.sendServerMsg(QJsonArray{QJsonObject{
        {"MsgType", 1003}, {"IdPlayer", 1001}, {"Value", 250075}, {"Value2", 1}, {"Values", QJsonArray{1}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return available->text().startsWith(QStringLiteral("2,500.75")); }, 5000))
        << available->text().toStdString();

    // The logout button asks first, over the whole lobby.
    QTest::mouseClick(profile->logoutButton(), Qt::LeftButton);
    EXPECT_TRUE(delegate->lobbyQuestions().logoutPopup()->isShowing());
    EXPECT_EQ(delegate->lobbyQuestions().logoutPopup()->parentWidget(), lobby->view());
    EXPECT_EQ(delegate->lobbyQuestions().logoutPopup()->geometry(), lobby->view()->rect());
}

// The points row showed no value at all: it reads the server's points for
// the current currency and follows their push.
TEST_F(LobbySideScreenTest, RulingThePointsRowShowsTheServersPoints)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    LobbyProfileView* profile = lobby->sidePanels()->profileView();
    ASSERT_EQ(LobbyProfileView::rows().size(), 3) << "the bundled skin shows the points";
    ASSERT_EQ(profile->cells().size(), 3);
    EXPECT_EQ(profile->cells().at(2)->mainLabel()->text(), tessaly::clean(tessaly::LocalizationKeys::points()));
    LabelText* points = profile->cells().at(2)->amountLabel();
    EXPECT_EQ(points->text(), QStringLiteral("0"));

    server.sendServerMsg(QJsonArray{QJsonObject{
        {"MsgType", 1003}, {"IdPlayer", 1001}, {"Value", 12345}, {"Value2", 1}, {"Values", QJsonArray{512}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return points->text() == QStringLiteral("12,345"); }, 5000))
        << points->text().toStdString();
    EXPECT_EQ(profile->cells().at(2)->accessibleName(), tessaly::clean(tessaly::LocalizationKeys::points()) + " 12,345");
}

TEST_F(LobbySideScreenTest, RegisteringFromThePreviewAsksWithTheTournamentWindowsConfirmation)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    // The demo's balance: enough for the sit-and-go's 5.00.
    ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::UserManager::shared().selectedCurrencyAvailable() > 0; }, 5000));
    LobbyPreviewTournamentView* preview = lobby->sidePanels()->segmentContainerView()->previewTournament();

    QTest::mouseClick(lobby->gameModeButtons().at(1), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lobby->model()->rowCount() == 2; }, 5000));
    lobby->selectRow(rowOf(*lobby, "Sit & Go Six"));
    ASSERT_TRUE(preview->registerButton()->isEnabled());
    EXPECT_EQ(preview->registerButton()->text(), QStringLiteral("Register"));

    qsizetype before = server.received().size();
    QTest::mouseClick(preview->registerButton(), Qt::LeftButton);
    TourneyRegisterConfirmPopup* popup = delegate->lobbyQuestions().registrationQuestion();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShowing());
    EXPECT_EQ(popup->popupSize(), QSizeF(300, 180));
    EXPECT_EQ(popup->tourneyTitleLabel()->text(), tessaly::testing::shown("Sit & Go Six"));
    EXPECT_TRUE(sentOfType(before, 121).isEmpty()) << "nothing is sent before the answer";

    QTest::mouseClick(popup->registerBtn(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentOfType(before, 121).isEmpty(); }, 5000));
    EXPECT_EQ(sentOfType(before, 121), QStringList{"{type : 121, IdTournament : '201', Value2: '1', Str1: '' }"});
    EXPECT_NE(preview->registerButton()->text(), QStringLiteral("Register"));
    // Closed, the popup goes; the next registering tap makes a new one.
    EXPECT_FALSE(popup->isShowing());
    clock().advance(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->lobbyQuestions().registrationQuestion() == nullptr; }, 5000));

    // Unregistering goes at once, without a question.
    before = server.received().size();
    QTest::mouseClick(preview->registerButton(), Qt::LeftButton);
    EXPECT_EQ(delegate->lobbyQuestions().registrationQuestion(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentOfType(before, 121).isEmpty(); }, 5000));
    EXPECT_EQ(sentOfType(before, 121), QStringList{"{type : 121, IdTournament : '201', Value2: '0', Str1: '' }"});

    // A tournament's confirmation is taller than a sit-and-go's.
    QTest::mouseClick(lobby->gameModeButtons().at(2), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(*lobby, "Sunday Freeroll") >= 0; }, 5000));
    lobby->selectRow(rowOf(*lobby, "Sunday Freeroll"));
    ASSERT_TRUE(preview->registerButton()->isEnabled());
    QTest::mouseClick(preview->registerButton(), Qt::LeftButton);
    ASSERT_NE(delegate->lobbyQuestions().registrationQuestion(), nullptr);
    EXPECT_EQ(delegate->lobbyQuestions().registrationQuestion()->popupSize(), QSizeF(300, 210));
    QTest::mouseClick(delegate->lobbyQuestions().registrationQuestion()->cancelButton(), Qt::LeftButton);
}

TEST_F(LobbySideScreenTest, DoubleClicksOnThePreviewsRegisterAndItsConfirmationJoinOnce)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::UserManager::shared().selectedCurrencyAvailable() > 0; }, 5000));
    QWidget* window = lobby->view()->window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The logged-in notice goes: as it fades, it covers nothing.
    clock().advance(OverlayView::autoHideAfterMs);
    LobbyPreviewTournamentView* preview = lobby->sidePanels()->segmentContainerView()->previewTournament();
    QTest::mouseClick(lobby->gameModeButtons().at(1), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lobby->model()->rowCount() == 2; }, 5000));
    lobby->selectRow(rowOf(*lobby, "Sit & Go Six"));
    ASSERT_TRUE(reachedAtItsPlace(preview->registerButton()));

    // Both given by the pointer where the buttons lie: the preview's asks
    // once (its second press lands on the question's veil), the
    // question's joins once (its second press comes as it fades out).
    const qsizetype before = server.received().size();
    doubleClickAtPlaceOf(preview->registerButton());
    TourneyRegisterConfirmPopup* popup = delegate->lobbyQuestions().registrationQuestion();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShowing());
    clock().advance(ViewAnimation::fadeMs);
    ASSERT_TRUE(reachedAtItsPlace(popup->registerBtn()));
    doubleClickAtPlaceOf(popup->registerBtn());
    clock().advance(ViewAnimation::fadeMs);
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_EQ(sentOfType(before, 121), QStringList{"{type : 121, IdTournament : '201', Value2: '1', Str1: '' }"});
    EXPECT_TRUE(preview->tourney()->registered());
}

TEST_F(LobbySideScreenTest, RulingAnotherListWithNothingSelectedEmptiesTheDetailsPanel)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    LobbyPreviewTournamentView* preview = lobby->sidePanels()->segmentContainerView()->previewTournament();
    QTest::mouseClick(lobby->gameModeButtons().at(1), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lobby->model()->rowCount() == 2; }, 5000));
    lobby->selectRow(rowOf(*lobby, "Sit & Go Six"));
    ASSERT_TRUE(preview->mainLabel()->isVisibleTo(preview));
    const QString lastTitle = preview->registerButton()->text();
    ASSERT_FALSE(lastTitle.isEmpty());

    for (int tab : {2, 1}) {
        SCOPED_TRACE(tab);
        QTest::mouseClick(lobby->gameModeButtons().at(tab), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return lobby->model()->rowCount() > 0; }, 5000));
        ASSERT_TRUE(lobby->tableView()->table()->selectionModel()->selectedRows().isEmpty());
        EXPECT_EQ(preview->tourney(), nullptr);
        for (QWidget* part : {static_cast<QWidget*>(preview->mainLabel()),
                              static_cast<QWidget*>(preview->registerButton()),
                              static_cast<QWidget*>(preview->openLobbyButton())})
            EXPECT_FALSE(part->isVisibleTo(preview)) << part->objectName().toStdString();
    }

    // A selection fills it again.
    lobby->selectRow(rowOf(*lobby, "Sit & Go Six"));
    EXPECT_TRUE(preview->mainLabel()->isVisibleTo(preview));
    EXPECT_TRUE(preview->registerButton()->isVisibleTo(preview));
    EXPECT_TRUE(preview->openLobbyButton()->isVisibleTo(preview));
    EXPECT_EQ(preview->registerButton()->text(), lastTitle);
}

TEST_F(LobbySideScreenTest, ALateRegistrationFromThePreviewWaitsForItsTableAndJoinsIt)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::UserManager::shared().selectedCurrencyAvailable() > 0; }, 5000));
    LobbyPreviewTournamentView* preview = lobby->sidePanels()->segmentContainerView()->previewTournament();
    QTest::mouseClick(lobby->gameModeButtons().at(2), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(*lobby, "Evening Classic") >= 0; }, 5000));
    lobby->selectRow(rowOf(*lobby, "Evening Classic"));
    ASSERT_TRUE(preview->registerButton()->isEnabled());

    // Running with late registration: the registration is kept and the
    // tournament subscribed before the request goes; the details then name
    // the player's table, which is joined.
    const qsizetype before = server.received().size();
    QTest::mouseClick(preview->registerButton(), Qt::LeftButton);
    ASSERT_NE(delegate->lobbyQuestions().registrationQuestion(), nullptr);
    QTest::mouseClick(delegate->lobbyQuestions().registrationQuestion()->registerBtn(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentOfType(before, 104).isEmpty(); }, 5000));
    const QStringList sent = sentSince(before);
    EXPECT_EQ(ofType(sent, 120), QStringList{"{type : 120, IdTournament : '301', Value2: '1'}"});
    EXPECT_EQ(ofType(sent, 121), QStringList{"{type : 121, IdTournament : '301', Value2: '1', Str1: '' }"});
    EXPECT_LT(sent.indexOf(ofType(sent, 120).value(0)), sent.indexOf(ofType(sent, 121).value(0)));
    EXPECT_EQ(ofType(sent, 104), QStringList{"{type : 104, IdTable: 31}"});
    ASSERT_NE(tessaly::TableManager::shared().registeredTournament(301), nullptr);

    // The join is answered with the tournament's table: the player in its
    // third seat with the chips the details give him, among the others.
    const auto table = [] { return tessaly::TableManager::shared().activeTableWithId(31); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return table() && table()->info && !table()->info->players.isEmpty(); }, 5000));
    const QList<tessaly::Player>& seats = table()->info->players;
    EXPECT_EQ(table()->info->IdTournament, 301);
    ASSERT_GE(seats.size(), 3);
    EXPECT_EQ(seats.at(2).id, tessaly::UserManager::shared().currentUserId());
    EXPECT_EQ(seats.at(2).money, 5000) << "the starting chips";
    EXPECT_EQ(std::count_if(seats.cbegin(), seats.cend(), [](const tessaly::Player& seat) { return seat.id != 0; }), 4);
}

// The demo's Evening Classic tells one story in its window. Before the
// player jumps in, the button offers it, and neither a place nor a table is
// his; once he has, the details seat him at table 31 with the starting chips (eighth), which reads
// "My Table", and the button offers no second entry.
TEST_F(LobbySideScreenTest, EveningClassicsWindowTellsOneStoryBeforeAndAfterJumpingIn)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::UserManager::shared().selectedCurrencyAvailable() > 0; }, 5000));
    QTest::mouseClick(lobby->gameModeButtons().at(2), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(*lobby, "Evening Classic") >= 0; }, 5000));
    lobby->lobbyTableDoubleClicked(rowOf(*lobby, "Evening Classic"));
    TournamentViewController* evening = delegate->windows().tournamentController(301);
    ASSERT_NE(evening, nullptr);
    evening->view();
    const auto tablesShown = [evening] { return evening->view3()->tablesList()->model()->rows().size(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return tablesShown() == 3; }, 5000)) << tablesShown();
    const auto myTables = [evening] {
        QStringList mine;
        for (const LabelRow& row : evening->view3()->tablesList()->model()->rows())
            if (row.mine)
                mine << row.texts.value(0);
        return mine;
    };
    const QString position = tessaly::clean("TEXT.MYPOSITION");
    EXPECT_EQ(evening->registerButton()->text(), tessaly::clean("BUTTON.JUMPIN"));
    EXPECT_TRUE(evening->registerButton()->isEnabled());
    EXPECT_FALSE(evening->view1()->text().contains(position)) << evening->view1()->text().toStdString();
    EXPECT_EQ(myTables(), QStringList{});
    // The details count the registered players as the lobby's line does.
    const tessaly::LobbyTable* entry = evening->tournament();
    ASSERT_TRUE(entry && entry->tourneyInfo);
    EXPECT_EQ(entry->tourneyInfo->NbPlayersRegistered, 48);
    EXPECT_EQ(entry->nbPlayerRegistered, 48);

    QTest::mouseClick(evening->registerButton(), Qt::LeftButton);
    ASSERT_TRUE(evening->popup() && evening->popup()->isShowing());
    QTest::mouseClick(evening->popup()->registerBtn(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return myTables() == QStringList{"31"}; }, 5000)) << myTables().join(u',').toStdString();
    // Seven of the players left have more than the starting chips he came in with.
    EXPECT_TRUE(evening->view1()->text().contains(position + ": 8")) << evening->view1()->text().toStdString();
    EXPECT_EQ(evening->registerButton()->text(), tessaly::clean("TITLE.REGISTERED"));
    EXPECT_FALSE(evening->registerButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return evening->tournament()->tourneyInfo->NbPlayersRegistered == 49; }, 5000))
        << evening->tournament()->tourneyInfo->NbPlayersRegistered;
}

TEST_F(LobbySideScreenTest, TheProfilesRankButtonOpensTheRankPanel)
{
    tessaly::Skin::shared().config().skinName = 113;
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    Button* rank = lobby->sidePanels()->profileView()->rankButton();
    ASSERT_TRUE(rank->isVisibleTo(lobby->view()));
    EXPECT_EQ(delegate->lobbyQuestions().rankView(), nullptr);
    QTest::mouseClick(rank, Qt::LeftButton);
    ASSERT_NE(delegate->lobbyQuestions().rankView(), nullptr);
    EXPECT_TRUE(delegate->lobbyQuestions().rankView()->isShowing());
}

TEST_F(LobbySideScreenTest, TheCurrencySwitchTakesTheClicksAtItsPlaceOnScreen)
{
    tessaly::Skin::shared().config().skinName = 113;
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    for (const auto& [id, code] : {std::pair{LobbyCurrencyView::firstCurrencyId, "BTC"}, std::pair{LobbyCurrencyView::secondCurrencyId, "ETH"}}) {
        tessaly::Currency currency;
        currency.id = id;
        currency.code = QString::fromLatin1(code);
        currency.name = currency.code;
        currency.multiplier = 100;
        tessaly::Skin::shared().config().currencies.append(currency);
    }
    QWidget* window = lobby->view()->window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The logged-in notice goes: as it fades, it covers nothing.
    clock().advance(OverlayView::autoHideAfterMs);
    LobbyCurrencyView* currencies = lobby->currencyView();
    ASSERT_NE(currencies, nullptr);
    ASSERT_TRUE(currencies->isVisible());
    const auto filter = [] { return tessaly::PokerFilters::shared().getFilters().value(tessaly::PokerFilters::currency); };

    // Clicked where the icons lie on screen, whatever else lies there (the
    // banner above the filter row shares their room).
    for (CurrencyButton* button : {currencies->secondButton(), currencies->firstButton()}) {
        SCOPED_TRACE(button->textLabel()->text().toStdString());
        EXPECT_TRUE(reachedAtItsPlace(button->image()));
        clickAtPlaceOf(button->image());
        EXPECT_TRUE(button->isSelected());
        const qint64 id = button == currencies->firstButton() ? LobbyCurrencyView::firstCurrencyId : LobbyCurrencyView::secondCurrencyId;
        EXPECT_EQ(filter(), QString::number(id));
    }
}

TEST_F(LobbySideScreenTest, TheLobbyChatShowsItsHistoryAndSendsWhatIsTyped)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    // The demo's site has a lobby chat: the lobby's panel asked for the
    // history once, and the demo sent three lines.
    LobbyChatView* lobbyChat = lobby->sidePanels()->chatView();
    ASSERT_NE(lobbyChat, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lobbyChat->model()->rowCount() == 3; }, 5000));
    EXPECT_EQ(ofType(server.received(), 129), QStringList{"{type : 129}"});

    // A panel asks for the history once.
    qsizetype before = server.received().size();
    LobbyChatView chat;
    LobbyRequests chatRequests;
    chatRequests.watch(chat);
    chat.resize(330, LobbyChatView::collapsedHeight);
    chat.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentOfType(before, 129).isEmpty(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat.model()->rowCount() == 3; }, 5000));
    // Collapsed, the strip shows whole rows: the newest, and nothing of the
    // one above it.
    QListView* strip = chat.tableView();
    EXPECT_EQ(strip->height() % ChatCell::rowHeight, 0) << strip->height();
    EXPECT_GE(strip->y(), chat.chatButton()->y());
    EXPECT_LE(strip->geometry().bottom(), chat.chatButton()->geometry().bottom());
    strip->scrollToBottom();
    EXPECT_EQ(strip->visualRect(chat.model()->index(2)).top(), 0);
    EXPECT_LT(strip->visualRect(chat.model()->index(1)).bottom(), 0);
    tessaly::postNotification(tessaly::NotificationNames::settingsChanged);
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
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
    EXPECT_EQ(chat.model()->data(chat.model()->index(3), Qt::AccessibleTextRole).toString(),
              QStringLiteral("Ada: hello all"));
    EXPECT_FALSE(chat.model()->data(chat.model()->index(3), LobbyChatModel::AvatarRole).isValid())
        << "no avatar of her own: the placeholder";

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

TEST_F(LobbySideScreenTest, TheOpenLobbyChatShowsAvatarsAndAsksForEarlierMessagesAtItsTop)
{
    LobbyViewController* lobby = logIn();
    ASSERT_NE(lobby, nullptr);
    LobbyChatView* chat = lobby->sidePanels()->chatView();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat->model()->rowCount() == 3; }, 5000));

    // An avatar the cache holds shows at once; an address that is no web
    // address is never fetched and keeps the placeholder.
    QPixmap face(40, 30);
    face.fill(Qt::green);
    const QString address = QStringLiteral("https://cdn.example/avatar/gus.png");
    ImageCache::shared().store(address, face);
    const int requests = ImageCache::shared().requestCount();
    server.sendServerMsg(QJsonArray{
        QJsonObject{{"MsgType", 1001}, {"IdTable", 0}, {"Value", 57}, {"Text", "gg"},
                    {"PlayerData", QJsonObject{{"Id", 8}, {"Name", "Gus"}, {"Avatar", address}}}},
        QJsonObject{{"MsgType", 1001}, {"IdTable", 0}, {"Value", 40}, {"Text", "hi"},
                    {"PlayerData", QJsonObject{{"Id", 9}, {"Name", "Ivy"}, {"Avatar", "file:///etc/avatar.png"}}}},
        QJsonObject{{"MsgType", 1001}, {"IdTable", 0}, {"Value", 12}, {"Text", "see https://varnel.example/promo"},
                    {"PlayerData", QJsonObject{{"Id", 0}, {"Name", "Staff"}}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat->model()->rowCount() == 6; }, 5000));
    const auto rowOfText = [&](const QString& text) {
        for (int row = 0; row < chat->model()->rowCount(); ++row)
            if (chat->model()->messageAt(row)->text == text)
                return row;
        return -1;
    };
    const QVariant gus = chat->model()->data(chat->model()->index(rowOfText("gg")), LobbyChatModel::AvatarRole);
    ASSERT_TRUE(gus.canConvert<QPixmap>());
    EXPECT_EQ(gus.value<QPixmap>().size(), QSize(40, 30));
    EXPECT_FALSE(chat->model()->data(chat->model()->index(rowOfText("hi")), LobbyChatModel::AvatarRole).isValid());
    EXPECT_EQ(ImageCache::shared().requestCount(), requests);
    // The operator's link is underlined; a player's text is not.
    const tessaly::Message* notice = chat->model()->messageAt(rowOfText("see https://varnel.example/promo"));
    ASSERT_EQ(notice->attributedText().underlined.size(), 1);
    EXPECT_EQ(notice->attributedText().underlined.first().start, 4);

    // Scrolled to its top, the open list asks for the page before its
    // oldest message once; collapsed, it asks for nothing.
    qsizetype before = server.received().size();
    chat->reachedTop();
    EXPECT_TRUE(sentOfType(before, 129).isEmpty()) << "collapsed";
    QTest::mouseClick(chat->chatButton(), Qt::LeftButton);
    ASSERT_TRUE(chat->isOpened());
    // The open list ends above its field: its last line is never drawn under it.
    ASSERT_TRUE(chat->textField()->isVisible());
    EXPECT_LT(chat->tableView()->geometry().bottom(), chat->textField()->geometry().top());
    chat->tableView()->scrollToBottom();
    const QRect last = chat->tableView()->visualRect(chat->model()->index(chat->model()->rowCount() - 1));
    EXPECT_LE(last.bottom(), chat->tableView()->viewport()->height() - 1);
    // The demo's history starts at message 1: nothing older.
    chat->reachedTop();
    EXPECT_TRUE(sentOfType(before, 129).isEmpty()) << "message 1 is the first";

    const QList<tessaly::Message> held = tessaly::TableManager::shared().lobbyMessages;
    QList<tessaly::Message> later;
    for (const tessaly::Message& message : held)
        if (message.id() >= 12)
            later << message;
    tessaly::TableManager::shared().lobbyMessages = later;
    chat->reloadMessages();
    QWheelEvent up(QPointF(10, 10), chat->tableView()->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    chat->tableView()->verticalScrollBar()->setValue(0);
    QCoreApplication::sendEvent(chat->tableView()->viewport(), &up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentOfType(before, 129).isEmpty(); }, 5000));
    EXPECT_EQ(sentOfType(before, 129).first(), QStringLiteral("{type : 129, Value: 12, Value2: 25}"));
    const qsizetype asked = sentOfType(before, 129).size();
    chat->reachedTop();
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_EQ(sentOfType(before, 129).size(), asked) << "the same page is asked for once";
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

    // Made once, the popup reads in the language chosen since at its next
    // showing.
    tessaly::Settings::shared().setLanguage(QStringLiteral("fr"));
    popup.show(lobby->view());
    EXPECT_EQ(popup.closeButton()->text(), QStringLiteral("Fermer"));
    EXPECT_EQ(popup.accessibleName(), QStringLiteral("Jeux de casino"));
}

} // namespace
} // namespace varnel::testing
