// A player's first hand, end to end: the login screen, the lobby, a double
// click on the cash table Amber, a free seat and a buy-in of the player's
// choosing, then a whole hand played with the betting bar (a call, a raise
// to a typed amount, a fold to a later bet)
// against the demo's dealing table. After every step the server has had
// exactly the player's requests, and the table shows the cards, the stacks,
// the pot and, at the end, the pot flying to its winner; the next hand is
// dealt with the stacks carried on. Then the first turn as a newcomer meets
// it: the keyboard in the bar, the pot button and every amount typed before
// the flop.
#include "app/controls/CoolEditableTextField.h"
#include "app/table/BetButtonItem.h"
#include "app/table/BettingView.h"
#include "app/table/ChipView.h"
#include "app/table/PokerTableCardsCollection.h"
#include "app/table/PokerSlider.h"
#include "app/table/PotsView.h"
#include "app/table/TableActionControls.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/table/BetManager.h"
#include "tests/app/e2e/EveningFixture.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QApplication>

namespace varnel::testing {
namespace {

using tessaly::LocalizationKeys;

constexpr qint64 amber = 101;

class CashTableHandTest : public EveningFixture {
protected:
    // From the login screen to Amber's window, the player seated in the
    // free seat 1 with the buy-in typed into the popup.
    GameViewController* seatAtAmber(const QString& buyIn)
    {
        LobbyViewController* lobby = logInByHand();
        if (!lobby)
            return nullptr;
        server.clearReceived();

        // The lobby: a double click on Amber opens its window, which joins.
        GameViewController* controller = openCashTable(lobby, QStringLiteral("Amber"), amber, QStringLiteral("Cyrano"));
        if (!controller)
            return nullptr;
        EXPECT_EQ(sentOfTypes({104}), QStringList{"{type : 104, IdTable: 101}"});
        EXPECT_EQ(controller->gameContainerView()->myPlayerCell(), nullptr) << "watching, not seated";
        return takeSeatAndBuyIn(controller, 1, buyIn) ? controller : nullptr;
    }

