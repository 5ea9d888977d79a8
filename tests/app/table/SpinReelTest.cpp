// The spin-and-go prize reel: where it stops, its clock, a second
// announcement, and which announcements a table window takes.
#include "app/controls/PokerImageView.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/table/SpinNGoMacView.h"
#include "engine/connection/ServerMsg.h"
#include "tests/app/table/TablesideFixture.h"

#include <QImage>
#include <QListView>
#include <QScrollBar>

namespace varnel::testing {
namespace {

class SpinReelTest : public TablesideViewFixture<SpinNGoMacView> {
protected:
    // The reel row at the middle of its window.
    int rowShown() const
    {
        QListView* list = popup->tableView();
        return list->indexAt(QPoint(list->viewport()->width() / 2, list->viewport()->height() / 2)).row();
    }
};

TEST_F(SpinReelTest, StopRowsOfTheMultipliers)
{
    const QList<std::pair<qint64, std::optional<int>>> cases{
        {2, 40}, {3, 0}, {240, 80}, {2400, 50}, {5, std::nullopt}, {0, std::nullopt}};
    for (const auto& [multiplier, row] : cases)
        EXPECT_EQ(SpinNGoMacView::stopRow(multiplier), row) << multiplier;
    EXPECT_EQ(popup->tableView()->model()->rowCount(), 90);
    EXPECT_EQ(popup->tableView()->model()->index(40, 0).data().toString(), QStringLiteral("X2"));
}

TEST_F(SpinReelTest, ScrollsBlinksStopsOnTheDrawAndCloses)
{
    popup->run(2, &host);
    ASSERT_TRUE(popup->isShowing());
    EXPECT_FALSE(popup->shouldStop());
    EXPECT_EQ(popup->tableView()->verticalScrollBar()->value(), 0);
    clock().advance(400);
    EXPECT_EQ(popup->tableView()->verticalScrollBar()->value(), 400) << "40 points every 0.04 s";
    clock().advance(100);
    EXPECT_EQ(popup->backgroundTick(), 2);
    clock().advance(500);
    EXPECT_EQ(popup->backgroundTick(), 1);

    clock().advance(4000);
    EXPECT_TRUE(popup->shouldStop());
    EXPECT_FALSE(popup->isRunning());
    EXPECT_EQ(rowShown(), 40);
    const int stopped = popup->tableView()->verticalScrollBar()->value();
    clock().advance(1000);
    EXPECT_EQ(popup->tableView()->verticalScrollBar()->value(), stopped);
    EXPECT_TRUE(popup->isShowing());
    clock().advance(500);
    EXPECT_FALSE(popup->isShowing());
}

// The frame's glass (its picture's 18..112 of 130 in height, scaled to the
// 200-high box) shows the reel from top to bottom, not a black pane above it.
TEST_F(SpinReelTest, TheReelFillsTheFramesGlass)
{
    popup->run(240, &host);
    clock().advance(SpinNGoMacView::runMs);
    const QImage box = popup->containerView()->grab().toImage();
    const auto lit = [](QRgb pixel) { return qGray(pixel) > 40; };
    for (int y : {36, 60, 150, 165})
        EXPECT_TRUE(lit(box.pixel(box.width() / 2, y))) << "row " << y << " of the glass is dark";
}

TEST_F(SpinReelTest, AMultiplierOffTheReelStopsWhereItIsAndStillCloses)
{
    popup->run(5, &host);
    clock().advance(SpinNGoMacView::runMs);
    const int at = popup->tableView()->verticalScrollBar()->value();
    EXPECT_GT(at, 0);
    clock().advance(SpinNGoMacView::closeDelayMs);
    EXPECT_EQ(popup->tableView()->verticalScrollBar()->value(), at);
    EXPECT_FALSE(popup->isShowing());
}

TEST_F(SpinReelTest, ASecondAnnouncementRestartsTheRun)
{
    popup->run(3, &host);
    clock().advance(3000);
    const int before = clock().pendingCount();
    popup->run(240, &host);
    EXPECT_EQ(clock().pendingCount(), before) << "the timers are replaced, not added";
    EXPECT_EQ(popup->tableView()->verticalScrollBar()->value(), 0);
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
