// A sit-and-go from the lobby to its end: the sit-and-go tab, a double click
// on Heads-up Turbo, registering through the confirmation, the tournament's
// table opening by itself when it starts, a call of the opponent's all-in
// with the betting bar, the showdown won, the tournament's result and the
// window closing back to the lobby; the tournament's window then shows the
// end the server told, and registering again plays the next Heads-up Turbo.
#include "app/controls/DunmorButton.h"
#include "app/controls/GameModeButton.h"
#include "app/controls/ButtonItem.h"
#include "app/controls/CanvasAlertView.h"
#include "app/controls/OstrelAlertView.h"
#include "app/table/BetButtonItem.h"
#include "app/table/ChipView.h"
#include "app/table/PokerTableCardsCollection.h"
#include "app/table/TableExtraDetailView.h"
#include "app/controls/TextItem.h"
#include "engine/foundation/LocalizationKeys.h"
#include "tests/app/e2e/EveningFixture.h"
#include "tests/support/widgets/ItemClicks.h"


namespace varnel::testing {
namespace {

constexpr qint64 headsUp = 202;
constexpr qint64 nextHeadsUp = 1202;
constexpr qint64 headsUpTable = 2021;

class SitAndGoTest : public EveningFixture {};

TEST_F(SitAndGoTest, FromRegistrationToTheTournamentsEnd)
{
    LobbyViewController* lobby = logInByHand();
    ASSERT_NE(lobby, nullptr);

    // The sit-and-go tab, and a double click on Heads-up Turbo.
    TournamentViewController* tournament = openSitAndGo(lobby, QStringLiteral("Heads-up Turbo"), headsUp);
    ASSERT_NE(tournament, nullptr);
    server.clearReceived();

    // Registering, through the confirmation.
    ASSERT_TRUE(registerThroughTheWindow(tournament));

    // The tournament starts: its table opens by itself, the player's turn
    // comes with Fen all in for more than the player has: a call is all in
    // (-1), and nothing is left to raise.
    GameViewController* table = nullptr;
    ASSERT_TRUE(waitFor([&] { return (table = controllerOf(headsUpTable)) != nullptr; }));
    table->view()->window()->resize(1000, 760);
    ASSERT_TRUE(myTurn(table, -1));
    BettingView* bar = table->actionControls()->bettingView();
    EXPECT_EQ(bar->callButton()->text(), tessaly::LocalizationKeys::allIn());
    EXPECT_FALSE(bar->betButton()->isVisible()) << "no raise beside the call";
    EXPECT_FALSE(bar->amountTextField()->isVisibleTo(bar->window()));
    EXPECT_FALSE(bar->maxButton()->isVisible());
    // The window opened with the turn: the call button has the keyboard once it shows.
    EXPECT_TRUE(waitFor([&] {
        return bar->window()->focusWidget() == bar->canvas() && bar->canvas()->focusedItem() == bar->callButton();
    }, 5000));
    EXPECT_EQ(sentOfTypes({121, 104}),
              (QStringList{"{type : 121, IdTournament : '202', Value2: '1', Str1: '' }", "{type : 104, IdTable: 2021}"}));
    MacGameContainerView* surface = table->gameContainerView();
    PokerPlayerCell* mine = surface->myPlayerCell();
    PokerPlayerCell* fen = cellOf(surface, "Fen");
    ASSERT_TRUE(mine && fen);
    EXPECT_EQ(shownCards(mine), (QStringList{"h14", "d14"}));
    EXPECT_EQ(shownCards(fen), (QStringList{"back", "back"}));
    EXPECT_EQ(mine->content().detail, QStringLiteral("980"));
    EXPECT_EQ(fen->content().detail, QString(tessaly::LocalizationKeys::allIn()));

    // The call: both hands shown, the board run out, the pot to the player.
    testing::clickItem(*bar->callButton());
    ChipView* flying = nullptr;
    ASSERT_TRUE(waitFor([&] {
        flying = nullptr;
        for (ChipView* chip : surface->flyingChips())
            if (chip->moneyAmount() == 2000)
                flying = chip;
        return flying != nullptr;
    }));
    EXPECT_EQ(sentOfTypes({13}), QStringList{"{type : 13, IdTable : '2021', Value2 : '1000', HandNumber : '9001'}"});
    EXPECT_EQ(surface->communityCardsCollection()->itemCount(), 5);
    EXPECT_EQ(shownCards(fen), (QStringList{"s13", "s12"}));
    clock().advance(MacGameContainerView::chipsToSeatMs);
    EXPECT_EQ(mine->content().detail, QStringLiteral("2,000"));

    // The result, first place and its prize, and the tournament's end in
    // one box, whose "go to lobby" closes the table's window.
    OstrelAlertView* ended = nullptr;
    ASSERT_TRUE(waitFor([&] {
        const auto& shown = table->alertManager().alerts();
        ended = shown.isEmpty() ? nullptr : shown.first();
        return ended != nullptr;
    }));
    EXPECT_EQ(table->alertManager().alerts().size(), 1);
    EXPECT_EQ(ended->popupTitle(), QStringLiteral("Congratulations!"));
    EXPECT_EQ(ended->descriptionText(), QStringLiteral("You won the tournament and 20.00\u00a0$!"));
    EXPECT_TRUE(alerts->alerts.empty());
    // The table's details tell the end as the tournament's window does.
    TableExtraDetailView* details = table->actionControls()->extraDetail();
    EXPECT_TRUE(waitFor([&] {
        return details->myPositionLabel()->text() == tessaly::LocalizationKeys::myPosition() + QStringLiteral(": 1");
    }, 5000)) << details->myPositionLabel()->text().toStdString();
    EXPECT_EQ(details->playersInLabel()->text(), QStringLiteral("Players still in:1/2"));
    ASSERT_NE(ended->canvasView(), nullptr) << "painted over the table";
    ASSERT_FALSE(ended->canvasView()->buttons().isEmpty());
    clickItem(*ended->canvasView()->buttons().last());
    EXPECT_TRUE(waitFor([&] { return controllerOf(headsUpTable) == nullptr; }));
    EXPECT_EQ(sentOfTypes({13}).size(), 1);

    // The tournament's window shows the end the server told: completed,
    // the final places and stacks, no table running; not "Registered" with
    // both stacks at 1000 and a table.
    EXPECT_EQ(wonHeadsUpShown(tournament), "");
    EXPECT_EQ(tournament->tournament()->status2, 5);

    // The lobby lists the next Heads-up Turbo, a tournament of its own,
    // with Fen waiting; registering there plays a new one from 1000 chips.
    server.clearReceived();
    TournamentViewController* next = openSitAndGo(lobby, QStringLiteral("Heads-up Turbo"), nextHeadsUp);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, tournament);
    EXPECT_EQ(next->registerButton()->text(), tessaly::clean("BUTTON.REGISTER"));
    EXPECT_EQ(rowTexts(next->view2()->players()).size(), 1);
    ASSERT_TRUE(registerThroughTheWindow(next));
    GameViewController* again = nullptr;
    ASSERT_TRUE(waitFor([&] { return (again = controllerOf(headsUpTable)) != nullptr; }));
    ASSERT_TRUE(myTurn(again, -1));
    EXPECT_EQ(sentOfTypes({121}), QStringList{"{type : 121, IdTournament : '1202', Value2: '1', Str1: '' }"});
    EXPECT_EQ(again->gameContainerView()->myPlayerCell()->content().detail, QStringLiteral("980"));
    EXPECT_EQ(tournament->registerButton()->text(), tessaly::clean("BUTTON.COMPLETED")) << "the last one stays ended";
    EXPECT_TRUE(server.unmatched().isEmpty()) << server.unmatched().join(u'\n').toStdString();
}

} // namespace
} // namespace varnel::testing
