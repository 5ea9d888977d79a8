// The betting bar's amounts, presets, slider and texts, and the requests its
// three actions send.
#include "HandFlowFixture.h"

#include "engine/foundation/Currency.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Settings.h"
#include "engine/lobby/MTTTableAssigned.h"
#include "engine/lobby/Player.h"
#include "engine/table/BetManager.h"
#include "engine/table/BidType.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TurnTokens.h"

#include <functional>

#include <QSignalSpy>

namespace tessaly::testing {
namespace {

// The token of the turn the manager's table holds now, as a bar drawn for
// it would hand over.
TurnToken now(const BetManager& bets)
{
    // A manager without a table asks for the token of table 0, so the helper can also be called
    // before tableID is set.
    return tokenAt(bets.tableID.value_or(0));
}

// Limits of one turn: minimumBet, minimumRaise, maximumRaise, balance,
// already bet, pot.
struct Limits {
    // The order of the fields is what the brace lists below rely on: {0, 200, 1000, 5000} sets the
    // first four and leaves the rest at 0. A field put in between would silently shift the values
    // of those rows.
    qint64 minimumBet = 0;
    qint64 minimumRaise = 0;
    qint64 maximumRaise = 0;
    qint64 balance = 0;
    qint64 alreadyBet = 0;
    qint64 pot = 0;
    // Last, so that rows without it stay short. It goes into the turn as it is and takes no part
    // in the list order the comments name.
    qint64 highestBet = 0;
};

// Drives a BetManager without a server: play() puts a table and a turn in the TableManager, from()
// sets a known starting amount, and posted then holds what the action under test announced.
class BetManagerTest : public HandFlowFixture {
protected:
    void SetUp() override
    {
        HandFlowFixture::SetUp();
        // The amount is read at the moment of the notification, so a step that overshoots and is
        // pulled back leaves two entries, as 1050 and then 1000. Comparing the final amount alone
        // would hide the first.
        NotificationCenter::shared().addObserver(NotificationNames::betValueChange, [this](const Notification& n) {
            if (auto* manager = n.object.value<BetManager*>())
                posted << manager->currentBetValue();
        });
    }

    // An open table with the given small blind and limit kind, the user
    // seated, and the user's turn with these limits.
    void play(const Limits& l, qint64 blind = 100, int limit = 1, QJsonObject extra = {}, QJsonArray tail = {})
    {
        // Inserted after the caller's fields, so the blind and limit arguments win over the same
        // keys in extra. The tests use limit 1 for no limit, 2 for pot limit and 4 for fixed
        // limit.
        extra.insert("Blind", blind);
        extra.insert("Limit", limit);
        table = openTable(tableId, extra);
        // The snapshot comes before the turn, as the hand has to be known when the turn arrives.
        // The seat gets the same balance as the turn, so the two sources agree on the stack.
        TableManager::shared().handleInfo(snapshot(tableId, QJsonArray{seat(me, "Me", l.balance)}));
        TableManager::shared().handlePlayerTurnChange(turn(me, l.minimumBet, l.minimumRaise, l.maximumRaise,
                                                           l.balance, l.alreadyBet, l.pot, l.highestBet, tableId,
                                                           tail));
        bets.tableID = tableId;
    }

    // Puts the manager at a starting amount and forgets what that itself announced, so posted
    // begins empty for the action under test. It goes after play() and before the action.
    void from(qint64 amount)
    {
        bets.setCurrentBetValue(amount);
        posted.clear();
    }

