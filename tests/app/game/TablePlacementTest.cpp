// Where a table window puts the panels of its lower right corner: the
// waiting list (and its collapsed head), the draw-game buttons and the
// pre-action strip over the betting bar, for each size class, with the
// straddle box under the table; and the waiting list's collapse and
// expansion in a window served by the scripted server.
#include "app/controls/ButtonItem.h"
#include "app/controls/MacButton.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/TextItem.h"
#include "app/game/GameBottomContainerView.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/TableWindowChrome.h"
#include "app/table/BetButton.h"
#include "app/table/BetButtonItem.h"
#include "app/table/BettingView.h"
#include "app/table/HandView.h"
#include "app/table/MacGameSize.h"
#include "app/table/PreBettingView.h"
#include "app/table/TableActionControls.h"
#include "app/table/TableExtraDetailView.h"
#include "app/table/TripleDrawButtonContainer.h"
#include "app/table/WaitingListView.h"
#include "engine/foundation/ServerText.h"
#include "engine/table/PlayerTurnCardsReturnChange.h"
#include "engine/table/TableInfo.h"
#include "tests/app/game/TableWindowFixture.h"
#include "tests/support/ShownText.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QFontMetrics>
#include <QFontMetricsF>

namespace varnel::testing {
namespace {

using tessaly::testing::shown;

// A window of each size class, as the window's frame picks it.
struct SizeClassRow {
    QSizeF window;
    MacGameSize size;
};
const SizeClassRow sizeClassRows[] = {
    {{650, 466.25}, MacGameSize::verySmall},
    {{800, 600}, MacGameSize::small},
    {{1000, 700}, MacGameSize::medium},
    {{1400, 1000}, MacGameSize::big},
};

TEST(TablePlacementGeometryTest, CornerPanelsKeepTheirSizeAndCornerAtEveryWindowSize)
{
    struct Row {
        QSizeF window;
        QRectF waitingList;
        QRectF waitingListHead;
        QRectF drawButtons;
    };
    const Row rows[] = {
        {{650, 466.25}, {450, 266.25, 200, 200}, {450, 422.25, 200, 200}, {478, 394.25, 160, 60}},
        {{1000, 700}, {800, 500, 200, 200}, {800, 656, 200, 200}, {828, 628, 160, 60}},
        {{1400, 1000}, {1200, 800, 200, 200}, {1200, 956, 200, 200}, {1228, 928, 160, 60}},
        // Narrower than the panel: it keeps its size and hangs off the left.
        {{150, 120}, {-50, -80, 200, 200}, {-50, 76, 200, 200}, {-22, 48, 160, 60}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.window.width()));
        EXPECT_EQ(TableActionControls::waitingListFrame(row.window, true), row.waitingList);
        EXPECT_EQ(TableActionControls::waitingListFrame(row.window, false), row.waitingListHead);
        EXPECT_EQ(TableActionControls::drawButtonsFrame(row.window), row.drawButtons);
    }
}

// The tournament details hang 10 inside the right edge, 20 below the sit-out
// button, and keep to their 140 x 92 however small the window; their longest
// line still fits at the smallest size class.
TEST(TablePlacementGeometryTest, TournamentDetailsSitBelowTheSitOutButtonAndTheirLinesFit)
{
    for (const SizeClassRow& row : sizeClassRows) {
        SCOPED_TRACE(::testing::PrintToString(row.window.width()));
        const QRectF sitOut = sitOutButtonFrame(row.window, row.size);
        const QRectF details = TableActionControls::detailsFrame(row.window, row.size);
        EXPECT_EQ(details.size(), QSizeF(140, 92));
        EXPECT_EQ(details.right(), row.window.width() - 10);
        EXPECT_EQ(details.top(), sitOut.bottom() + 20);
        EXPECT_TRUE(QRectF(QPointF(), row.window).contains(details));
        EXPECT_FALSE(details.intersects(leaveButtonFrame(row.window, row.size)));
    }
    const QStringList lines{"My Position: 12", "Players still in:118/120", " Blind increase: Next Hand",
                            "Game Break: Currently", "First Prize: $12,345.67"};
    QFont twelve;
    twelve.setPointSizeF(12);
    const QFont font = MacButton::fittedFont(twelve, lines, 140 - 8);
    EXPECT_GE(font.pointSizeF(), 6);
    EXPECT_LE(font.pointSizeF(), 12);
    const QFontMetricsF metrics(font);
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), 132) << line.toStdString();
    // Lines that fit keep the full size.
    EXPECT_EQ(MacButton::fittedFont(twelve, {"N/A"}, 132).pointSizeF(), 12);
}