    // Types into the bet amount as the player does: a click in the field,
    // everything in it selected, the text.
    static void typeAmount(BettingView* bar, const QString& text)
    {
        QApplication::setActiveWindow(bar->window());
        bar->amountTextField()->setFocus();
        bar->amountTextField()->selectAll();
        QTest::keyClicks(bar->amountTextField(), text);
    }
};

TEST_F(CashTableHandTest, FromTheLoginScreenToAWholeHandAtTheTable)
{
    // A free seat, then a buy-in of 250.00 instead of the popup's 200.00.
    GameViewController* controller = seatAtAmber(QStringLiteral("250"));
    ASSERT_NE(controller, nullptr);
    MacGameContainerView* surface = controller->gameContainerView();

    // The first hand is dealt: the player's two faces, the others' backs,
    // the blinds in front of Bo and Cyrano, and the bar for the player's
    // turn with the big blind to call.
    BettingView* bar = controller->actionControls()->bettingView();
    PokerPlayerCell* mine = nullptr;
    ASSERT_TRUE(myTurn(controller, 20));
    mine = surface->myPlayerCell();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(sentOfTypes({10, 12, 13}),
              (QStringList{"{type : 10, IdTable : 101, Value2 : 1}", "{type : 12, IdTable: 101, Value2: 25000}"}));
    EXPECT_EQ(shownCards(mine), (QStringList{"s14", "s13"}));
    EXPECT_EQ(shownCards(cellOf(surface, "Cyrano")), (QStringList{"back", "back"}));
    EXPECT_EQ(mine->content().detail, QStringLiteral("250.00 $")) << "seated with what was bought";
    PokerPlayerCell* cyrano = cellOf(surface, "Cyrano");
    ASSERT_NE(cyrano, nullptr);
    EXPECT_EQ(cyrano->content().detail, QStringLiteral("450.55 $"));

    // A call of the big blind; Cyrano checks, the flop comes, the blinds
    // are in the pot and Cyrano bets into the player.
    testing::clickItem(*bar->callButton());
    PotsView* pots = surface->firstPotChipView();
    PokerTableCardsCollection* board = surface->communityCardsCollection();
    ASSERT_TRUE(myTurn(controller, 40));
    EXPECT_EQ(board->itemCount(), 3);
    EXPECT_EQ(sentOfTypes({13}), QStringList{"{type : 13, IdTable : '101', Value2 : '20', HandNumber : '4712'}"});
    EXPECT_EQ(mine->content().detail, QStringLiteral("249.80 $"));
    ASSERT_EQ(pots->potViews().size(), 1);
    EXPECT_EQ(pots->potViews().first()->moneyAmount(), 50);
    EXPECT_EQ(cyrano->content().detail, QStringLiteral("450.15 $"));

    // A raise to a typed 0.90 (the smallest is 0.80, the pot limit 1.70:
    // 0.40 to call into 0.90); Cyrano calls that much and the turn comes
    // with another bet of his.
    bar->amountTextField()->clear();
    QTest::keyClicks(bar->amountTextField(), QStringLiteral("0.90"));
    QTest::keyClick(bar->amountTextField(), Qt::Key_Return);
    ASSERT_TRUE(myTurn(controller, 80));
    EXPECT_EQ(board->itemCount(), 4);
    EXPECT_EQ(sentOfTypes({13}).at(1), QStringLiteral("{type : 13, IdTable : '101', Value2 : '90', HandNumber : '4712'}"));
    EXPECT_EQ(mine->content().detail, QStringLiteral("248.90 $"));
    EXPECT_EQ(pots->potViews().first()->moneyAmount(), 230);

    // A fold to that bet: the pot flies to Cyrano, his stack grows by it.
    const int seatsDrawn = int(surface->findChildren<QWidget*>().size() + surface->stacked().size());
    testing::clickItem(*bar->foldButton());
    ChipView* flying = nullptr;
    ASSERT_TRUE(waitFor([&] {
        flying = nullptr;
        for (ChipView* chip : surface->flyingChips()) {
            if (chip->moneyAmount() == 310)
                flying = chip;
        }
        return flying != nullptr;
    }));
    EXPECT_EQ(sentOfTypes({13}).at(2), QStringLiteral("{type : 13, IdTable : '101', Value2 : '-1', HandNumber : '4712'}"));
    // It lands on Cyrano's bet place, and his seat shows the stack the
    // server gave him.
    const QPoint target = surface->chipView(cyrano->tag())->rect().toRect().center();
    const auto distance = [&] { return (flying->rect().toRect().center() - target).manhattanLength(); };
    const int before = distance();
    clock().advance(MacGameContainerView::chipsToSeatMs / 2);
    EXPECT_LT(distance(), before);
    clock().advance(MacGameContainerView::chipsToSeatMs);
    EXPECT_EQ(cyrano->content().detail, QStringLiteral("451.95 $"));
    EXPECT_TRUE(shownCards(mine).isEmpty()) << "folded";

    // The hand ends and the next one is dealt, the stacks as the hand left
    // them: the player's turn comes again with new cards.
    ASSERT_TRUE(myTurn(controller, 20));
    EXPECT_EQ(shownCards(mine), (QStringList{"h9", "c9"}));
    EXPECT_EQ(mine->content().detail, QStringLiteral("248.90 $"));
    EXPECT_EQ(board->itemCount(), 0);
    EXPECT_EQ(sentOfTypes({10, 12, 13}).size(), 5) << "nothing sent for the player by itself";
    EXPECT_LE(surface->findChildren<QWidget*>().size() + surface->stacked().size(), seatsDrawn + 6);
}

// What a newcomer tries at the first turn: the bar has the keyboard at once,
// the pot button raises to the most a pot-limit raise goes to, and every
// amount typed is a raise the bar offers and the server receives.
TEST_F(CashTableHandTest, ATypedRaiseAndThePotBeforeTheFlop)
{
    GameViewController* controller = seatAtAmber(QStringLiteral("200"));
    ASSERT_NE(controller, nullptr);
    BettingView* bar = controller->actionControls()->bettingView();
    ASSERT_TRUE(myTurn(controller, 20));
    EXPECT_EQ(bar->window()->focusWidget(), bar->amountTextField());
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("0.40"));
    EXPECT_EQ(bar->betButton()->text(), LocalizationKeys::raise() + QStringLiteral("\n0.40 $"));