    // Keeps the table of the latest play() at hand for tests that read its turn directly; the next
    // play() replaces it.
    std::shared_ptr<ActiveTableModel> table;
    BetManager bets;
    // The announced amounts, oldest first, since the last from() or clear.
    QList<qint64> posted;
};

// A step is one blind from the current amount, not a jump to the next multiple: 150 plus 100 is
// 250. An amount beyond a limit is announced first and corrected by a second announcement.
TEST_F(BetManagerTest, PlusAndMinusStepByTheBlindAndStopAtTheLimits)
{
    struct Case {
        const char* name;
        qint64 blind, minimumRaise, maximumRaise, start;
        bool plus;
        // The whole sequence of announcements expected, so a missing correction and a superfluous
        // one both fail the row.
        QList<qint64> posts;
    };
    // With blind 49 and amount 1 the expected result is the same 1 announced again, not 50. With
    // limits 500 to 300 both buttons end at 300, by way of 450 or 250.
    const Case cases[] = {
        {"plus off the grid keeps the offset", 100, 200, 1000, 150, true, {250}},
        {"plus past the maximum is pulled back", 100, 200, 1000, 950, true, {1050, 1000}},
        {"a quotient that does not multiply back moves nothing", 49, 0, 1000, 1, true, {1}},
        {"minus below the minimum is pushed up", 100, 200, 1000, 250, false, {150, 200}},
        {"inverted limits: plus ends at the maximum", 50, 500, 300, 400, true, {450, 300}},
        // Ruled: the minimum above the stack is no amount to offer.
        {"inverted limits: minus ends at the maximum, the one legal amount", 50, 500, 300, 300, false, {250, 300}},
        {"no blind: one unit up", 0, 0, 1000, 10, true, {11}},
        {"no blind: one unit down", 0, 0, 1000, 10, false, {9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stack of 5000 lies above every maximum in the rows, so the limits under test are
        // what stops the step and not the stack.
        play({0, c.minimumRaise, c.maximumRaise, 5000}, c.blind);
        from(c.start);
        c.plus ? bets.plusTapped() : bets.minusTapped();
        EXPECT_EQ(posted, c.posts);
        // The rows share one table id. Removing the table lets the next play() open it afresh with
        // its own blind instead of meeting the old one.
        TableManager::shared().removeActiveTableWithID(tableId);
    }
}

// The position is a share of the range above the minimum: 50 percent of 200 to 1000 is 200 + 400 =
// 600. The result is then rounded to the blind, except at the two ends, which keep their exact
// amounts.
TEST_F(BetManagerTest, SliderSnapsToTheBlindGridWithinTheLimits)
{
    struct Case {
        const char* name;
        qint64 blind, minimumRaise, maximumRaise;
        double position;
        qint64 amount;
        // Worked back from the rounded amount, so it can differ from the position. Without a
        // blind, 33.3 percent of 800 is 266.4, the amount becomes 466, and 266 of 800 is 33.25
        // percent.
        double percentageAfter;
    };
    // In the row at 1 percent the raw amount is 208, which rounds to 200 on a grid of 50, so the
    // slider is back at 0. The minimum of 230 stays 230 although it is no multiple of 50.
    const Case cases[] = {
        {"start is the minimum, off the grid", 50, 230, 1010, 0, 230, 0},
        {"end is the maximum, off the grid", 50, 230, 1010, 100, 1010, 100},
        {"middle", 50, 200, 1000, 50, 600, 50},
        {"near the start falls back to the minimum", 50, 200, 1000, 1, 200, 0},
        // Ruled: the one amount left, where the slider stays at its start.
        {"inverted limits give the maximum", 50, 500, 300, 50, 300, 0},
        {"no blind: the nearest unit", 0, 200, 1000, 33.3, 466, 33.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play({0, c.minimumRaise, c.maximumRaise, 5000}, c.blind);
        from(0);
        bets.handleSliderMovedToPercentage(c.position);
        // Unlike plus and minus, the slider announces a single amount that is already within the
        // limits.
        EXPECT_EQ(posted, QList<qint64>{c.amount});
        EXPECT_NEAR(bets.percentageBet(), c.percentageAfter, 0.01);
        TableManager::shared().removeActiveTableWithID(tableId);
    }
}

// Text goes through three stages: it must read as a whole number of cents, it is capped at the
// upper bound, and then it is checked against the minimum raise and the whole balance.
TEST_F(BetManagerTest, TypedAmountsAreReadAsShownAndCheckedAgainstTheTurn)
{
    struct Case {
        const char* name;
        int limit;
        Limits limits;
        const char* text;
        // Three answers: true, false, and no value where the manager leaves the question open, as
        // it does for a readable number at a fixed-limit table.
        std::optional<bool> valid;
        // Holds an amount just where the text is accepted; otherwise the bar's amount is to stay
        // as it was.
        std::optional<qint64> amount;
    };
    // Named empty values, so that a row says which of the two meanings of nothing it expects.
    const std::optional<bool> undecided;
    const std::optional<qint64> unchanged;
    // Dollars: ×100. Limits: minimumBet, minimumRaise, maximumRaise, balance,
    // already bet, pot.
    const Case cases[] = {
        {"a decimal comma", 1, {100, 100, 5000, 9000}, "1,5", true, 150},
        {"a grouping comma", 1, {100, 100, 500000, 900000}, "1,500", true, 150000},
        {"half a cent", 1, {100, 100, 5000, 9000}, "1.555", false, unchanged},
        {"not a number", 1, {100, 100, 5000, 9000}, "abc", false, unchanged},
        {"below the minimum raise", 1, {100, 200, 5000, 9000}, "1", false, unchanged},
        {"above the maximum is capped", 1, {100, 100, 5000, 9000}, "1,555", true, 5000},
        {"capped onto the whole stack", 1, {100, 100, 9000, 9000}, "1,555", false, unchanged},
        {"the whole balance", 1, {100, 100, 9000, 9000}, "90", false, unchanged},
        {"nothing to call, up to the maximum", 1, {0, 100, 5000, 9000}, "50", true, 5000},
        {"pot limit within the pot", 2, {100, 100, 5000, 9000, 0, 3000}, "30", true, 3000},
        // Ruled: above the pot counts as the pot, as above the maximum counts as the maximum.
        {"pot limit above the pot counts as the pot", 2, {100, 100, 5000, 9000, 0, 3000}, "30.01", true, 3000},
        {"pot limit below the minimum raise", 2, {20, 40, 1000, 1000, 0, 70}, "0.3", false, unchanged},
        // Ruled: a pot below the minimum raise bounds nothing.
        {"pot limit with the pot below the minimum raise", 2, {20, 40, 1000, 1000, 0, 30}, "0.4", true, 40},
        {"fixed limit decides nothing", 4, {100, 100, 5000, 9000}, "20", undecided, unchanged},
        {"fixed limit still refuses junk", 4, {100, 100, 5000, 9000}, "x", false, unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(c.limits, 100, c.limit);
        const BetManager::TypedBet typed = bets.typedBet(QString::fromLatin1(c.text));
        EXPECT_EQ(typed.valid, c.valid);
        EXPECT_EQ(typed.amount, c.amount);
        // The manager keeps its tableID after the removal. After the last row it therefore names a
        // table that no longer exists, which is the state the check below the loop needs.
        TableManager::shared().removeActiveTableWithID(tableId);
    }
    // Without a table nothing is valid.
    EXPECT_EQ(bets.typedBet(QStringLiteral("5")).valid, std::optional<bool>(false));
}

// With both limits at 500 the range is 500 - 500 = 0, and a share of it would be a division of
// zero by zero. The expected answer is a plain 0.
TEST_F(BetManagerTest, PercentageOfAOneAmountRangeIsZero)
{
    play({0, 500, 500, 500});
    from(500);
    EXPECT_EQ(bets.percentageBet(), 0);
}

TEST_F(BetManagerTest, PresetsAndTheirAvailability)
{
    // Pot 15: half 7, three quarters 11.
    play({0, 5, 20, 100, 0, 15}, 2);
    // Fractions of the pot are cut to whole units: 15 / 2 is 7.5 and gives 7, and three quarters
    // of 15 is 11.25 and gives 11.
    EXPECT_EQ(bets.oneHalfBetValue(), 7);
    EXPECT_EQ(bets.threeFoursBetValue(), 11);
    // The big blind counts as twice the table's blind: with a blind of 2 it is 4, so two of them
    // are 8 and three are 12.
    EXPECT_EQ(bets.twoBBVal(), 8);
    EXPECT_EQ(bets.threeBBVal(), 12);
    // All five amounts, 7, 11, 15, 8 and 12, lie between the minimum raise 5 and the maximum 20
    // and within the stack of 100.
    EXPECT_TRUE(bets.oneHalfAvailable());
    EXPECT_TRUE(bets.threeFoursAvailable());
    EXPECT_TRUE(bets.potAvailable());
    EXPECT_TRUE(bets.twoBBAvailable());
    EXPECT_TRUE(bets.threeBBAvailable());
    TableManager::shared().removeActiveTableWithID(tableId);

    // The stack alone decides, whatever the maximum raise allows.
    play({0, 100, 5000, 399, 200, 3000}, 100);
    // The 200 already in front does not count here: 400 would fit into 399 + 200 = 599, yet the
    // preset is not offered.
    EXPECT_FALSE(bets.twoBBAvailable()) << "400 is more than the 399 left";
    EXPECT_FALSE(bets.potAvailable());
    EXPECT_FALSE(bets.threeBBAvailable());
    TableManager::shared().removeActiveTableWithID(tableId);

    // Below the minimum raise or above the maximum: not offered.
    play({0, 1000, 2500, 10000, 0, 3000}, 100);
    // Against a range of 1000 to 2500, two big blinds are 400 and too small, half the pot is 1500
    // and three quarters 2250, and the pot of 3000 is too large.
    EXPECT_FALSE(bets.twoBBAvailable());
    EXPECT_TRUE(bets.oneHalfAvailable());
    EXPECT_TRUE(bets.threeFoursAvailable());
    EXPECT_FALSE(bets.potAvailable());
}

TEST_F(BetManagerTest, PresetButtonsSetTheirAmount)
{
    // A call of 60 with 50 in already: 10 more.
    play({60, 0, 1000, 800, 50, 300}, 25);
    struct Case {
        const char* name;
        // A pointer to a member function without arguments fits as it is. maxTap needs the turn's
        // token as well, so its row wraps it in a lambda.
        std::function<void(BetManager&)> tap;
        qint64 amount;
    };
    // The blind is 25, so the big blind is 50. The maximum of 1000 is more than the player can put
    // in, and both all in and max come to 800 + 50 = 850.
    const Case cases[] = {
        {"min falls back to the call when no raise is allowed", &BetManager::minTap, 60},
        {"half the pot", &BetManager::oneHalfTapped, 150},
        {"three quarters", &BetManager::threeFoursTapped, 225},
        {"pot", &BetManager::potTapped, 300},
        {"all in is the stack and what is already in", &BetManager::allInTapped, 850},
        {"two big blinds", &BetManager::betTwoBigBlinds, 100},
        {"three big blinds", &BetManager::betThreeBigBlinds, 150},
        {"max on no limit: the server's maximum, held to the stack and what is in", [](BetManager& b) { b.maxTap(now(b)); }, 850},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from 0, so its amount cannot be left over from the row before; two of
        // the rows expect the same 150.
        from(0);
        c.tap(bets);
        EXPECT_EQ(posted, QList<qint64>{c.amount});
    }
}

// Presets that need a limit or a stack do nothing without a turn. Half the pot still announces an
// amount, and with no pot to read that amount is 0.
TEST_F(BetManagerTest, WithoutATurnOnlyTheFractionPresetsSetAnAmount)
{
    play({0, 100, 1000, 1000, 0, 600});
    // Takes away the turn but leaves the table open, which is a different state from having no
    // table.
    TableManager::shared().activeTableWithId(tableId)->playerTurn.reset();
    // An amount other than 0, so the 0 expected at the end has to come from the preset and not
    // from the starting state.
    from(70);
    bets.potTapped();
    bets.minTap();
    bets.maxTap(now(bets));
    bets.allInTapped();
    bets.plusTapped();
    bets.handleSliderMovedToPercentage(50);
    EXPECT_TRUE(posted.isEmpty());
    bets.oneHalfTapped();
    EXPECT_EQ(posted, QList<qint64>{0});
}

// The button takes the least of three values: the pot, the maximum raise, and the stack together
// with what is already in. Each row makes another of them the smallest.
TEST_F(BetManagerTest, MaxOnPotLimitIsThePotWithinTheStack)
{
    struct Case {
        qint64 maximumRaise, pot, balance, alreadyBet, amount;
    };
    // In order: 200 + 50 = 250 is below the pot of 300, the maximum of 250 is below it, and then
    // the pot of 300 is below both others.
    for (const Case& c : {Case{500, 300, 200, 50, 250}, Case{250, 300, 1000, 0, 250}, Case{900, 300, 1000, 0, 300}}) {
        play({0, 100, c.maximumRaise, c.balance, c.alreadyBet, c.pot}, 50, 2);
        from(0);
        bets.maxTap(now(bets));
        EXPECT_EQ(posted, QList<qint64>{c.amount});
        TableManager::shared().removeActiveTableWithID(tableId);
    }
}

// The call text shows what is still to be added, 300 - 100 = 200, while the raise text shows the
// full amount the raise goes to.
TEST_F(BetManagerTest, TextsFollowTheTurnAndTheCurrency)
{
    play({300, 600, 5000, 5000, 100, 900, 300});
    EXPECT_EQ(bets.callButtonText(), QStringLiteral("Call\n2.00 $"));
    EXPECT_EQ(bets.defaultCallValue(), QStringLiteral("2.00 $"));
    EXPECT_EQ(bets.defaultRaiseValue(), QStringLiteral("6.00 $"));
    from(0);
    // An amount of 0 is shown as no digits at all, so the text with the currency is left with the
    // blank and the sign.
    EXPECT_EQ(bets.currentBetAmountString(), QString());
    EXPECT_EQ(bets.currentBetString(), QStringLiteral(" $"));
    from(123456);
    EXPECT_EQ(bets.currentBetString(), QStringLiteral("1,234.56 $"));
    TableManager::shared().removeActiveTableWithID(tableId);

    // Tournament chips show no decimals.
    play({300, 600, 5000, 5000, 100, 900, 300}, 100, 1, {{"Type", 4}});
    // The same 200 units as above, still divided by 100 but without the decimals.
    EXPECT_EQ(bets.defaultCallValue(), QStringLiteral("2 $"));
    TableManager::shared().removeActiveTableWithID(tableId);
    // Chips have no sign, and no blank where it would stand.
    play({30, 60, 5000, 5000, 20, 90, 30}, 10, 1, {{"Type", 4}, {"Currency", Currency::tournamentId}});
    // In the chip currency the units are shown one for one: 30 - 20 is 10, where the currency with
    // a sign would divide by 100.
    EXPECT_EQ(bets.callButtonText(), QStringLiteral("Call\n10"));
    EXPECT_EQ(bets.defaultRaiseValue(), QStringLiteral("60"));
    from(600);
    EXPECT_EQ(bets.currentBetString(), QStringLiteral("600"));
    TableManager::shared().removeActiveTableWithID(tableId);

    struct Case {
        const char* name;
        qint64 minimumBet, alreadyBet;
        // Goes out as the first entry of the turn's tail. The second entry is the stud raise, left
        // at 0 here.
        int bringIn;
        QString text;
    };
    // A minimum bet of -1 stands for all in and is no amount to subtract from. With 200 asked and
    // 200 already in, nothing is left to pay, so the button offers a check.
    const Case cases[] = {
        {"all in", -1, 0, 0, QStringLiteral("All-in")},
        {"nothing to call", 0, 0, 0, QStringLiteral("Check")},
        {"already in", 200, 200, 0, QStringLiteral("Check")},
        {"bring in wins over all in", -1, 0, 1, QStringLiteral("Bring In")},
        {"bring in wins over check", 0, 0, 1, QStringLiteral("Bring In")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play({c.minimumBet, 0, 1000, 1000, c.alreadyBet}, 100, 1, {}, QJsonArray{c.bringIn, 0});
        EXPECT_EQ(bets.callButtonText(), c.text);
        TableManager::shared().removeActiveTableWithID(tableId);
    }
}

TEST_F(BetManagerTest, FixedLimitRaiseTextFallsBackToTheMaximum)
{
    // There is no minimum raise to show, so the fixed-limit table shows the maximum, 400 units as
    // 4.00. The same turn at no limit, further down, leaves the amount blank.
    play({0, 0, 400, 1000}, 100, 4);
    EXPECT_EQ(bets.defaultRaiseValue(), QStringLiteral("4.00 $"));
    TableManager::shared().removeActiveTableWithID(tableId);
    play({0, 0, 400, 1000}, 100, 1);
    EXPECT_EQ(bets.defaultRaiseValue(), QStringLiteral(" $"));
}

// refresh() moves the amount for the user's own turn only. For anyone else's turn it must leave
// the chosen amount alone and announce nothing.
TEST_F(BetManagerTest, RefreshStartsTheUsersTurnAtTheMinimumRaise)
{
    play({100, 0, 800, 1000});
    from(55);
    bets.refresh();
    EXPECT_EQ(posted, QList<qint64>{800}) << "no raise minimum: the maximum";
    // Player 8 is not the user. The turn has a minimum raise of 200, which would show up as a new
    // amount if refresh() took it for the user's.
    TableManager::shared().handlePlayerTurnChange(turn(8, 100, 200, 800, 1000, 0, 100, 100));
    posted.clear();
    bets.refresh();
    EXPECT_TRUE(posted.isEmpty()) << "another player's turn";
    // Still the amount from the user's own turn, although the other player's turn would have
    // started at 200.
    EXPECT_EQ(bets.currentBetValue(), 800);
}

// raiseLimits() works from a turn and a pot-limit flag alone. It turns the server's values into a
// range that the amounts can be held to, and reports values that do not fit together as text.
TEST_F(BetManagerTest, RaiseLimitsOfATurn)
{
    struct Case {
        const char* name;
        Limits limits;
        bool potLimit;
        qint64 lower, upper;
        // Empty when the values agree. With more than one conflict the sentences are joined by a
        // comma, the pot's first.
        const char* contradiction;
    };
    // Limits: minimumBet, minimumRaise, maximumRaise, balance, already bet, pot.
    const Case cases[] = {
        {"no limit", {0, 200, 1000, 5000}, false, 200, 1000, ""},
        {"no limit ignores the pot", {0, 200, 1000, 5000, 0, 300}, false, 200, 1000, ""},
        {"pot limit: at most the pot", {20, 40, 1000, 1000, 0, 70}, true, 40, 70, ""},
        {"pot limit: a stack below the pot", {20, 40, 60, 60, 0, 70}, true, 40, 60, ""},
        {"a pot below the minimum raise bounds nothing", {20, 40, 1000, 1000, 0, 30}, true, 40, 1000,
         "the pot 30 is below the minimum raise 40"},
        {"a maximum below the minimum is the one amount", {0, 500, 300, 1000}, false, 300, 300,
         "the maximum raise 300 is below the minimum raise 500"},
        {"both at once", {0, 500, 300, 1000, 0, 200}, true, 300, 300,
         "the pot 200 is below the minimum raise 500, the maximum raise 300 is below the minimum raise 500"},
        {"no raise minimum: the server's maximum, pot or not", {100, 0, 900, 900, 0, 300}, true, 0, 900, ""},
        {"no maximum: up to the stack", {0, 200, -1, 5000, 100}, false, 200, 5100, ""},
        {"a maximum of 0: up to the stack", {0, 200, 0, 5000}, false, 200, 5000, ""},
        {"no maximum at pot limit: up to the pot", {0, 200, -1, 5000, 0, 700}, true, 200, 700, ""},
        {"no maximum and a stack short of the minimum: the stack", {0, 200, -1, 150}, false, 150, 150, ""},
        {"no maximum and no stack: the minimum, the server judges", {0, 200, -1, 0}, false, 200, 200,
         "the maximum raise 0 is below the minimum raise 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table gets the same kind of limit as the flag passed below, so the turn is taken in
        // under the rules it is judged by.
        play(c.limits, 10, c.potLimit ? 2 : 1);
        const BetManager::RaiseLimits l = BetManager::raiseLimits(*table->playerTurn, c.potLimit);
        EXPECT_EQ(l.lower, c.lower);
        EXPECT_EQ(l.upper, c.upper);
        EXPECT_EQ(l.contradiction, QString::fromLatin1(c.contradiction));
        // One value below and one above every range in the rows: clamp() has to give back exactly
        // the two ends, also where they are the same amount.
        EXPECT_EQ(l.clamp(-5), c.lower);
        EXPECT_EQ(l.clamp(99999), c.upper);
        TableManager::shared().removeActiveTableWithID(tableId);
    }
}

// Ruled: whatever the turn's values, every control of the bar offers a raise
// within them, and values that contradict each other are logged once a turn.
TEST_F(BetManagerTest, RulingContradictingValuesStillGiveALegalAmountAndAreLogged)
{
    // Set up before the turn arrives, so that lines written while the turn is taken in are caught
    // as well as those of refresh().
    LogRecorder log;
    // Pot limit, 0.10/0.20 pre-flop, the pot sent as the chips in it (0.30)
    // where the most a raise goes to is meant (0.70).
    play({20, 40, 1000, 1000, 0, 30}, 10, 2);
    from(0);
    bets.refresh();
    EXPECT_EQ(posted, QList<qint64>{40});
    // The whole list is compared, so one line is expected although the turn was both taken in and
    // refreshed.
    EXPECT_EQ(log.lines.filter(QStringLiteral("Turn of table")),
              QStringList{"Turn of table 5: the pot 30 is below the minimum raise 40; raises go from 40 to 1000"});
    // The pot of 30 lies below the range of 40 to 1000, so the button is lifted to 40; it neither
    // offers 30 nor jumps to 1000.
    bets.maxTap(now(bets));
    EXPECT_EQ(bets.currentBetValue(), 40) << "the pot button";
    TableManager::shared().removeActiveTableWithID(tableId);

    // A maximum short of the minimum raise is the one amount, and a stack
    // short of it too: the turn's raise held to the stack as it comes.
    const struct {
        const char* shortOfTheRaise;
        qint64 stack;
        QStringList contradiction;
        int held;
    } shortCases[] = {
        {"the maximum", 1000,
         {"Turn of table 5: the maximum raise 300 is below the minimum raise 500; raises go from 300 to 300"}, 0},
        {"the stack", 300, {}, 1},
    };
    for (const auto& c : shortCases) {
        SCOPED_TRACE(c.shortOfTheRaise);
        // The recorder lives through the whole test, so the lines of the previous part would
        // otherwise be counted again.
        log.lines.clear();
        play({0, 500, 300, c.stack}, 50);
        from(0);
        bets.refresh();
        bets.handleSliderMovedToPercentage(0);
        bets.minusTapped();
        // refresh() and the slider each announce 300. Minus goes down one blind to 250 and is
        // pushed back up to 300.
        EXPECT_EQ(posted, (QList<qint64>{300, 300, 250, 300}));
        EXPECT_EQ(log.lines.filter(QStringLiteral("Turn of table")), c.contradiction);
        EXPECT_EQ(log.lines.filter(QStringLiteral("held to that all in")).size(), c.held);
        EXPECT_EQ(bets.defaultRaiseValue(), QStringLiteral("3.00 $"));
        TableManager::shared().removeActiveTableWithID(tableId);
    }

    // Values that agree log nothing.
    log.lines.clear();
    // The pot of 70 lies between the minimum raise of 40 and the maximum of 1000, so there is
    // nothing to report.
    play({20, 40, 1000, 1000, 0, 70}, 10, 2);
    bets.refresh();
    EXPECT_TRUE(log.lines.filter(QStringLiteral("Turn of table")).isEmpty());
}

// Ruled: at a pot-limit table the slider, plus and the typed amount stop at
// the pot as the pot button does, however large the maximum raise.
TEST_F(BetManagerTest, RulingPotLimitAmountsStopAtThePot)
{
    play({20, 40, 1000, 1000, 0, 70}, 10, 2);
    // One blind of 10 below the pot, so a single plus lands on the bound exactly and needs no
    // correcting announcement.
    from(60);
    bets.plusTapped();
    EXPECT_EQ(posted, (QList<qint64>{70}));
    // The pot is the end of the slider's scale too: the share is (70 - 40) of (70 - 40). Measured
    // against the maximum of 1000 it would be about 3 percent.
    EXPECT_DOUBLE_EQ(bets.percentageBet(), 100);
    bets.handleSliderMovedToPercentage(100);
    // Half of the range 40 to 70 is 55, which rounds to 60 on the grid of 10.
    bets.handleSliderMovedToPercentage(50);
    bets.maxTap(now(bets));
    EXPECT_EQ(posted, (QList<qint64>{70, 70, 60, 70}));
    // The text means 60.00, which is 6000 units, and is capped at the pot of 70.
    EXPECT_EQ(bets.typedBet(QStringLiteral("60")).amount, std::optional<qint64>(70));
}

// Works with a connected server, so the tests can check which bids really arrive and not just what
// the manager holds. play() sets up a hand with a turn, and nextTurn() opens a new turn after a
// decision has used up the old one.
class BetManagerActionsTest : public ConnectedHandFlowFixture {
protected:
    void play(const Limits& l, int limit = 1, QJsonArray tail = {})
    {
        openTable(tableId, {{"Limit", limit}});
        // The hand number 77 is part of each bid text the tests expect, so the snapshot has to
        // carry it.
        TableManager::shared().handleInfo(
            snapshot(tableId, QJsonArray{seat(me, "Me", l.balance)}, {{"HandNumber", 77}}));
        TableManager::shared().handlePlayerTurnChange(turn(me, l.minimumBet, l.minimumRaise, l.maximumRaise,
                                                           l.balance, l.alreadyBet, l.pot, l.highestBet, tableId,
                                                           tail));
        bets.tableID = tableId;
        // Kept for nextTurn(), which repeats these values.
        last = l;
    }
    // The server's next turn with the same values: one decision a turn.
    void nextTurn()
    {
        // Neither the table nor the tail is passed on, so the defaults of turn() apply: a bring in
        // or stud raise given to play() is not repeated.
        TableManager::shared().handlePlayerTurnChange(turn(me, last.minimumBet, last.minimumRaise, last.maximumRaise,
                                                           last.balance, last.alreadyBet, last.pot, last.highestBet));
    }
    BetManager bets;
    Limits last;
};

// The call sends the full 300, not the 200 still to be added. A bet is held to the range of 600 to
// 5000 before it goes out, so 999999 leaves as 5000 and 10 as 600. A fold leaves as -1.
TEST_F(BetManagerActionsTest, CallBetAndFoldSendTheirAmounts)
{
    play({300, 600, 5000, 5000, 100, 900, 300});
    bets.callAction(now(bets));
    // Without a new turn the next decision would be dropped, as a turn takes just one.
    nextTurn();
    bets.setCurrentBetValue(1200);
    bets.betAction(now(bets));
    nextTurn();
    bets.setCurrentBetValue(999999);
    bets.betAction(now(bets));
    nextTurn();
    bets.setCurrentBetValue(10);
    bets.betAction(now(bets));
    nextTurn();
    bets.foldAction(now(bets));
    EXPECT_EQ(bids(5), (QStringList{bidText(tableId, 300, 77), bidText(tableId, 1200, 77), bidText(tableId, 5000, 77),
                                    bidText(tableId, 600, 77), bidText(tableId, -1, 77)}));
}

// Ruled: a turn with a raise minimum and a maximum of 0 or -1 has no upper
// bound but the stack. Held to such a maximum the amount started at -1, and
// Raise went out as a check (0) or a fold (-1).
TEST_F(BetManagerActionsTest, RulingATurnWithoutAPositiveMaximumStartsAtTheMinimumAndBetsWhatWasChosen)
{
    for (const qint64 maximum : {qint64(0), qint64(-1)}) {
        SCOPED_TRACE(maximum);
        // The loop runs twice on one connection; without this the bids of the first round would be
        // counted in the second.
        server.clearReceived();
        play({0, 200, maximum, 5000});
        // No amount a bet could have, so the 200 below has to come from refresh().
        bets.setCurrentBetValue(-7);
        bets.refresh();
        EXPECT_EQ(bets.currentBetValue(), 200) << "the minimum raise";
        EXPECT_EQ(bets.defaultRaiseValue(), QStringLiteral("2.00 $"));
        bets.betAction(now(bets));
        nextTurn();
        // 12 is read as 1200 units. The amount is there to be taken, as the text lies between the
        // minimum raise and the stack.
        bets.setCurrentBetValue(*bets.typedBet(QStringLiteral("12")).amount);
        bets.betAction(now(bets));
        nextTurn();
        // This fixture gives no blind of its own, so openTable()'s default decides the step, 50
        // here: 1200 becomes 1250.
        bets.plusTapped();
        EXPECT_EQ(bets.currentBetValue(), 1250) << "one blind up";
        bets.handleSliderMovedToPercentage(100);
        EXPECT_EQ(bets.currentBetValue(), 5000) << "the slider's end is the stack";
        bets.maxTap(now(bets));
        EXPECT_EQ(bets.currentBetValue(), 5000);
        bets.betAction(now(bets));
        EXPECT_EQ(bids(3), (QStringList{bidText(tableId, 200, 77), bidText(tableId, 1200, 77),
                                        bidText(tableId, 5000, 77)}));
        TableManager::shared().removeActiveTableWithID(tableId);
    }
}

TEST_F(BetManagerActionsTest, ABetThatWouldGoOutAsACheckOrAFoldIsNotSent)
{
    // No raise minimum and no maximum: nothing a bet could be.
    for (const qint64 maximum : {qint64(0), qint64(-1)}) {
        SCOPED_TRACE(maximum);
        play({100, 0, maximum, 5000});
        bets.setCurrentBetValue(1200);
        bets.betAction(now(bets));
        TableManager::shared().removeActiveTableWithID(tableId);
    }
    // Checked once after both rounds: the wait gives a late bid of either one time to arrive.
    EXPECT_TRUE(bidsAfterQuietPeriod().isEmpty());
}

// Ruled: a decision sent for the user's turn is the turn's only one, by
// whichever road it goes, until the server's next turn replaces it.
TEST_F(BetManagerActionsTest, RulingOneDecisionATurn)
{
    // With the warning on, folding where checking is free would ask first. That road to a second
    // decision has to be closed as well.
    Settings::shared().saveWarnWhenFoldingTo(true);
    play({0, 600, 5000, 5000});
    QSignalSpy sent(&bets, &BetManager::decisionSent);
    // Nothing is to call, so this goes out as a check with amount 0 and uses up the turn. The
    // calls after it still hand over the current token and must have no effect.
    bets.callAction(now(bets));
    bets.callAction(now(bets));
    bets.betAction(now(bets));
    bets.foldAction(now(bets));
    bets.foldTapped(now(bets));
    // The test allows both outcomes, a question or none. If one was asked, it is answered with
    // yes, and even that must send nothing.
    if (!alerts->alerts.empty())
        alerts->pressOk();
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(bidsAfterQuietPeriod(), QStringList{bidText(tableId, 0, 77)});

    TableManager::shared().handlePlayerTurnChange(turn(me, 0, 600, 5000, 5000, 0, 0, 0));
    // Starts the new turn at its minimum raise, so the bet that follows is 600.
    bets.refresh();
    bets.betAction(now(bets));
    EXPECT_EQ(sent.count(), 2);
    EXPECT_EQ(bids(2), (QStringList{bidText(tableId, 0, 77), bidText(tableId, 600, 77)}));
}

// The minimum bet of -1 is a sign for all in and must not go out as the amount, where -1 would be
// a fold. The maximum of 450, here also the stack, is sent instead.
TEST_F(BetManagerActionsTest, AllInCallSendsTheMaximum)
{
    play({-1, 0, 450, 450, 0, 900, 600});
    bets.callAction(now(bets));
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, 450, 77)});
}

// At fixed limit there is no amount left to choose, so the button sends without betAction(). The
// stud raise of 200 from the tail goes before the maximum of 400.
TEST_F(BetManagerActionsTest, FixedLimitMaxBetsAtOnce)
{
    play({0, 0, 400, 1000}, 4, QJsonArray{0, 200});
    bets.maxTap(now(bets));
    EXPECT_EQ(bets.currentBetValue(), 200);
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, 200, 77)});
}

// The table has a turn but no snapshot, so there is no hand for a bid to belong to. None of the
// three actions may send anything.
TEST_F(BetManagerActionsTest, NothingIsSentWithoutTurnOrSnapshot)
{
    openTable(tableId);
    TableManager::shared().handlePlayerTurnChange(turn(me, 0, 100, 1000, 1000, 0, 0, 0));
    bets.tableID = tableId;
    bets.callAction(now(bets));
    bets.foldAction(now(bets));
    bets.foldTapped(now(bets));
    EXPECT_TRUE(bidsAfterQuietPeriod().isEmpty());
}

TEST_F(BetManagerActionsTest, FoldWhenCheckingIsFreeAsksFirstWhenWarned)
{
    Settings::shared().saveWarnWhenFoldingTo(true);
    play({0, 100, 1000, 1000});
    bets.foldTapped(now(bets));
    // Stops the test here if no question was asked, as front() of an empty list would be
    // undefined.
    ASSERT_EQ(alerts->alerts.size(), 1u);
    // A reference into the list of open alerts, so its texts are read before the question is
    // answered.
    const AlertRequest& question = alerts->alerts.front();
    EXPECT_EQ(question.title, QStringLiteral("Confirm Fold?"));
    EXPECT_EQ(question.message, QStringLiteral("Do you really want to fold?"));
    EXPECT_EQ(question.okTitle, QStringLiteral("Fold"));
    EXPECT_EQ(question.cancelTitle, QStringLiteral("Cancel"));
    alerts->pressCancel();
    EXPECT_TRUE(bidsAfterQuietPeriod().isEmpty());

    // Cancelling was no decision: the turn is still open, can be asked about again, and this time
    // ends in the fold.
    bets.foldTapped(now(bets));
    alerts->pressOk();
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, -1, 77)});
}

