// A newcomer's evening with the demo, as the README tells it: the terms
// link and the login, Amber from the lobby, a seat and a buy-in, a hand played to the showdown
// with a typed raise, the table chat, the hand history and its replay, the
// seat left, then Heads-up Turbo registered and won, and the lobby after it.
// Each step checks what the screens show: a real room's hands (the button
// moving, the hand numbers counting on, the player under the login's name,
// the stacks carried) and the lobby following the player.
#include "app/account/RichTextTermsPage.h"
#include "app/account/SignUpWebView.h"
#include "app/controls/LabelText.h"
#include "app/controls/TextItem.h"
#include "app/controls/ButtonItem.h"
#include "app/controls/CanvasAlertView.h"
#include "app/controls/OstrelAlertView.h"
#include "app/game/BottomReplayerView.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableReplayerControls.h"
#include "app/game/TableWindowChrome.h"
#include "app/controls/LobbyFeatureButton.h"
#include "app/lobby/LobbyPreviewTableView.h"
#include "app/lobby/PanelRowsModel.h"
#include "app/lobby/LobbyPreviewTournamentView.h"
#include "app/lobby/LobbyProfileView.h"
#include "app/lobby/LobbyProfileViewCell.h"
#include "app/lobby/LobbySectionContainerView.h"
#include "app/lobby/LobbySidePanels.h"
#include "app/lobby/LobbyTopHeader.h"
#include "app/shell/PokerRootController.h"
#include "app/controls/ButtonItem.h"
#include "app/table/BetButtonItem.h"
#include "app/table/ChatHeaderView.h"
#include "app/table/ChatLinesModel.h"
#include "app/table/ChatView.h"
#include "app/table/ChipView.h"
#include "app/table/HandHistoryModel.h"
#include "app/table/HandHistoryView.h"
#include "app/table/HandView.h"
#include "app/table/PokerCardCell.h"
#include "app/table/PokerTableCardsCollection.h"
#include "app/table/SingleCardView.h"
#include "app/table/TableSideViews.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/table/TableManager.h"
#include "tests/app/e2e/EveningFixture.h"
#include "tests/support/RecordingLinkOpener.h"
#include "tests/support/ShownText.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QListView>

namespace varnel::testing {
namespace {

constexpr qint64 amber = 101;
constexpr qint64 headsUp = 202;
constexpr qint64 headsUpTable = 2021;

class NewcomersEveningTest : public EveningFixture {
protected:
    void SetUp() override
    {
        EveningFixture::SetUp();
        // The terms page as the player sees it, and a browser that only
        // keeps what it was given.
        TermsPage::setFactory({});
        auto opener = std::make_unique<tessaly::testing::RecordingLinkOpener>();
        links = opener.get();
        engine().provide<tessaly::LinkOpener>(std::move(opener));
    }

    static QList<bool> veils(PokerPlayerCell* seat)
    {
        QList<bool> veiled;
        for (SingleCardView* card : seat->cardsView()->cardViews())
            veiled << card->isVeiled();
        return veiled;
    }

    // The profile panel's amount beside a caption ("Available", "On tables").
    static QString profileAmount(LobbyViewController* lobby, int row)
    {
        return lobby->sidePanels()->profileView()->cells().at(row)->amountLabel()->text();
    }

    static QStringList lines(const ChatLinesModel* model)
    {
        QStringList shown;
        for (const ChatLine& line : model->lines())
            shown << line.plainText();
        return shown;
    }

    static QList<qint64> historyNumbers(HandHistoryView* history)
    {
        QList<qint64> numbers;
        for (int row = 0; row < history->histories()->rowCount(); ++row)
            numbers << history->histories()->rowAt(row)->handNumber;
        return numbers;
    }

