// The spin-and-go prize reel: where it stops, its clock, a second
// announcement, what a step repaints, and which announcements a table
// window takes.
#include "app/controls/ImageItem.h"
#include "app/table/SpinNGoMacView.h"
#include "engine/connection/ServerMsg.h"
#include "tests/app/game/PaintRecorder.h"
#include "tests/app/table/TablesideFixture.h"

#include <QImage>

namespace varnel::testing {
namespace {

class SpinReelTest : public TablesideViewFixture<SpinNGoMacView> {
protected:
    // The reel row at the middle of its glass.
    int rowShown() const { return popup->rowShown(); }
};

TEST_F(SpinReelTest, StopRowsOfTheMultipliers)
{
    const QList<std::pair<qint64, std::optional<int>>> cases{
        {2, 40}, {3, 0}, {240, 80}, {2400, 50}, {5, std::nullopt}, {0, std::nullopt}};
    for (const auto& [multiplier, row] : cases)
        EXPECT_EQ(SpinNGoMacView::stopRow(multiplier), row) << multiplier;
    EXPECT_EQ(popup->reelLabels().size(), 90);
    EXPECT_EQ(popup->reelLabels().value(40), QStringLiteral("X2"));
}

TEST_F(SpinReelTest, ScrollsBlinksStopsOnTheDrawAndCloses)
{
    popup->run(2);
    ASSERT_TRUE(popup->isShowing());
    EXPECT_FALSE(popup->shouldStop());
    EXPECT_EQ(popup->reelOffset(), 0);
    clock().advance(400);
    EXPECT_EQ(popup->reelOffset(), 400) << "40 points every 0.04 s";
    clock().advance(100);
    EXPECT_EQ(popup->backgroundTick(), 2);
    clock().advance(500);
    EXPECT_EQ(popup->backgroundTick(), 1);

    clock().advance(4000);
    EXPECT_TRUE(popup->shouldStop());
    EXPECT_FALSE(popup->isRunning());
    EXPECT_EQ(rowShown(), 40);
    const int stopped = popup->reelOffset();
    clock().advance(1000);
    EXPECT_EQ(popup->reelOffset(), stopped);
    EXPECT_TRUE(popup->isShowing());
    clock().advance(500);
    EXPECT_FALSE(popup->isShowing());
}

// The frame's glass (its picture's 18..112 of 130 in height, scaled to the
// 200-high box) shows the reel from top to bottom, not a black pane above it.
TEST_F(SpinReelTest, TheReelFillsTheFramesGlass)
{
    popup->run(240);
    clock().advance(SpinNGoMacView::runMs);
    QCoreApplication::processEvents();
    const QImage box = canvas->grab(popup->box()).toImage();
    const auto lit = [](QRgb pixel) { return qGray(pixel) > 40; };
    for (int y : {36, 60, 150, 165})
        EXPECT_TRUE(lit(box.pixel(box.width() / 2, y))) << "row " << y << " of the glass is dark";
}

// The title stands on the frame above its top row of bulbs, whatever the
// box's size, not with the bulbs running through its letters; the box
// lays its title out there.
TEST_F(SpinReelTest, TheTitleStandsClearOfTheBulbs)
{
    for (const QSizeF size : {QSizeF(300, 200), QSizeF(200, 130), QSizeF(150, 100), QSizeF(420, 280)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << " x " << size.height());
        const QRectF bulbs = SpinNGoMacView::topBulbs(size);
        const QRectF title = SpinNGoMacView::titleDrawing(size);
        EXPECT_FALSE(title.intersects(bulbs));
        EXPECT_LE(title.bottom(), bulbs.top());
        EXPECT_GE(title.bottom(), bulbs.top() - 3) << "the title floats off the frame";
        EXPECT_GE(title.left(), 0);
        EXPECT_LE(title.right(), size.width());
        EXPECT_TRUE(QRectF(SpinNGoMacView::titleRect(size)).contains(title));

        popup->resizeBox(size);
        popup->run(240);
        const QRect box = popup->box();
        EXPECT_EQ(popup->spinLogo()->rect(), QRectF(SpinNGoMacView::titleRect(size).translated(box.topLeft())));
    }
}

// The reel runs in the box as the table's canvas paints it: a step moves
// the reel and repaints the glass alone, not the frame, the logo or the
// table under the veil; the frame's blink repaints the frame, in the box.
TEST_F(SpinReelTest, AStepRepaintsTheGlassAlone)
{
    popup->run(240);
    clock().advance(CanvasPopup::fadeMs);
    ASSERT_FALSE(popup->isFading());
    QCoreApplication::processEvents();
    const QRect glass = popup->reelItem()->rect().toAlignedRect();
    EXPECT_EQ(glass, SpinNGoMacView::reelRect(popup->boxSize()).translated(popup->box().topLeft()));
    const QImage before = canvas->grab(glass).toImage();

    PaintRecorder painted(canvas);
    const int offset = popup->reelOffset();
    clock().advance(SpinNGoMacView::scrollStepMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(popup->reelOffset(), offset + SpinNGoMacView::scrollStep);
    ASSERT_GT(painted.paints, 0);
    EXPECT_TRUE(QRegion(glass).contains(painted.painted.boundingRect()))
        << "repainted past the glass: " << painted.painted.boundingRect().width() << "x"
        << painted.painted.boundingRect().height();
    EXPECT_NE(canvas->grab(glass).toImage(), before) << "the reel moved in the glass";

    // The next blink of the frame (each blinkMs from the run's start).
    painted.clear();
    const int tick = popup->backgroundTick();
    clock().advance(SpinNGoMacView::blinkMs - CanvasPopup::fadeMs - SpinNGoMacView::scrollStepMs);
    QCoreApplication::processEvents();
    ASSERT_NE(popup->backgroundTick(), tick);
    EXPECT_TRUE(QRegion(popup->box()).contains(painted.painted.boundingRect()));
}

TEST_F(SpinReelTest, AMultiplierOffTheReelStopsWhereItIsAndStillCloses)
{
    popup->run(5);
    clock().advance(SpinNGoMacView::runMs);
    const int at = popup->reelOffset();
    EXPECT_GT(at, 0);
    clock().advance(SpinNGoMacView::closeDelayMs);
    EXPECT_EQ(popup->reelOffset(), at);
    EXPECT_FALSE(popup->isShowing());
}

TEST_F(SpinReelTest, ASecondAnnouncementRestartsTheRun)
{
    popup->run(3);
    clock().advance(3000);
    const int before = clock().pendingCount();
    popup->run(240);
    EXPECT_EQ(clock().pendingCount(), before) << "the timers are replaced, not added";
    EXPECT_EQ(popup->reelOffset(), 0);
    clock().advance(4000);
    EXPECT_FALSE(popup->shouldStop()) << "the first run's stop is gone";
    clock().advance(1000);
    EXPECT_TRUE(popup->shouldStop());
    EXPECT_EQ(rowShown(), 80);
}

TEST_F(SpinReelTest, OnlyTheTablesOwnTournamentRunsIt)
{
    auto table = openTable();
    table->info = snapshot(tableId, QJsonArray{seat(me, "me", 500)}, QJsonObject{{"IdTournament", 77}});
    const auto announcement = [](qint64 tournament, qint64 multiplier) {
        return QVariant::fromValue(tessaly::ServerMsg(tessaly::JsonReader(
            QJsonObject{{"MsgType", 65}, {"IdTournament", tournament}, {"Value", multiplier}})));
    };
    EXPECT_EQ(SpinNGoMacView::announcedMultiplier(announcement(78, 10), tableId), std::nullopt);
    EXPECT_EQ(SpinNGoMacView::announcedMultiplier(QVariant(qint64(77)), tableId), std::nullopt);
    EXPECT_EQ(SpinNGoMacView::announcedMultiplier(announcement(77, 10), tableId + 1), std::nullopt)
        << "a table that is not open";
    EXPECT_EQ(SpinNGoMacView::announcedMultiplier(announcement(77, 10), tableId), 10);
}

} // namespace
} // namespace varnel::testing