TEST_F(BetManagerActionsTest, FoldGoesAtOnceWhenItCostsSomethingOrNoWarningIsWanted)
{
    Settings::shared().saveWarnWhenFoldingTo(true);
    // Here 300 are to be paid, so folding gives nothing away for free and goes out without a
    // question even with the warning on.
    play({300, 600, 1000, 1000, 0, 300, 300});
    bets.foldTapped(now(bets));
    EXPECT_TRUE(alerts->alerts.empty());
    Settings::shared().saveWarnWhenFoldingTo(false);
    // Checking is free in this turn. The question stays away because the warning is switched off.
    TableManager::shared().handlePlayerTurnChange(turn(me, 0, 100, 1000, 1000, 0, 300, 0));
    bets.foldTapped(now(bets));
    EXPECT_TRUE(alerts->alerts.empty());
    EXPECT_EQ(bids(2), (QStringList{bidText(tableId, -1, 77), bidText(tableId, -1, 77)}));
}

// Ruled: "Confirm Fold?" answered after its turn had ended folded the turn
// current then. The answer is bound to the table, hand and turn it asked
// about, and folds nothing once that turn is over.
TEST_F(BetManagerActionsTest, RulingAStaleFoldQuestionActsOnNoLaterTurn)
{
    Settings::shared().saveWarnWhenFoldingTo(true);
    // Each row replaces the open turn in another way while the question stands. The first keeps
    // hand and player the same, so comparing those two alone would not notice the change.
    const struct {
        const char* meanwhile;
        std::function<void()> happen;
    } cases[] = {
        {"the player's next turn of the hand", [this] { nextTurn(); }},
        {"another player's turn",
         [] { TableManager::shared().handlePlayerTurnChange(turn(me + 1, 0, 100, 1000, 1000, 0, 0, 0)); }},
        {"the player's turn in the next hand",
         [this] {
             // The new snapshot raises the hand number to 78 first, and the turn that follows
             // belongs to that hand.
             TableManager::shared().handleInfo(
                 snapshot(tableId, QJsonArray{seat(me, "Me", 1000)}, {{"HandNumber", 78}}));
             nextTurn();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        play({0, 100, 1000, 1000});
        bets.foldTapped(now(bets));
        ASSERT_EQ(alerts->alerts.size(), 1u);
        // The order is the point of the test: the question is asked, then its turn ends, and then
        // the answer comes.
        c.happen();
        alerts->pressOk();
        EXPECT_TRUE(bidsAfterQuietPeriod().isEmpty());
        TableManager::shared().removeActiveTableWithID(tableId);
    }
    // The counterpart: the same question answered in time does fold. It shows that the silence
    // above comes from the ended turn and not from an answer that never works.
    play({0, 100, 1000, 1000});
    QSignalSpy sent(&bets, &BetManager::decisionSent);
    bets.foldTapped(now(bets));
    alerts->pressOk();
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, -1, 77)});
    EXPECT_EQ(sent.count(), 1);
}