    tessaly::testing::RecordingLinkOpener* links = nullptr;
};

TEST_F(NewcomersEveningTest, TheReadmesEveningFromTheLoginToTheLobbyAfterTheSitAndGo)
{
    // The terms link under the login leaves for the browser.
    launchAndCheckIn();
    ASSERT_NE(loginScreen(), nullptr);
    ASSERT_NE(loginScreen()->termsUrl(), nullptr);
    auto* terms = dynamic_cast<RichTextTermsPage*>(&loginScreen()->termsUrl()->page());
    ASSERT_NE(terms, nullptr);
    clock().advance(LoginViewController::termsScriptDelayMs);
    ASSERT_TRUE(terms->isVisible());
    ASSERT_FALSE(terms->linkRect().isEmpty());
    QTest::mouseClick(terms, Qt::LeftButton, {}, terms->linkRect().center());
    EXPECT_EQ(links->opened, std::vector<QUrl>{QUrl(QStringLiteral("https://varnel.example/terms"))});

    LobbyViewController* lobby = logInFromTheLoginScreen();
    ASSERT_NE(lobby, nullptr);
    const qint64 me = tessaly::UserManager::shared().currentUser()->id;
    LobbyProfileView* profile = lobby->sidePanels()->profileView();
    EXPECT_EQ(profile->nameLabel()->text(), tessaly::testing::shown("erin")) << "the login's name";
    EXPECT_EQ(profile->nameLabel()->accessibleName(), QStringLiteral("erin")) << "the login's name";
    EXPECT_EQ(profileAmount(lobby, 0), QStringLiteral("2,500.00 $"));
    EXPECT_EQ(profileAmount(lobby, 1), QStringLiteral("0 $")) << "seated nowhere";

    // 1. Amber: a double click opens it, a free seat and a buy-in of 250.00.
    GameViewController* controller = openCashTable(lobby, QStringLiteral("Amber"), amber, QStringLiteral("Cyrano"));
    ASSERT_NE(controller, nullptr);
    MacGameContainerView* surface = controller->gameContainerView();
    EXPECT_TRUE(cellOf(surface, "Ada")->content().dealer) << "the last hand's button";
    ASSERT_TRUE(takeSeatAndBuyIn(controller, 1, QStringLiteral("250")));

    // The first hand: the button moves on from Ada to the player, Bo and
    // Cyrano post the blinds; the player sits under the login's name.
    BettingView* bar = controller->actionControls()->bettingView();
    ASSERT_TRUE(myTurn(controller, 20));
    PokerPlayerCell* mine = surface->myPlayerCell();
    PokerPlayerCell* cyrano = cellOf(surface, "Cyrano");
    ASSERT_TRUE(mine && cyrano);
    EXPECT_EQ(mine->content().name, tessaly::testing::shown("erin"));
    EXPECT_TRUE(mine->content().dealer);
    EXPECT_FALSE(cellOf(surface, "Ada")->content().dealer);
    EXPECT_EQ(shownCards(mine), (QStringList{"s14", "s13"}));
    EXPECT_EQ(controller->currentHandIDView()->text(), QStringLiteral("Hand ID\n4712"));
    // The lobby follows: Amber counts the player, the money sits on the table.
    EXPECT_EQ(lobby->filteredTables()[size_t(rowOf(*lobby, "Amber"))]->playerCount, 6);
    EXPECT_EQ(profileAmount(lobby, 0), QStringLiteral("2,250.00 $"));
    EXPECT_EQ(profileAmount(lobby, 1), QStringLiteral("250.00 $"));
    lobby->selectRow(rowOf(*lobby, "Amber"));
    PanelRowsModel* seated = lobby->sidePanels()->segmentContainerView()->previewRing()->playersModel();
    ASSERT_TRUE(waitFor([&] { return seated->rowCount() == 6; }));
    EXPECT_TRUE(seated->rows().contains(QStringList{"2", tessaly::testing::shown("erin"), "250.00"})) << "in the preview at the seat taken";

    // The table chat: the player's own line shows under the login's name.
    ChatView* chat = controller->sideViews()->chatView();
    testing::clickItem(*chat->topHeaderView()->name2Label());
    QTest::keyClicks(chat->typeHereTF(), QStringLiteral("good luck all"));
    QTest::keyClick(chat->typeHereTF(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return lines(chat->chatModel()).contains(tessaly::testing::shown("erin") + ": " + tessaly::testing::shown("good luck all")); }));

    // A call, then on the flop a raise to a typed 0.90 over Cyrano's bet;
    // he calls, bets the turn, which the player calls, and checks the river.
    testing::clickItem(*bar->callButton());
    ASSERT_TRUE(myTurn(controller, 40));
    bar->amountTextField()->clear();
    QTest::keyClicks(bar->amountTextField(), QStringLiteral("0.90"));
    QTest::keyClick(bar->amountTextField(), Qt::Key_Return);
    ASSERT_TRUE(myTurn(controller, 80));
    EXPECT_EQ(sentOfTypes({13}).at(1), QStringLiteral("{type : 13, IdTable : '101', Value2 : '90', HandNumber : '4712'}"));
    EXPECT_EQ(mine->content().detail, QStringLiteral("248.90 $"));
    testing::clickItem(*bar->callButton());
    ASSERT_TRUE(myTurn(controller, 0));
    EXPECT_EQ(surface->communityCardsCollection()->itemCount(), 5);