// Where something stands in their way, the details go beside the leave and
// sit-out buttons (8 left of them, level with the leave button's top),
// moved down below what stands across their top (the table's name); where
// neither place is clear, the larger of the two cut to what is: narrowed by
// what stands at its top rows, shortened by what stands lower down. Shown
// at the medium class's 1000 x 681.
TEST(TablePlacementGeometryTest, RulingTheTournamentDetailsKeepClearOfWhatStandsInTheirWay)
{
    const QSizeF window(1000, 681);
    const MacGameSize size = MacGameSize::medium;
    const QRectF under(850, 162, 140, 92);
    const QRectF beside(784, 10, 140, 92);
    // The right-hand seat with its cards above it, and the corner seat
    // beside it, as the medium class places them there.
    const QRectF sideSeat(777, 234, 144, 52);
    const QRectF sideCards(811, 190, 76, 50);
    const QRectF cornerSeat(633, 133, 144, 52);
    struct Row {
        const char* what;
        QList<QRectF> keepOut;
        QRectF expected;
    };
    const Row rows[] = {
        {"nothing in the way", {}, under},
        {"seats left of the box", {cornerSeat, QRectF(700, 240, 60, 20)}, under},
        {"the side seat's cards under the button", {sideSeat, sideCards, cornerSeat}, beside},
        {"and a long table name across the top",
         {sideSeat, sideCards, cornerSeat, QRectF(76, 12, 848, 18)},
         QRectF(784, 34, 140, 92)},
        // Both places blocked: beside, narrowed past the corner seat's cards
        // at its top rows and shortened above the side seat's.
        {"seats everywhere",
         {QRectF(800, 150, 110, 40), QRectF(950, 220, 60, 20), QRectF(700, 10, 100, 20), QRectF(880, 60, 40, 10)},
         QRectF(804, 10, 120, 46)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QRectF place = TableActionControls::detailsFrame(window, size, row.keepOut);
        EXPECT_EQ(place, row.expected);
        for (const QRectF& out : row.keepOut)
            EXPECT_FALSE(out.intersects(place));
    }
}

// The table's name keeps 8 clear of the leave button on its right and so,
// centred on the table, of the add-chips button on its left; a longer name is
// cut to that room.
TEST(TablePlacementGeometryTest, RulingTheTableNameIsCutToTheRoomLeftOfTheLeaveButton)
{
    const qreal rooms[] = {538, 668, 848, 1228};
    for (const SizeClassRow& row : sizeClassRows) {
        SCOPED_TRACE(int(row.size));
        const qreal centre = row.window.width() / 2;
        const qreal room = rooms[int(row.size)];
        EXPECT_EQ(tableNameFrame(row.window, row.size, centre, {2000, 18}), QRectF(centre - room / 2, 12, room, 18));
        EXPECT_EQ(tableNameFrame(row.window, row.size, centre, {100, 18}), QRectF(centre - 50, 12, 100, 18));
        const QRectF leave = leaveButtonFrame(row.window, row.size);
        EXPECT_EQ(tableNameFrame(row.window, row.size, centre, {2000, 18}).right(), leave.left() - 8);
    }
    // No room at all: nothing shows rather than a negative width.
    EXPECT_EQ(tableNameFrame({100, 80}, MacGameSize::verySmall, 50, {300, 18}), QRectF(50, 12, 0, 18));
}

TEST(TablePlacementGeometryTest, ThePreActionStripCoversTheLowestTenthsOfTheBar)
{
    // Three tenths of the bar's height, its full width, on its bottom edge.
    const qreal stripHeights[] = {30, 40.8, 51.84, 51.84};
    for (const SizeClassRow& row : sizeClassRows) {
        SCOPED_TRACE(int(row.size));
        const QRectF bar = TableActionControls::barFrame(row.window, row.size);
        const QRectF strip = TableActionControls::preActionFrame(bar);
        EXPECT_DOUBLE_EQ(strip.height(), stripHeights[int(row.size)]);
        EXPECT_DOUBLE_EQ(strip.bottom(), bar.bottom());
        EXPECT_DOUBLE_EQ(strip.left(), bar.left());
        EXPECT_DOUBLE_EQ(strip.width(), bar.width());
    }
}

class TablePlacementTest : public TableWindowFixture {
protected:
    static std::shared_ptr<tessaly::ActiveTableModel> model()
    {
        return tessaly::TableManager::shared().activeTableWithId(publicTable);
    }
    // The window resized as the player would drag it; the window picks the
    // size class from its frame.
    static QSize resize(GameViewController* controller, const QSizeF& size)
    {
        controller->view()->window()->resize(size.toSize());
        QCoreApplication::processEvents();
        return controller->view()->size();
    }
};

// The lines share a font that fits the box's width and, down to the
// smallest that reads, its height; a box too low for all of them shows
// those that fit, from the top.
TEST_F(TablePlacementTest, TheDetailsLinesFitTheirBoxOrShowTheFirstOnes)
{
    const QStringList lines{"My position: 12", "Players still in:118/120", " Blind increase: Next Hand",
                            "Game Break: Currently", "First Prize: $12,345.67"};
    struct Row {
        QSize box;
        int shown;
    };
    const Row rows[] = {{{140, 92}, 5}, {{140, 70}, 5}, {{140, 46}, 3}, {{140, 30}, 2}, {{140, 8}, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.box.height()));
        const TableExtraDetailView::Fit fit = TableExtraDetailView::fit(lines, row.box);
        EXPECT_EQ(fit.lines, row.shown);
        const QFontMetrics metrics(fit.font);
        EXPECT_LE(metrics.height() * fit.lines, row.box.height() - 8);
        EXPECT_LE(fit.font.pointSizeF(), 12);
        if (fit.lines < lines.size())
            EXPECT_GE(fit.font.pointSizeF(), 7);
        for (const QString& line : lines)
            EXPECT_LE(QFontMetricsF(fit.font).horizontalAdvance(line), row.box.width() - 8) << line.toStdString();
    }
}

