// Which controls the betting bar shows for each turn case, limit and blind
// state, and where they lie.
#include "app/table/BettingControls.h"
#include "engine/foundation/LocalizationKeys.h"
#include "tests/support/EngineFixture.h"

namespace varnel {
namespace {

using tessaly::LocalizationKeys;
using Case = BettingControls::TurnCase;
using Limit = BettingControls::Limit;

// Checks the two halves of BettingControls separately: make() turns a player's situation into
// shown flags, titles and enabled states, and layout() turns the bar's size into frames. The
// make() tests start from one baseline built by inputs() and change single fields of it, so a
// differing result can be traced to that field. The layout test needs no inputs, since the frames
// are asked for by size alone.
class BettingControlsTest : public tessaly::testing::EngineFixture {};

// Builds a turn that belongs to the player. Fields not set here, such as studRaise, isBringIn and
// the two pot comparisons, keep what Inputs starts them with; a test that needs one sets it on the
// returned copy.
BettingControls::Inputs inputs(Case turnCase, Limit limit, bool blindButtons, bool isCheck = false)
{
    BettingControls::Inputs in;
    in.active = true;
    in.turnCase = turnCase;
    in.limit = limit;
    in.blindButtons = blindButtons;
    in.isCheck = isCheck;
    // A text no real title has, so a row expecting it shows that the call title was passed
    // through, while the all-in-or-fold row shows it being replaced.
    in.callButtonText = QStringLiteral("CALLTEXT");
    // The two amounts differ so that a title reveals which one it was made from.
    in.defaultRaiseValue = QStringLiteral("2.00 $");
    in.studRaiseValue = QStringLiteral("4.00 $");
    // Within each pair one flag is on and the other off, so presets wired to the wrong flag fail:
    // 2BB is expected enabled and 3BB disabled, and likewise 1/2 and 3/4.
    in.twoBBAvailable = true;
    in.threeBBAvailable = false;
    in.oneHalfAvailable = true;
    in.threeFoursAvailable = false;
    in.potAvailable = true;
    return in;
}

TEST_F(BettingControlsTest, ControlsAndTitlesPerTurnCaseLimitAndBlindState)
{
    // Only the row with isCheck set expects the word for a bet; the other open rows expect a raise
    // of the same amount.
    const QString raise = LocalizationKeys::raise() + QStringLiteral("\n2.00 $");
    const QString bet = LocalizationKeys::bet() + QStringLiteral("\n2.00 $");
    struct Row {
        const char* name;
        BettingControls::Inputs in;
        bool bet, amount, presets, max;
        QString call, betTitle, maxTitle, a, b;
        bool aEnabled, bEnabled;
    };
    // Each of these two sets one flag on the same pot-limit turn, which alone must change the last
    // button's title from pot to max or to all in.
    auto potMax = inputs(Case::open, Limit::potLimit, false);
    potMax.potHigherThanMaximumRaise = true;
    auto potAllIn = inputs(Case::open, Limit::potLimit, false);
    potAllIn.potHigherThanPlayerBalance = true;
    // The stud raise brings the max button into a fixed-limit bar, carrying the 4.00 amount while
    // the bet button keeps 2.00.
    auto stud = inputs(Case::open, Limit::fixedLimit, false);
    stud.studRaise = true;
    // Rows are filled by position, so the four flags must stay in the order bet, amount, presets,
    // max. The first two rows ask for blind buttons yet expect no presets: the turn case outweighs
    // that flag.
    const Row rows[] = {
        {"all in or fold", inputs(Case::allInOrFold, Limit::noLimit, true), false, false, false, false,
         LocalizationKeys::allIn(), {}, {}, {}, {}, false, false},
        {"call or fold", inputs(Case::callOrFold, Limit::noLimit, true), false, false, false, false,
         "CALLTEXT", {}, {}, {}, {}, false, false},
        {"call, all in or fold", inputs(Case::callAllInOrFold, Limit::potLimit, false), true, false, false, false,
         "CALLTEXT", LocalizationKeys::allIn(), {}, {}, {}, false, false},
        {"no limit, pre-flop unraised", inputs(Case::open, Limit::noLimit, true), true, true, true, true, "CALLTEXT",
         raise, LocalizationKeys::allIn(), "2BB", "3BB", true, false},
        {"no limit, later, nothing to call", inputs(Case::open, Limit::noLimit, false, true), true, true, true, true,
         "CALLTEXT", bet, LocalizationKeys::allIn(), "1/2", LocalizationKeys::pot(), true, true},
        {"pot limit, pre-flop unraised", inputs(Case::open, Limit::potLimit, true), true, true, true, true, "CALLTEXT",
         raise, LocalizationKeys::pot(), "2BB", "3BB", true, false},
        {"pot limit, after a raise", inputs(Case::open, Limit::potLimit, false), true, true, true, true, "CALLTEXT",
         raise, LocalizationKeys::pot(), "1/2", "3/4", true, false},
        {"pot limit, maximum below the pot", potMax, true, true, true, true, "CALLTEXT", raise, LocalizationKeys::max(),
         "1/2", "3/4", true, false},
        {"pot limit, stack below the pot", potAllIn, true, true, true, true, "CALLTEXT", raise,
         LocalizationKeys::allIn(), "1/2", "3/4", true, false},
        {"fixed limit", inputs(Case::open, Limit::fixedLimit, true), true, false, false, false, "CALLTEXT", raise, {},
         {}, {}, false, false},
        {"fixed limit, seven stud raise", stud, true, false, false, true, "CALLTEXT", raise,
         LocalizationKeys::bet() + QStringLiteral("\n4.00 $"), {}, {}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const BettingControls c = BettingControls::make(row.in);
        EXPECT_TRUE(c.active);
        EXPECT_TRUE(c.foldShown);
        EXPECT_EQ(c.betShown, row.bet);
        EXPECT_EQ(c.amountShown, row.amount);
        EXPECT_EQ(c.presetsShown, row.presets);
        EXPECT_EQ(c.maxShown, row.max);
        EXPECT_EQ(c.callTitle, row.call);
        // Titles of hidden controls are not compared, so the empty strings in those rows are only
        // filler.
        if (row.bet)
            EXPECT_EQ(c.betTitle, row.betTitle);
        if (row.max)
            EXPECT_EQ(c.maxTitle, row.maxTitle);
        if (row.presets) {
            EXPECT_EQ(c.presetATitle, row.a);
            EXPECT_EQ(c.presetBTitle, row.b);
            EXPECT_EQ(c.presetAEnabled, row.aEnabled);
            EXPECT_EQ(c.presetBEnabled, row.bEnabled);
        }
    }
}

TEST_F(BettingControlsTest, BringInHidesFoldAndAnotherPlayersTurnShowsNothing)
{
    auto bringIn = inputs(Case::open, Limit::fixedLimit, false);
    bringIn.isBringIn = true;
    EXPECT_FALSE(BettingControls::make(bringIn).foldShown);
    // The same inputs as the unraised no-limit row, which shows the bet button, so only the
    // inactive turn can hide it here.
    auto other = inputs(Case::open, Limit::noLimit, true);
    other.active = false;
    const BettingControls c = BettingControls::make(other);
    EXPECT_FALSE(c.active);
    EXPECT_FALSE(c.betShown);
}

TEST_F(BettingControlsTest, ThreeRowsFillTheBar)
{
    const QSizeF bar(320, 172.8);
    const BettingControls::Frames f = BettingControls::layout(bar);
    // 0.34 of 172.8 is 58.752, less 6 leaves 52.752, so the bottom row starts at 120.048 and ends
    // on the bar's lower edge.
    const qreal buttonH = 0.34 * 172.8 - 6;
    EXPECT_EQ(f.fold, QRectF(6, 172.8 - buttonH, 96, buttonH));
    EXPECT_DOUBLE_EQ(f.call.center().x(), 160);
    // 320 less the margin of 6 that the fold button has on the left.
    EXPECT_DOUBLE_EQ(f.bet.right(), 314);
    EXPECT_DOUBLE_EQ(f.presetA.top(), 0);
    EXPECT_DOUBLE_EQ(f.max.right(), 314);
    EXPECT_DOUBLE_EQ(f.amount.center().y(), 86.4);
    EXPECT_DOUBLE_EQ(f.plus.right(), 318);
    EXPECT_DOUBLE_EQ(f.plus.width(), f.plus.height());
    EXPECT_DOUBLE_EQ(f.minus.left(), f.amount.right() + 4);
    EXPECT_DOUBLE_EQ(f.slider.left(), f.minus.right() + 5);
    EXPECT_DOUBLE_EQ(f.slider.right(), f.plus.left() + 5) << "the plus button covers the slider's end";
    // The middle row stays clear of the top and bottom rows.
    EXPECT_LT(f.presetA.bottom(), f.amount.top());
    EXPECT_LT(f.amount.bottom(), f.fold.top());
}

} // namespace
} // namespace varnel