    // The showdown: Cyrano's cards and his hand's name, the pot of 3.90 to
    // the player, whose winning cards the table's history names.
    testing::clickItem(*bar->callButton());
    ASSERT_TRUE(waitFor([&] { return shownCards(cyrano) == QStringList{"h12", "d11"}; }));
    EXPECT_TRUE(waitFor([&] { return cyrano->content().detail == QStringLiteral("Ace High"); }))
        << cyrano->content().detail.toStdString();
    // The winner marked: the player's aces and king bright with the board's
    // ace, nine and seven; Cyrano's queen and jack and the rest veiled; the
    // line under the table names the player's hand.
    ASSERT_TRUE(waitFor([&] { return veils(cyrano) == QList<bool>{true, true}; }));
    EXPECT_EQ(veils(mine), (QList<bool>{false, false}));
    QList<bool> board;
    for (PokerCardCell* cell : surface->communityCardsCollection()->cells())
        board << (cell->card() && cell->card()->isDisolved);
    EXPECT_EQ(board, (QList<bool>{false, false, true, false, true}));
    EXPECT_EQ(controller->handStrengthLabel()->text(), QStringLiteral("Pair of Aces"));
    ASSERT_TRUE(waitFor([&] { return mine->content().detail == QStringLiteral("252.00 $"); }));
    testing::clickItem(*chat->topHeaderView()->nameLabel());
    // The dealer's lines follow the table at their own pace when the client
    // is behind.
    EXPECT_TRUE(waitFor([&] { return lines(chat->dealerModel()).contains(tessaly::testing::shown("erin") + ": won 3.90 $. "); }))
        << lines(chat->dealerModel()).join(u'\n').toStdString();

    // The next hand: 4713, the button one seat on (Bo), the stacks as the
    // last hand left them; the last hand is the "Previous" one.
    ASSERT_TRUE(myTurn(controller, 20));
    EXPECT_EQ(controller->currentHandIDView()->text(), QStringLiteral("Hand ID\n4713"));
    EXPECT_EQ(controller->previousHandIDView()->text(), QStringLiteral("Previous\n4712"));
    EXPECT_TRUE(cellOf(surface, "Bo")->content().dealer);
    EXPECT_FALSE(mine->content().dealer);
    EXPECT_EQ(mine->content().detail, QStringLiteral("252.00 $")) << "not topped up";
    EXPECT_EQ(shownCards(mine), (QStringList{"h9", "c9"}));

    // "Hand history" in the header lists the hand just played first, then
    // the earlier ones; Open replays it in the replay window.
    HandHistoryView* history = openHandHistory();
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(waitFor([&] { return history->histories()->rowCount() == 6; }));
    EXPECT_EQ(historyNumbers(history), (QList<qint64>{4712, 9119, 9118, 9117, 9116, 9115}));
    GameViewController* replay = replayFirstHand(history);
    ASSERT_NE(replay, nullptr);
    EXPECT_TRUE(alerts->alerts.empty()) << alerts->alerts.back().message.toStdString();
    EXPECT_EQ(sentOfTypes({401}), QStringList{"{type : 401, Value: 4712}"});
    MacGameContainerView* replayed = replay->gameContainerView();
    // The window readies the replay a moment after it arrives; then Start.
    clock().advance(300);
    testing::clickItem(*replay->replayer()->bar()->stopBtn());
    ASSERT_TRUE(waitFor([&] { return cellOf(replayed, "erin") && cellOf(replayed, "Cyrano"); }));
    // Played to its end: the player's cards, the board, Cyrano's cards shown.
    ASSERT_TRUE(waitFor([&] { return replayed->communityCardsCollection()->itemCount() == 5 &&
                                     shownCards(cellOf(replayed, "Cyrano")) == QStringList{"h12", "d11"}; }));
    EXPECT_EQ(shownCards(cellOf(replayed, "erin")), (QStringList{"s14", "s13"}));

    // The "Previous" star of Amber's window asks for the same hand.
    testing::clickItem(*controller->previousHandIDView());
    ASSERT_TRUE(waitFor([&] { return sentOfTypes({401}).size() == 2; }));
    EXPECT_EQ(sentOfTypes({401}).last(), QStringLiteral("{type : 401, Value: 4712}"));
    ASSERT_TRUE(waitFor([&] { return server.waitForIdle(20); }));
    EXPECT_TRUE(alerts->alerts.empty()) << alerts->alerts.back().message.toStdString();