TEST_F(TablePlacementTest, TheWaitingListCollapsesToItsHeadAndComesBack)
{
    // Five players at a table of five: the waiting list is offered.
    GameViewController* controller = open(publicTable, false, {{"MaxPlayers", 5}});
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(waitForSnapshot(controller));
    WaitingListView* list = controller->actionControls()->waitingList();
    ItemCanvas* surface = controller->gameContainerView();
    // The panel's place is on the surface, given in the window: the surface
    // spans the window from its corner.
    ASSERT_EQ(surface->pos(), QPoint());
    QSize view = resize(controller, {1000, 700});
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->geometry(), QRect(view.width() - 200, view.height() - 200, 200, 200));
    ButtonItem* join = list->joinLeaveButton();
    EXPECT_TRUE(join->isVisible());
    EXPECT_TRUE(controller->view()->rect().contains(join->rect().toAlignedRect()));

    // Collapsed: only the head with its caption and the button stays in
    // the window; the list and the join button take no clicks.
    const QPointF joinAt = join->rect().center();
    clickItem(*list->exitButton());
    EXPECT_FALSE(list->isShown());
    EXPECT_EQ(list->geometry(), QRect(view.width() - 200, view.height() - 44, 200, 200));
    EXPECT_EQ(controller->view()->rect().intersected(list->geometry()).height(), 44);
    EXPECT_TRUE(list->exitButton()->rect().bottom() - list->geometry().top() < 44);
    EXPECT_TRUE(list->caption()->isVisible());
    EXPECT_FALSE(list->names()->isVisible());
    EXPECT_FALSE(join->isVisible());
    EXPECT_NE(surface->itemAt(joinAt), join);

    // A refresh and a new size keep it collapsed in the new corner.
    controller->reloadTableControls();
    view = resize(controller, {800, 600});
    EXPECT_EQ(list->geometry(), QRect(view.width() - 200, view.height() - 44, 200, 200));
    EXPECT_FALSE(join->isVisible());

    // Expanded again: the whole panel, the list and the button usable.
    clickItem(*list->exitButton());
    EXPECT_TRUE(list->isShown());
    EXPECT_EQ(list->geometry(), QRect(view.width() - 200, view.height() - 200, 200, 200));
    EXPECT_TRUE(list->names()->isVisible());
    EXPECT_TRUE(join->isVisible());
    EXPECT_EQ(surface->itemAt(join->rect().center()), join);
}