// Ruled: a turn with negative amounts offered "Call -0.20 $" and a click
// sent Value2 '-40'; a raise of 1e300 read as 0. A turn whose amounts are
// negative (below the -1 that means none) or not whole is refused with a log
// line, shows no bar, and no bid leaves for it.
TEST_F(BetManagerActionsTest, RulingATurnWithAmountsTheServerCannotMeanIsRefused)
{
    // The first entry is the stack and the fourth the pot, as the rows with a negative stack and a
    // negative pot show. It is used wherever a row brings no list of its own.
    const QJsonArray stack{1000, 0, 0, 300, 0, 15};
    const struct {
        const char* name;
        // Raw server fields, because the values to refuse, such as 1e300, 100.5 or the text -40,
        // cannot be put into the whole numbers of Limits.
        QJsonObject amounts;
        bool refused;
    } cases[] = {
        {"a negative call and raise", {{"Value", -40}, {"Value2", -80}, {"Value3", 1000}}, true},
        {"a raise past 64 bits", {{"Value", 100}, {"Value2", 200}, {"Value3", 1e300}}, true},
        {"a fraction of a unit", {{"Value", 100.5}, {"Value2", 200}, {"Value3", 1000}}, true},
        {"a negative amount as text", {{"Value", "-40"}, {"Value2", 200}, {"Value3", 1000}}, true},
        {"a negative stack",
         {{"Value", 100}, {"Value2", 200}, {"Value3", 1000}, {"Values", QJsonArray{-5000, 0, 0, 300, 0, 15}}},
         true},
        {"a negative pot", {{"Value", 100}, {"Value2", 200}, {"Value3", 1000}, {"Values", QJsonArray{1000, 0, 0, -9, 0, 15}}},
         true},
        {"all in or fold, the -1 of none", {{"Value", -1}, {"Value2", 0}, {"Value3", 1000}}, false},
        {"an ordinary turn", {{"Value", 100}, {"Value2", 200}, {"Value3", 1000}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each row, so the count below covers this turn alone.
        LogRecorder log;
        openTable(tableId);
        TableManager::shared().handleInfo(snapshot(tableId, QJsonArray{seat(me, "Me", 1000)}, {{"HandNumber", 77}}));
        QJsonObject fields = c.amounts;
        fields.insert("IdTable", tableId);
        fields.insert("IdPlayer", me);
        if (!fields.contains("Values"))
            fields.insert("Values", stack);
        TableManager::shared().handlePlayerTurnChange(std::make_unique<PlayerTurnChange>(JsonReader(fields)));
        const auto table = TableManager::shared().activeTableWithId(tableId);
        // A refused turn is still kept at the table, with the reason in refusal; it is not
        // dropped.
        ASSERT_TRUE(table && table->playerTurn);
        EXPECT_EQ(table->playerTurn->refusal.isEmpty(), !c.refused) << table->playerTurn->refusal.toStdString();
        EXPECT_EQ(log.lines.filter(QStringLiteral("is refused, nothing is played for it")).size(), c.refused ? 1 : 0);
        if (c.refused) {
            // The bar is hidden, and the actions are tried all the same, so that refusal does not
            // depend on the bar being out of sight.
            EXPECT_FALSE(table->showBettingButtons());
            bets.tableID = tableId;
            bets.callAction(now(bets));
            bets.setCurrentBetValue(500);
            bets.betAction(now(bets));
            bets.foldAction(now(bets));
            EXPECT_TRUE(bidsAfterQuietPeriod().isEmpty());
        }
        TableManager::shared().removeActiveTableWithID(tableId);
    }
}

// Ruled: no bid leaves that is not a positive whole amount within the turn's
// bounds (its call, its largest raise, the stack); a fold and a check (where
// checking is free) send their own kinds.
TEST_F(BetManagerActionsTest, RulingNoBidLeavesOutsideTheTurnsBounds)
{
    // Call 300, raises 600 to 5000, 5000 behind and 100 in front.
    play({300, 600, 5000, 5000, 100, 900, 300});
    // The upper bound is 5000 behind and 100 in front, so 5100 goes and 5101 does not. An amount
    // of 1 goes although the call is 300: this check has no lower bound beyond being positive. The
    // 0 is held back because checking is not free.
    const struct {
        qint64 amount;
        bool sent;
    } cases[] = {{-40, false}, {0, false}, {5101, false}, {-1, true}, {1, true}, {300, true}, {5100, true}};
    QStringList expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // Asks the TableManager directly. Going through the BetManager would hold the amounts to
        // the range first, and the last check would never see them.
        const auto outcome = TableManager::shared().betOnTableID(tokenAt(tableId), c.amount);
        EXPECT_EQ(outcome == TableManager::BidOutcome::sent, c.sent);
        if (c.sent) {
            expected << bidText(tableId, c.amount, 77);
            // A bid that was sent has used up the turn; one that was held back has not, so the
            // rows after it go on with the same turn.
            nextTurn();
        }
    }
    // The minimum bet is now 0, so the same amount of 0 that was held back above is a check and
    // goes out.
    TableManager::shared().handlePlayerTurnChange(turn(me, 0, 600, 5000, 5000, 0, 0, 0));
    EXPECT_EQ(TableManager::shared().betOnTableID(tokenAt(tableId), 0), TableManager::BidOutcome::sent);
    expected << bidText(tableId, 0, 77);
    // Another's turn: still never a negative amount.
    TableManager::shared().handlePlayerTurnChange(turn(me + 1, 300, 600, 5000, 5000, 0, 0, 0));
    EXPECT_EQ(TableManager::shared().betOnTableID(tokenAt(tableId), -40), TableManager::BidOutcome::notMeant);
    // First waits for the expected number of bids, then the next line waits once more to show that
    // nothing else follows.
    EXPECT_EQ(bids(int(expected.size())), expected);
    EXPECT_EQ(bidsAfterQuietPeriod(), expected);
}

// Ruled: a bid went out whenever the table had a turn open, whoever's: a
// press on a bar drawn for the player's turn, after the turn had passed to
// another player, bid that player's call for him. A bid leaves only while
// the player has a turn of his own open at the table.
TEST_F(BetManagerActionsTest, RulingNoBidLeavesWithoutThePlayersOwnOpenTurn)
{
    // Four ways in which the table can be left without an open turn of the player's own, while the
    // manager still names that table.
    const struct {
        const char* meanwhile;
        std::function<void()> happen;
    } cases[] = {
        {"the turn passed to another player",
         [] { TableManager::shared().handlePlayerTurnChange(turn(me + 1, 437, 874, 5000, 5000, 0, 900, 437)); }},
        {"no turn at the table", [] { TableManager::shared().activeTableWithId(tableId)->playerTurn.reset(); }},
        {"the player's turn refused",
         [] {
             // An ordinary turn with the refusal set by hand, so the reason it may not be played
             // is the refusal alone and not its amounts.
             auto refused = turn(me, 300, 600, 5000, 5000, 100, 900, 300);
             refused->refusal = QStringLiteral("a turn the client cannot read");
             TableManager::shared().handlePlayerTurnChange(std::move(refused));
         }},
        {"the table moved to another",
         [] {
             TableManager::shared().handleMTTTableAssigned(MTTTableAssigned(JsonReader(QJsonObject{
                 {"IdPlayer", me}, {"IdTournament", 5}, {"IdTable", tableId}, {"Value", tableId + 1}})));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        play({300, 600, 5000, 5000, 100, 900, 300});
        c.happen();
        // A fold, the player's own call from the turn that is gone, and the call of the other
        // player's turn in the first row.
        for (const qint64 amount : {qint64(-1), qint64(300), qint64(437)})
            EXPECT_EQ(TableManager::shared().betOnTableID(tokenAt(tableId), amount), TableManager::BidOutcome::notMeant);
        bets.callAction(now(bets));
        bets.setCurrentBetValue(1200);
        bets.betAction(now(bets));
        bets.foldAction(now(bets));
        // Looks at one type of request, so that others arriving in between, as a move to another
        // table may cause, do not fail the row.
        EXPECT_TRUE(bidsAfterQuietPeriod().filter(QStringLiteral("type : 13")).isEmpty());
        TableManager::shared().removeActiveTableWithID(tableId);
        // The row with the move leaves a table under the new id, which would otherwise still be
        // open in whatever runs next.
        TableManager::shared().removeActiveTableWithID(tableId + 1);
    }
}

// Ruled: a turn asking 10^18 with a 40 $ stack showed "Call
// 9,999,999,999,999,999.80 $" and the call sent 10^18. A call, a raise or
// a stud bet beyond what the player holds (the stack and what is in front
// of him) is the all in he can make, and is logged; no bid exceeds it.
TEST_F(BetManagerActionsTest, RulingAnAmountBeyondTheStackIsTheAllInHeCanMake)
{
    // Still fits into 64 bits, whose largest signed value is about 9.2 times 10^18, so it arrives
    // as a readable whole number and has to be caught by comparing it with the stack.
    constexpr qint64 absurd = 1'000'000'000'000'000'000;
    // 40.00 $ behind, 0.20 $ in front of him.
    constexpr qint64 stack = 4000;
    constexpr qint64 front = 20;
    // The bound is 4000 + 20 = 4020. Amounts above it become 4020 and the others stay: a raise
    // minimum of 9000 is lowered, a call of 100 is not.
    const struct {
        const char* turn;
        Limits limits;
        QJsonArray tail;
        qint64 call;
        qint64 minimumRaise;
        qint64 maximumRaise;
        qint64 studRaise;
        bool held;
    } cases[] = {
        {"a call of 10^18", {absurd, 0, 0, stack, front, 900, absurd}, {}, stack + front, 0, 0, 0, true},
        {"raises up to 10^18", {100, 200, absurd, stack, front, 900, 100}, {}, 100, 200, stack + front, 0, true},
        {"a raise minimum past the stack", {100, 9000, absurd, stack, front, 900, 100}, {},
         100, stack + front, stack + front, 0, true},
        {"a stud bet of 10^18", {100, 0, 0, stack, front, 900, 100}, {0, absurd}, 100, 0, 0, stack + front, true},
        {"amounts within the stack", {100, 200, 3000, stack, front, 900, 100}, {0, 400}, 100, 200, 3000, 400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turn);
        LogRecorder log;
        play(c.limits, 1, c.tail);
        // The turn as the table keeps it, so the amounts are already held when the bar first reads
        // them.
        const PlayerTurnChange* held = bets.turn();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->minimumBet, c.call);
        EXPECT_EQ(held->minimumRaise, c.minimumRaise);
        EXPECT_EQ(held->maximumRaise, c.maximumRaise);
        EXPECT_EQ(held->studRaiseValue, c.studRaise);
        // One line for a turn, also where both the minimum and the maximum raise had to be
        // lowered.
        EXPECT_EQ(log.lines.filter(QStringLiteral("held to that all in")).size(), c.held ? 1 : 0);
        EXPECT_EQ(TableManager::shared().betOnTableID(tokenAt(tableId), absurd), TableManager::BidOutcome::notMeant);
        // One unit above the bound of 4020, to catch a comparison that is off by one.
        EXPECT_EQ(TableManager::shared().betOnTableID(tokenAt(tableId), stack + front + 1),
                  TableManager::BidOutcome::notMeant);
        TableManager::shared().removeActiveTableWithID(tableId);
    }
    EXPECT_TRUE(bidsAfterQuietPeriod().isEmpty());

    // The call is held to 4020. The button shows what is still to be added, 4020 - 20 = 4000 or
    // 40.00, while the bid carries the full 4020.
    play({absurd, 0, 0, stack, front, 900, absurd});
    EXPECT_EQ(bets.callButtonText(), LocalizationKeys::call() + QStringLiteral("\n40.00 $"));
    bets.callAction(now(bets));
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, stack + front, 77)});
}

