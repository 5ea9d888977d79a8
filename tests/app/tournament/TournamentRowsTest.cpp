// What the tournament window writes, without a window: countdowns by stage,
// prize and blind texts, the grouping of players into tables, the ranking of
// the players list, and the column geometry its rows and lists share.
#include "app/controls/FiveLabelView.h"
#include "app/controls/FourLabelView.h"
#include "app/controls/LabelColumns.h"
#include "app/controls/LabelText.h"
#include "app/controls/TwoLabelView.h"
#include "app/tournament/TournamentRows.h"
#include "app/tournament/TournamentWindowLayout.h"
#include "engine/foundation/AmountText.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/lobby/TournamentPlayer.h"
#include "engine/lobby/TournamentTable.h"
#include "engine/table/BlindInformation.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ShownText.h"

#include <QJsonArray>
#include <QJsonObject>

namespace varnel::testing {
namespace {

using tessaly::JsonReader;

// Checks the texts, rankings and rectangles of the tournament window by calling the functions that
// make them and comparing the results. Input is built from JSON: player() makes one element of a
// Players array, details() wraps such an array as tournament 40, and entry() makes a lobby entry
// whose Id falls back to 40 as well, so the two fit together. The row widgets are the exception:
// they are shown and resized, and their labels are compared with the rectangles LabelColumns
// gives. The currency test also writes to the shared Skin.
std::shared_ptr<tessaly::LobbyTable> entry(QJsonObject json)
{
    json.insert("Id", json.value("Id").toInt(40));
    json.insert("TournamentStartupChips", 1000);
    return std::make_shared<tessaly::LobbyTable>(JsonReader(json));
}

// The name follows from the id, so player 3 reads P3 in the expected rows. ended is the final
// place, and 0 stands for a player who is still in.
QJsonObject player(qint64 id, qint64 table, qint64 chips, qint64 ended = 0)
{
    return {{"IdPlayer", id}, {"IdTable", table}, {"Name", QStringLiteral("P%1").arg(id)}, {"NbChips", chips},
            {"PositionEnded", ended}};
}

std::shared_ptr<tessaly::TournamentInfo> details(const QJsonArray& players)
{
    return tessaly::TournamentInfo::fromJson(JsonReader(QJsonObject{{"IdTournament", 40}, {"Players", players}}));
}

class TournamentRowsTest : public tessaly::testing::EngineFixture {};

TEST_F(TournamentRowsTest, CountdownFollowsTheStageAndSitAndGosHaveNone)
{
    struct Case {
        int type;
        int status;
        QString text;
    };
    // Under type 4 the statuses 1, 2 and 3 write a countdown of their own and the other statuses,
    // unknown ones included, write nothing. Types 2 and 16 write nothing even at status 2.
    const QList<Case> cases{
        {4, 1, "Registration Begins in: 00:02:00"}, {4, 2, "Tournament begins in: 01:00:05"},
        {4, 3, "Late registration ends in: 00:00:30"}, {4, 4, ""}, {4, 5, ""}, {4, 6, ""}, {4, 0, ""}, {4, 9, ""},
        {2, 2, ""}, {16, 2, ""},
    };
    for (const Case& c : cases) {
        // Every case carries all three times with different values, so reading the wrong field
        // shows in the text: 3605 s is 01:00:05, 120 s is 00:02:00 and 30 s is 00:00:30.
        const auto tournament = entry({{"Type", c.type}, {"Status2", c.status}, {"StartIn", 3605},
                                       {"RegistrationsStartIn", 120}, {"RegistrationEndIn", 30}});
        EXPECT_EQ(TournamentRows::countdownText(*tournament), c.text) << c.type << "/" << c.status;
        // Depends on the type and not on the status: a type 4 tournament at status 4 has a
        // countdown although its text is empty.
        EXPECT_EQ(TournamentRows::hasCountdown(*tournament), c.type == 4);
    }
}

TEST_F(TournamentRowsTest, PrizesAreWrittenAsEveryOtherAmountOfMoney)
{
    // Amounts come in units of a hundredth here: 2000 units divided by the multiplier 100 read
    // 20.00.
    tessaly::Currency dollars;
    dollars.symbol = "$";
    dollars.multiplier = 100;
    dollars.decimalsVisible = 2;
    tessaly::Currency chips;
    chips.multiplier = 1;
    struct Case {
        qint64 units;
        std::optional<tessaly::Currency> currency;
        const char* shown;
    };
    // The edges are 1 unit, which keeps its leading zero as 0.01, a large amount, which gets its
    // thousands grouped, and 0, which drops its decimals.
    const Case cases[] = {
        {2000, dollars, "20.00 $"},
        {40000, dollars, "400.00 $"},
        {1250, dollars, "12.50 $"},
        {1, dollars, "0.01 $"},
        {123456789, dollars, "1,234,567.89 $"},
        {0, dollars, "0 $"},
        // A currency without a sign shows none; no currency, the units alone.
        {500, chips, "500"},
        {7, std::nullopt, "7"},
    };
    // The comparison with AmountText leaves out zero, and the case without a currency, which has
    // none to pass on.
    for (const Case& c : cases) {
        EXPECT_EQ(TournamentRows::prizeAmount(c.units, c.currency), c.shown) << c.units;
        // The lobby's own amounts read the same.
        if (c.currency && c.units != 0)
            EXPECT_EQ(TournamentRows::prizeAmount(c.units, c.currency),
                      tessaly::AmountText::processed(c.units, true, *c.currency, false));
    }
    // A bounty is money too.
    tessaly::TournamentPlayer player(tessaly::JsonReader(QJsonObject{{"IdPlayer", 7}}));
    player.Bounty = 2000;
    player.BountyEarned = 40000;
    // The bounty and the bounty earned are the last two of the five columns, both in the currency
    // passed in: 2000 and 40000 units become 20.00 and 400.00.
    const LabelRow row = TournamentRows::bountyPlayer(player, false, dollars);
    ASSERT_EQ(row.texts.size(), 5);
    EXPECT_EQ(row.texts.at(3), "20.00 $");
    EXPECT_EQ(row.texts.at(4), "400.00 $");
}

TEST_F(TournamentRowsTest, PrizesUseTheTournamentsCurrencyElseTheCurrentOne)
{
    tessaly::Skin& skin = tessaly::Skin::shared();
    tessaly::Currency dollars;
    dollars.id = 1;
    dollars.symbol = "$";
    tessaly::Currency own;
    own.id = 2;
    own.symbol = "E";
    skin.config().currencies = {dollars, own};
    // Makes the first currency the current one. An answer of id 2 can then come only from the
    // tournament's own field, and id 1 only from the fallback.
    skin.setCurrency(skin.currencies().at(0));
    EXPECT_EQ(TournamentRows::moneyCurrency(*entry({{"Currency", int(own.id)}}))->id, own.id);
    // No configured currency has this id, so the lookup falls back to the current one instead of
    // returning nothing.
    EXPECT_EQ(TournamentRows::moneyCurrency(*entry({{"Currency", 987654}}))->id, skin.currencies().at(0).id);
}

TEST_F(TournamentRowsTest, BlindLevelsCountFromOneWithTwiceTheBlindAndWholeMinutes)
{
    // A blind of 25 reads 25/50, the second figure being twice the first. 90.7 minutes are cut to
    // 90, not rounded to 91.
    const tessaly::BlindInformation level(
        JsonReader(QJsonObject{{"Blind", 25}, {"Ante", 5}, {"PeriodStartMinutes", 90.7}}));
    EXPECT_EQ(TournamentRows::blindLevel(3, level).texts, (QStringList{"3", "25/50", "5", "90"}));
    // A blind that is no number, an ante that is absent and a period far beyond the range of an
    // integer all have to read 0.
    const tessaly::BlindInformation junk(JsonReader(QJsonObject{{"Blind", "x"}, {"PeriodStartMinutes", 1e300}}));
    EXPECT_EQ(TournamentRows::blindLevel(1, junk).texts, (QStringList{"1", "0/0", "0", "0"}));
}

TEST_F(TournamentRowsTest, ATablesPlayerShowsTheNameAndTheChipsAsAWholeNumber)
{
    const tessaly::TournamentPlayer player(JsonReader(QJsonObject{{"IdPlayer", 7}, {"Name", "Ada"}, {"NbChips", 1250000}}));
    // Unlike a prize, the stack is written without grouping, so 1250000 stays one run of digits.
    const LabelRow row = TournamentRows::tablePlayer(player);
    EXPECT_EQ(row.id, 7);
    EXPECT_EQ(row.texts, (QStringList{tessaly::testing::shown("Ada"), "1250000"}));
    EXPECT_FALSE(row.mine);
}

TEST_F(TournamentRowsTest, PlayersGroupIntoTablesByLargestStackWithStableTies)
{
    // The example: players 7, 8, 9 and 10 at tables 3, 5, 3 and 3.
    auto info = details({player(7, 3, 500), player(8, 5, 900), player(9, 3, 0), player(10, 3, 1200)});
    // Player 9 has no chips and is left out, so table 3 counts two players and its low is 500, not
    // 0. Its high of 1200 puts it before table 5 with 900.
    const auto tables = tessaly::TournamentTable::fromPlayers(info->players);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].id, 3);
    ASSERT_EQ(tables[0].players.size(), 2u);
    EXPECT_EQ(tables[0].players[0]->IdPlayer, 10);
    EXPECT_EQ(tables[0].players[1]->IdPlayer, 7);
    EXPECT_EQ(std::tuple(tables[0].high, tables[0].low, tables[0].playersMax), std::tuple(1200, 500, 2));
    EXPECT_EQ(tables[1].id, 5);
    EXPECT_EQ(std::tuple(tables[1].high, tables[1].low, tables[1].playersMax), std::tuple(900, 900, 1));
    // The order of the columns is id, players, lowest stack, highest stack: the low comes before
    // the high.
    EXPECT_EQ(TournamentRows::table(tables[0], true).texts, (QStringList{"3", "2", "500", "1200"}));