TEST_F(TablePlacementTest, RulingTheHandNumberKeepsClearOfTheWaitingListAtEverySizeClass)
{
    // Five players at a table of five: the waiting list is offered.
    GameViewController* controller = open(publicTable, false, {{"MaxPlayers", 5}});
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(waitForSnapshot(controller));
    WaitingListView* list = controller->actionControls()->waitingList();
    HandView* number = controller->currentHandIDView();
    // The badge's place and the list's are on the surface, which spans the
    // window from its corner.
    ASSERT_EQ(controller->gameContainerView()->pos(), QPoint());
    for (const SizeClassRow& row : sizeClassRows) {
        SCOPED_TRACE(int(row.size));
        const QSize view = resize(controller, row.window);
        ASSERT_EQ(controller->gameSize(), row.size);
        ASSERT_TRUE(list->isVisible());
        ASSERT_TRUE(number->isVisible());
        const QRect place = number->rect().toAlignedRect();
        EXPECT_FALSE(place.intersects(list->geometry()));
        EXPECT_TRUE(QRect(QPoint(), view).contains(place));
        // Collapsed, the list lies lower still: nothing to move.
        clickItem(*list->exitButton());
        QCoreApplication::processEvents();
        EXPECT_FALSE(number->rect().toAlignedRect().intersects(list->geometry()));
        clickItem(*list->exitButton());
        QCoreApplication::processEvents();
    }
}

TEST_F(TablePlacementTest, RulingALongTableNameIsElidedClearOfTheLeaveButtonAtEverySizeClass)
{
    // Wider than the widest window's room.
    const QString name = QStringLiteral("The Friday Night Deep Stack Marathon of the Northern Hemisphere, "
                                        "Second Chance Table Number Twelve, for the Regulars of the Old Harbour "
                                        "Card Room and Their Friends, Guests and Sponsors, Open Every Night");
    GameViewController* controller = open(publicTable, false, {{"Name", name}});
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(waitForSnapshot(controller));
    TextItem* header = controller->tableNameLabel();
    for (const SizeClassRow& row : sizeClassRows) {
        SCOPED_TRACE(int(row.size));
        resize(controller, row.window);
        ASSERT_EQ(controller->gameSize(), row.size);
        ASSERT_TRUE(header->isVisible());
        EXPECT_FALSE(header->rect().intersects(controller->chrome()->leaveBtn()->rect()));
        EXPECT_FALSE(header->rect().intersects(controller->chrome()->buyChipsBtn()->rect()));
        EXPECT_TRUE(header->text().startsWith(shown("The Friday").chopped(1))) << header->text().toStdString();
        EXPECT_TRUE(header->text().contains(QChar(0x2026))) << header->text().toStdString();
        EXPECT_LE(QFontMetrics(header->font()).horizontalAdvance(header->text()), header->rect().width());
        // Read out as far as any name is shown, without the marks a reader
        // does its own bidi for.
        EXPECT_EQ(header->accessibleName(), tessaly::plainServerText(name));
    }
}