// Ruled: a call of -5,000 made a stack "-1,234,567.89 $". Absurd amounts of
// the hand's history and the seats are shown clamped and logged.
TEST_F(BetManagerActionsTest, RulingAbsurdBidsAreShownClampedAndLogged)
{
    LogRecorder log;
    openTable(tableId);
    TableManager::shared().handleInfo(
        snapshot(tableId, QJsonArray{seat(me, "Me", 1000), seat(me + 1, "Bo", 2000)}, {{"HandNumber", 77}}));
    const auto table = TableManager::shared().activeTableWithId(tableId);
    // Built by hand and given straight to the handler, so both negative amounts reach it as they
    // are.
    ServerMsg call;
    call.MsgTypeValue = int(BidType::BidCall);
    call.IdTable = tableId;
    call.IdPlayer = me + 1;
    call.Value = -5000;
    call.Value2 = ExactNumber(qint64(-123456789));
    TableManager::shared().handleBidCallObject(call);
    const Player* bo = table->info->getPlayerById(me + 1);
    ASSERT_NE(bo, nullptr);
    // Both the stack and the bid in front of the seat stop at 0 instead of going negative.
    EXPECT_EQ(bo->money, 0);
    EXPECT_EQ(bo->moneyBid, 0);
    ASSERT_FALSE(table->dealerChatMessages.isEmpty());
    EXPECT_FALSE(table->dealerChatMessages.constLast().itemDataString.plainText().contains(QLatin1Char('-')))
        << table->dealerChatMessages.constLast().itemDataString.plainText().toStdString();
    // One line for each of the two negative amounts of the message.
    EXPECT_EQ(log.lines.filter(QStringLiteral("shown as 0")).size(), 2);
}

TEST_F(BetManagerActionsTest, AnAnswerAfterTheBarIsGoneSendsNothing)
{
    Settings::shared().saveWarnWhenFoldingTo(true);
    play({0, 100, 1000, 1000});
    // On the heap, so the test can destroy it while its question is still open.
    auto transient = std::make_unique<BetManager>();
    transient->tableID = tableId;
    transient->foldTapped(now(*transient));
    // The answer now finds no manager. The question must not reach into the destroyed object, and
    // no fold may go out although the turn itself is still open.
    transient.reset();
    alerts->pressOk();
    EXPECT_TRUE(bidsAfterQuietPeriod().isEmpty());
}

} // namespace
} // namespace tessaly::testing