    // Leave seat, asked first as a hand is under way, and Yes: the hand is
    // folded, the seat empties, the chips go back to the balance and Amber
    // counts five again.
    clickItem(*controller->chrome()->leaveSeatButton());
    MacGamePopupView* question = controller->questions()->gamePopup();
    ASSERT_TRUE(waitFor([&] { return question->isShowing(); }));
    ASSERT_EQ(question->type(), MacGamePopupType::leaveSeat);
    clickItem(*question->buttonTwo());
    ASSERT_TRUE(waitFor([&] { return surface->myPlayerCell() == nullptr; }));
    EXPECT_EQ(sentOfTypes({11}), QStringList{"{type : 11, IdTable : '101', Value2 : '7'}"});
    ASSERT_TRUE(waitFor([&] { return profileAmount(lobby, 1) == QStringLiteral("0 $"); }));
    EXPECT_EQ(profileAmount(lobby, 0), QStringLiteral("2,502.00 $"));
    EXPECT_EQ(lobby->filteredTables()[size_t(rowOf(*lobby, "Amber"))]->playerCount, 5);
    controller->view()->window()->close();
    ASSERT_TRUE(waitFor([&] { return controllerOf(amber) == nullptr; }));

    // 2. Heads-up Turbo from the sit-and-go tab: registering pays the entry.
    TournamentViewController* tournament = openSitAndGo(lobby, QStringLiteral("Heads-up Turbo"), headsUp);
    ASSERT_NE(tournament, nullptr);
    ASSERT_TRUE(registerThroughTheWindow(tournament));
    GameViewController* table = nullptr;
    ASSERT_TRUE(waitFor([&] { return (table = controllerOf(headsUpTable)) != nullptr; }));
    table->view()->window()->resize(1000, 760);
    // Fen's all-in covers the player's whole stack: all in or fold.
    ASSERT_TRUE(myTurn(table, -1));
    MacGameContainerView* felt = table->gameContainerView();
    EXPECT_TRUE(felt->blindAndNameLabel()->text().endsWith(QStringLiteral("10/20"))) << felt->blindAndNameLabel()->text().toStdString();
    PokerPlayerCell* seat = felt->myPlayerCell();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->content().name, tessaly::testing::shown("erin"));
    EXPECT_TRUE(cellOf(felt, "Fen")->content().dealer);
    EXPECT_EQ(profileAmount(lobby, 0), QStringLiteral("2,492.00 $"));

    // The call of Fen's all-in wins it: the result, the window closed from
    // its end, and the lobby after it: the prize paid, the tournament's
    // window showing the end, the next Heads-up Turbo waiting for players
    // with the player not registered.
    BetButtonItem* allIn = table->actionControls()->bettingView()->callButton();
    EXPECT_EQ(allIn->text(), tessaly::LocalizationKeys::allIn());
    testing::clickItem(*allIn);
    OstrelAlertView* ended = tournamentEnded(table);
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->descriptionText(), QStringLiteral("You won the tournament and 20.00\u00a0$!"));
    ASSERT_NE(ended->canvasView(), nullptr) << "painted over the table";
    clickItem(*ended->canvasView()->buttons().last());
    ASSERT_TRUE(waitFor([&] { return controllerOf(headsUpTable) == nullptr; }));
    EXPECT_EQ(profileAmount(lobby, 0), QStringLiteral("2,512.00 $"));
    EXPECT_EQ(wonHeadsUpShown(tournament), "") << "the tournament's window shows the end";
    const tessaly::LobbyTable* entry = lobby->filteredTables()[size_t(rowOf(*lobby, "Heads-up Turbo"))].get();
    EXPECT_EQ(entry->id, 1202) << "the next Heads-up Turbo, a tournament of its own";
    EXPECT_EQ(entry->nbPlayerRegistered, 1);
    EXPECT_EQ(entry->status2, 2);
    lobby->selectRow(rowOf(*lobby, "Heads-up Turbo"));
    LobbyPreviewTournamentView* preview = lobby->sidePanels()->segmentContainerView()->previewTournament();
    EXPECT_EQ(preview->registerButton()->text(), QStringLiteral("Register"));

    // Every request of the evening had its answer.
    (void)server.waitForIdle();
    EXPECT_TRUE(server.unmatched().isEmpty()) << server.unmatched().join(u'\n').toStdString();
}

} // namespace
} // namespace varnel::testing