    // 0.20 to call into a pot of 0.30: a pot-limit raise goes to 0.70 at most.
    EXPECT_EQ(bar->maxButton()->text(), LocalizationKeys::pot());
    testing::clickItem(*bar->maxButton());
    EXPECT_EQ(bar->manager()->currentBetValue(), 70);
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("0.70"));
    EXPECT_EQ(bar->betButton()->text(), LocalizationKeys::raise() + QStringLiteral("\n0.70 $"));
    bar->slider()->setValue(100);
    EXPECT_EQ(bar->manager()->currentBetValue(), 70) << "the slider's end is the pot too";

    struct Typed {
        const char* text;
        const char* raise;
    };
    // Amounts above the pot stay as typed, the button off, until typing
    // ends: then they are the pot.
    for (const char* typed : {"1", "2.50", "60"}) {
        SCOPED_TRACE(typed);
        typeAmount(bar, QString::fromLatin1(typed));
        EXPECT_EQ(bar->amountTextField()->text(), QString::fromLatin1(typed));
        EXPECT_FALSE(bar->betButton()->isEnabled());
        bar->amountTextField()->clearFocus();
        EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("0.70"));
        EXPECT_TRUE(bar->betButton()->isEnabled());
        EXPECT_EQ(bar->betButton()->text(), LocalizationKeys::raise() + QStringLiteral("\n0.70 $"));
    }
    // Amounts up to it raise as typed.
    for (const Typed& typed : {Typed{"0.4", "0.40"}, Typed{"0.40", "0.40"}, Typed{"0.5", "0.50"},
                               Typed{"0.60", "0.60"}, Typed{"0.7", "0.70"}, Typed{"0,6", "0.60"}}) {
        SCOPED_TRACE(typed.text);
        typeAmount(bar, QString::fromLatin1(typed.text));
        EXPECT_TRUE(bar->betButton()->isEnabled());
        EXPECT_EQ(bar->betButton()->text(), LocalizationKeys::raise() + u'\n' + QLatin1String(typed.raise) + QStringLiteral(" $"));
    }
    typeAmount(bar, QStringLiteral("0.3"));
    EXPECT_FALSE(bar->betButton()->isEnabled()) << "below the minimum raise";
    EXPECT_EQ(bar->manager()->currentBetValue(), 60);

    // Return raises to what the field holds; Cyrano calls, and on the flop
    // bets 0.40 into 1.30: the pot is now 2.50.
    typeAmount(bar, QStringLiteral("0.60"));
    QTest::keyClick(bar->amountTextField(), Qt::Key_Return);
    ASSERT_TRUE(myTurn(controller, 40));
    EXPECT_EQ(sentOfTypes({13}), QStringList{"{type : 13, IdTable : '101', Value2 : '60', HandNumber : '4712'}"});
    EXPECT_EQ(controller->gameContainerView()->firstPotChipView()->potViews().first()->moneyAmount(), 130);
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("0.80")) << "the flop's turn starts at its minimum raise";
    testing::clickItem(*bar->maxButton());
    EXPECT_EQ(bar->manager()->currentBetValue(), 250);
    typeAmount(bar, QStringLiteral("1.20"));
    QTest::keyClick(bar->amountTextField(), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return sentOfTypes({13}).size() == 2; }));
    EXPECT_EQ(sentOfTypes({13}).last(), QStringLiteral("{type : 13, IdTable : '101', Value2 : '120', HandNumber : '4712'}"));
}

} // namespace
} // namespace varnel::testing