    // Equal largest stacks keep the order their first players come in.
    info = details({player(1, 20, 300), player(2, 10, 800), player(3, 20, 800), player(4, 10, 100)});
    // Both tables lead with 800. Table 20 comes first because player 1, the first in the list,
    // sits there, although his own stack is not the largest and 10 is the smaller id.
    const auto tied = tessaly::TournamentTable::fromPlayers(info->players);
    ASSERT_EQ(tied.size(), 2u);
    EXPECT_EQ(tied[0].id, 20);
    EXPECT_EQ(tied[1].id, 10);
    EXPECT_TRUE(tessaly::TournamentTable::fromPlayers({}).empty());
}

TEST_F(TournamentRowsTest, FinishedPlayersRankByPlaceAndTheRestByChips)
{
    auto tournament = entry({});
    tournament->tourneyInfo = details({player(1, 1, 100), player(2, 1, 0, 9), player(3, 1, 700), player(4, 1, 300),
                                       player(5, 1, 0, 8)});
    // Sorts the entry's players in place and has to run before the rows are written: the players
    // still in come first by chips (700, 300, 100), then the finished ones by place.
    tournament->sortPlayersForTournamentPreview();
    QStringList texts;
    for (const auto& p : tournament->tourneyInfo->players)
        texts << TournamentRows::player(*p, false).texts.join(u' ');
    using tessaly::testing::shown;
    // The running players are numbered 1 to 3, the finished ones keep their final places 8 and 9,
    // so the numbers in between do not appear.
    EXPECT_EQ(texts, (QStringList{"1 " + shown("P3") + " 700", "2 " + shown("P4") + " 300", "3 " + shown("P1") + " 100",
                                  "8 " + shown("P5") + " 0", "9 " + shown("P2") + " 0"}));
}