TEST_F(TablePlacementTest, DrawButtonsPreActionsAndStraddleBoxTakeTheirPlacesAtEverySizeClass)
{
    GameViewController* controller = open(publicTable, false, {{"Variant2", 17}});
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(waitForSnapshot(controller));
    QJsonObject me = player(userID, "demo", 100000);
    me.insert("Cards", QJsonArray{QJsonObject{{"Number", 14}, {"Suit", 1}}, QJsonObject{{"Number", 7}, {"Suit", 2}}});
    model()->info->players[2] = tessaly::Player(tessaly::JsonReader(me));
    controller->reloadTable();

    // The user's draw turn shows the pair in the window's corner.
    askForTheDraw(controller);
    ASSERT_FALSE(HasFatalFailure());
    TableActionControls* controls = controller->actionControls();
    TripleDrawButtonContainer* draw = controls->tripleDrawButtons();
    PreBettingView* strip = controls->preBettingView();
    for (const SizeClassRow& row : sizeClassRows) {
        SCOPED_TRACE(int(row.size));
        const QSize view = resize(controller, row.window);
        ASSERT_EQ(controller->gameSize(), row.size);
        ASSERT_TRUE(draw->isVisible());
        // On the surface, which spans the window from its origin.
        EXPECT_EQ(draw->geometry(), QRect(view.width() - 172, view.height() - 72, 160, 60));
        // Side by side, 8 apart, each as tall as the stock picture and
        // centred in the row, where the row of button widgets put them.
        const QPointF corner = QRectF(draw->geometry()).topLeft();
        EXPECT_EQ(draw->standPatButton()->rect(), QRectF(corner + QPointF(0, 6), QSizeF(76, 48)));
        EXPECT_EQ(draw->discardButton()->rect(), QRectF(corner + QPointF(84, 6), QSizeF(76, 48)));
        const QRectF bar = TableActionControls::barFrame(QSizeF(view), row.size);
        EXPECT_EQ(strip->geometry(), TableActionControls::preActionFrame(bar).toRect());
        // The straddle box in the lower left corner of the bar under the
        // table, 4 in from its edges.
        GameBottomContainerView* bottom = controller->chrome()->gameBottomContainerView();
        const QRectF under = bottom->place();
        EXPECT_EQ(bottom->sitoutCheckBox()->rect(), QRectF(under.left() + 4, under.bottom() - 34, 120, 30));
    }
}

// A side button keeps its square while the title fits in it and otherwise
// grows by what the title lacks (with its margins), leftwards and down: the
// right and top edges stay where the window's corner puts them.
TEST(TablePlacementGeometryTest, SideButtonsGrowLeftAndDownToHoldTheirTitles)
{
    struct Row {
        QSizeF title;
        QRectF expected;
    };
    const QRectF square(600, 62, 40, 40);
    const Row rows[] = {
        {{20, 10}, square},                    // fits
        {{32, 34}, square},                    // fits to the margin
        {{41.2, 10}, {590, 62, 50, 40}},       // too wide: 42 + 8
        {{20, 40}, {600, 62, 40, 46}},         // too tall: 40 + 6
        {{52, 61.5}, {580, 62, 60, 68}},       // both
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.title.width()));
        const QRectF frame = sideButtonFrame(square, row.title);
        EXPECT_EQ(frame, row.expected);
        EXPECT_EQ(frame.right(), square.right());
        EXPECT_EQ(frame.top(), square.top());
    }
}

} // namespace
} // namespace varnel::testing