TEST_F(TournamentRowsTest, ColumnsOfEveryRowKind)
{
    const QSize row(1000, 40);
    // Flattens the rectangles into pairs of left edge and width, so five columns give ten numbers.
    const auto widths = [&](LabelRowKind kind) {
        QList<int> shown;
        for (const QRect& rect : LabelColumns::rects(kind, row))
            shown << rect.left() << rect.width();
        return shown;
    };
    // In the five-column kinds the columns stand 2 apart with 2 free at either edge: the first
    // ends at 2 + 218 = 220, the next starts at 222, and the last ends at 792 + 206 = 998.
    EXPECT_EQ(widths(LabelRowKind::five), (QList<int>{2, 218, 222, 188, 412, 188, 602, 188, 792, 206}));
    EXPECT_EQ(widths(LabelRowKind::fiveFirstSmall), (QList<int>{2, 138, 142, 288, 432, 188, 622, 188, 812, 186}));
    EXPECT_EQ(widths(LabelRowKind::fiveFirstBig), (QList<int>{2, 373, 377, 148, 527, 233, 762, 138, 902, 96}));
    // The four plain columns end at 588 + 210 = 798 and leave the rest of the row free.
    EXPECT_EQ(widths(LabelRowKind::four), (QList<int>{2, 160, 164, 210, 376, 210, 588, 210}));
    // Stretched columns have no gaps and fill the row from edge to edge: 0, 130, 480, 730 and
    // 1000.
    EXPECT_EQ(widths(LabelRowKind::fourStretched), (QList<int>{0, 130, 130, 350, 480, 250, 730, 270}));
    EXPECT_EQ(widths(LabelRowKind::three), (QList<int>{2, 326, 330, 326, 658, 340}));
    // A two-label row of 300: 132 each, 20 between them.
    EXPECT_EQ(LabelColumns::rects(LabelRowKind::two, {300, 40}), (QList<QRect>{{8, 0, 132, 40}, {160, 0, 132, 40}}));
    // A row of 10 is too narrow for the columns and their gaps; the widths must stop at 0 and not
    // turn negative.
    for (const QRect& rect : LabelColumns::rects(LabelRowKind::five, {10, 40}))
        EXPECT_GE(rect.width(), 0);
}

TEST_F(TournamentRowsTest, RowWidgetsLayTheirLabelsOutLikeTheLists)
{
    FiveLabelView five;
    EXPECT_EQ(five.texts(), (QStringList{"0", "1", "2", "3", "4"}));
    five.show();
    five.resize(1000, 40);
    five.setUseFirstSmall(true);
    // With both flags set the big first column wins, as the fractions and rectangles below show.
    five.setUseFirstBig(true);
    five.layoutLabels();
    // A second layout must give the same result as the first, so nothing may add up from one pass
    // to the next.
    five.layoutLabels();
    // On the 1000 wide row the columns advance by 375, 150, 235 and 140, each 10 less than its
    // fraction gives: 0.385 would be 385.
    EXPECT_EQ(five.columnWidths(), (QList<double>{0.385, 0.16, 0.245, 0.15}));
    for (int column = 0; column < 5; ++column) {
        LabelText* label = five.labels().at(column);
        EXPECT_EQ(label->tag(), column);
        EXPECT_EQ(label->geometry(), LabelColumns::rects(LabelRowKind::fiveFirstBig, {1000, 40}).at(column));
        EXPECT_EQ(label->maximumNumberOfLines(), 1);
        EXPECT_TRUE(label->alignment() & Qt::AlignLeft);
    }

    // The stretch is read at the first layout and kept.
    FourLabelView four;
    EXPECT_EQ(four.texts(), (QStringList{"0", "1", "2", "3"}));
    four.setStretchLabelsToEdges(true);
    four.show();
    four.resize(1000, 50);
    four.setStretchLabelsToEdges(false);
    // At 800 the second label starts at 130/1000 of the width, 104, and is 350/1000 wide, 280.
    // Those are the stretched shares, although the flag was turned off before this resize.
    four.resize(800, 50);
    EXPECT_EQ(four.labels().at(1)->geometry(), QRect(104, 0, 280, 50));
    four.setAsHeader();
    EXPECT_EQ(four.texts().first(), "#");

    TwoLabelView two;
    two.show();
    two.resize(300, 40);
    EXPECT_EQ(two.labels().at(0)->geometry().width(), 132);
    // QRect::right() is the last pixel inside, hence the - 1: the first label ends at pixel 139,
    // the second starts at 160, and 160 - 139 - 1 is 20.
    EXPECT_EQ(two.labels().at(1)->geometry().left() - two.labels().at(0)->geometry().right() - 1, 20);
    EXPECT_TRUE(two.labels().at(1)->alignment() & Qt::AlignRight);
}

TEST_F(TournamentRowsTest, TheWindowsPanelsAtItsSmallestSize)
{
    // The 300x20 title is centred in the 1250x60 header: (1250 - 300) / 2 = 475 from the left and
    // (60 - 20) / 2 = 20 from the top.
    const auto layout = TournamentWindowLayout::forSize({1250, 750}, {300, 20}, 24);
    EXPECT_EQ(layout.header, QRect(0, 0, 1250, 60));
    // The left column ends at 16 + 270 = 286, so the middle one starts 8 further at 294. The two
    // middle panels and the gap of 20 together are as tall as this one, 580.
    EXPECT_EQ(layout.view1, QRect(16, 80, 270, 580));
    EXPECT_EQ(layout.view2, QRect(294, 80, 582, 280));
    EXPECT_EQ(layout.view3, QRect(294, 380, 582, 280));
    // The structure 8 beside the middle panels, as they are beside the description.
    EXPECT_EQ(layout.view4, QRect(884, 80, 350, 580));
    EXPECT_EQ(layout.title, QRect(475, 20, 300, 20));
    EXPECT_EQ(layout.registerButton, QRect(525, 686, 200, 44));
    // right() is inclusive again, so this leaves 40 free between the countdown and the window's
    // edge.
    EXPECT_EQ(layout.beginsIn.right(), 1250 - 40 - 1);
    EXPECT_NEAR(layout.beginsIn.center().y(), layout.registerButton.center().y(), 1);
}

// The three columns of panels never overlap: at the least size, wider and
// taller, and in a window a small screen keeps narrower than that.
TEST_F(TournamentRowsTest, ThePanelsLieSideBySideAtEverySize)
{
    // The odd size 1251x751 brings out rounding, and the last two are narrower than the least
    // width of 1250.
    for (const QSize window : {QSize(1250, 750), QSize(1251, 751), QSize(1600, 900), QSize(2560, 1440),
                               QSize(1024, 750), QSize(600, 750)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(window.width()).arg(window.height()).toStdString());
        const auto layout = TournamentWindowLayout::forSize(window, {300, 20}, 24);
        const QList<QRect> panels{layout.view1, layout.view2, layout.view3, layout.view4};
        for (qsizetype one = 0; one < panels.size(); ++one)
            for (qsizetype other = one + 1; other < panels.size(); ++other)
                EXPECT_FALSE(panels.at(one).intersects(panels.at(other))) << one + 1 << " and " << other + 1;
        EXPECT_EQ(layout.view2.left() - layout.view1.right() - 1, 8);
        EXPECT_GE(layout.view2.width(), 0);
        EXPECT_EQ(layout.view3.width(), layout.view2.width());
        // A narrower window only has to keep its panels apart and their widths from going
        // negative; the right column's gap of 8 and margin of 16 are asked for from 1250 on.
        if (window.width() >= 1250) {
            EXPECT_EQ(layout.view4.left() - layout.view2.right() - 1, 8);
            EXPECT_EQ(layout.view4.right(), window.width() - 16 - 1);
        }
    }
}

} // namespace
} // namespace varnel::testing
