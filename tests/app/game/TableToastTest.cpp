// The toasts over a table window: painted by its canvas, over the whole
// table, on the clock of animations, and out of the pointer's way.
#include "app/controls/PaintedItem.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/TableToast.h"
#include "app/game/TableToasts.h"
#include "app/game/ToastMotion.h"
#include "app/table/PokerPlayerCell.h"
#include "tests/app/game/PaintRecorder.h"
#include "tests/app/game/TableWindowFixture.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace varnel::testing {
namespace {

const QString winner = QStringLiteral("Ada wins 5.00 with a pair of nines");

class TableToastTest : public TableWindowFixture {
protected:
    GameViewController* openTable()
    {
        GameViewController* controller = open(publicTable);
        EXPECT_NE(controller, nullptr);
        EXPECT_TRUE(waitForSnapshot(controller));
        // What the table's own opening still moves has settled.
        clock().advance(2000);
        settle();
        return controller;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    static QImage picture(QWidget* surface) { return surface->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Each channel of the pixel is the one under it darkened by that share
    // of black, to a rounding.
    static bool darkened(QRgb under, QRgb now, double black)
    {
        const auto near = [black](int a, int b) { return std::abs(qRound(a * (1 - black)) - b) <= 2; };
        return near(qRed(under), qRed(now)) && near(qGreen(under), qGreen(now)) && near(qBlue(under), qBlue(now));
    }
    // The widgets shown in the window.
    static QList<QWidget*> shownWidgets(QWidget* root)
    {
        QList<QWidget*> shown;
        for (QWidget* widget : root->findChildren<QWidget*>())
            if (widget->isVisible())
                shown << widget;
        return shown;
    }
    // What a screen reader reads of the canvas by that name.
    static QAccessibleInterface* read(QWidget* surface, const QString& name)
    {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(surface);
        for (int i = 0; reader && i < reader->childCount(); ++i) {
            QAccessibleInterface* child = reader->child(i);
            if (child && child->text(QAccessible::Name) == name)
                return child;
        }
        return nullptr;
    }
    static bool onCanvas(const MacGameContainerView& surface, const PaintedItem* item)
    {
        const auto& items = surface.stacked();
        return item && std::find(items.begin(), items.end(), item) != items.end();
    }
};

TEST_F(TableToastTest, AToastIsPaintedOverTheWholeTableAndLetsEveryClickThrough)
{
    GameViewController* controller = openTable();
    MacGameContainerView* surface = controller->gameContainerView();
    QList<qint64> notes;
    controller->presentPlayerNote = [&](qint64 id) { notes << id; };
    const QList<QWidget*> widgets = shownWidgets(controller->view());
    const QImage bare = picture(surface);
    // What takes a click at each place of the canvas.
    const auto clickTargets = [&] {
        QList<const PaintedItem*> targets;
        for (int y = 0; y < surface->height(); y += 8)
            for (int x = 0; x < surface->width(); x += 8)
                targets << surface->itemAt(QPointF(x, y));
        return targets;
    };
    const QList<const PaintedItem*> targets = clickTargets();

    QPointer<TableToast> toast = controller->toasts()->show(winner, 2.0);
    ASSERT_NE(toast, nullptr);
    clock().advance(ToastMotion::slideMs + 1000);
    settle();
    ASSERT_TRUE(toast);
    EXPECT_EQ(controller->toasts()->shown(), QList<TableToast*>{toast.data()});
    const QRect box = toast->box()->rect().toAlignedRect();
    ASSERT_TRUE(surface->rect().contains(box));
    ASSERT_GT(box.height(), 0);

    EXPECT_EQ(shownWidgets(controller->view()), widgets) << "no widget added";
    EXPECT_EQ(controller->view()->childAt(box.center()), surface);

    // The veil darkens the whole table by a fifth; the box's fill, over the
    // veil, by another 60 %, and the text is drawn white in it.
    const QImage shown = picture(surface);
    for (const QPoint& point : {QPoint(2, 2), QPoint(surface->width() - 3, surface->height() - 3),
                                QPoint(surface->width() / 2, box.bottom() + 20)}) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(point.x()).arg(point.y()).toStdString());
        EXPECT_TRUE(darkened(bare.pixel(point), shown.pixel(point), 0.2));
    }
    const QPoint fill(box.left() + 4, box.center().y());
    EXPECT_TRUE(darkened(bare.pixel(fill), shown.pixel(fill), 0.68));
    int white = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            white += qGray(shown.pixel(x, y)) > 230 ? 1 : 0;
    EXPECT_GT(white, 50) << "the text";

    // Read by its text, where it shows.
    QAccessibleInterface* reading = read(surface, winner);
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->role(), QAccessible::StaticText);
    EXPECT_EQ(reading->rect(), QRect(surface->mapToGlobal(box.topLeft()), box.size()));

    // Every click goes where it went without it, under the box too.
    EXPECT_EQ(clickTargets(), targets);
    const PokerPlayerCell* under = nullptr;
    for (const PokerPlayerCell* seat : surface->playerCells())
        if (seat->isVisible() && seat->isLive() && !seat->isEmpty() && box.contains(seat->rect().center().toPoint()))
            under = seat;
    ASSERT_NE(under, nullptr) << "a seat under the box";
    QTest::mouseClick(surface, Qt::LeftButton, {}, under->rect().center().toPoint());
    ASSERT_EQ(notes.size(), 1) << "the seat under the box answered";
    EXPECT_NE(notes.first(), 0);
}

// The toast slides in from the right as it fades in over 0.4 s, stays for
// its seconds (within 0..60) from the end of the fade in, slides out to the
// left as it fades out over 0.4 s, and is gone from the canvas and the
// reader.
TEST_F(TableToastTest, AToastComesStaysAndGoesOnTheClock)
{
    GameViewController* controller = openTable();
    MacGameContainerView* surface = controller->gameContainerView();
    struct Case {
        double seconds;
        int stayMs;
    };
    const Case cases[] = {{2.0, 2000}, {0.0, 0}, {-3.0, 0}, {1.5, 1500}, {90.0, 60000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        QPointer<TableToast> toast = controller->toasts()->show(winner, c.seconds);
        ASSERT_NE(toast, nullptr);
        const PaintedItem* veil = toast->veil();
        const PaintedItem* box = toast->box();
        EXPECT_GE(box->rect().left(), surface->width()) << "just in from the right";

        clock().advance(ToastMotion::slideMs / 2);
        const QRectF halfway = box->rect();
        clock().advance(ToastMotion::slideMs / 2);
        const QRectF resting = box->rect();
        EXPECT_GT(halfway.left(), resting.left());
        EXPECT_LT(halfway.left(), surface->width());
        EXPECT_EQ(halfway.top(), resting.top());
        EXPECT_NEAR(resting.center().x(), surface->width() / 2.0, 1);
        EXPECT_NEAR(resting.center().y(), surface->height() / 4.0, 1);

        clock().advance(c.stayMs);
        EXPECT_EQ(box->rect(), resting) << "stayed its time";
        clock().advance(ToastMotion::slideMs / 2);
        EXPECT_LT(box->rect().left(), resting.left()) << "on its way out to the left";
        EXPECT_GT(box->rect().right(), 0);
        clock().advance(ToastMotion::slideMs / 2 - 1);
        ASSERT_TRUE(toast);
        EXPECT_TRUE(toast->isShown());
        clock().advance(1);
        EXPECT_TRUE(controller->toasts()->shown().isEmpty());
        flushDeletes();
        EXPECT_FALSE(toast);
        EXPECT_FALSE(onCanvas(*surface, veil));
        EXPECT_FALSE(onCanvas(*surface, box));
        EXPECT_EQ(read(surface, winner), nullptr);
    }
}

TEST_F(TableToastTest, ASecondToastIsDrawnOverTheFirstAndEachGoesInItsTime)
{
    GameViewController* controller = openTable();
    MacGameContainerView* surface = controller->gameContainerView();
    const QImage bare = picture(surface);
    const QString other = QStringLiteral("Hold'em");
    QPointer<TableToast> first = controller->toasts()->show(winner, 1.0);
    clock().advance(300);
    QPointer<TableToast> second = controller->toasts()->show(other, 2.0);
    clock().advance(ToastMotion::slideMs);
    settle();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(controller->toasts()->shown(), (QList<TableToast*>{first.data(), second.data()}));
    EXPECT_NE(read(surface, winner), nullptr);
    EXPECT_NE(read(surface, other), nullptr);

    // Both veils darken the table; the second's lies over the first's box.
    const auto& stacked = surface->stacked();
    const auto place = [&](const PaintedItem* item) { return std::find(stacked.begin(), stacked.end(), item); };
    EXPECT_LT(place(first->veil()), place(first->box()));
    EXPECT_LT(place(first->box()), place(second->veil()));
    EXPECT_LT(place(second->veil()), place(second->box()));
    const QImage shown = picture(surface);
    const QPoint corner(2, surface->height() - 3);
    EXPECT_TRUE(darkened(bare.pixel(corner), shown.pixel(corner), 1 - 0.8 * 0.8));
    const QRect firstBox = first->box()->rect().toAlignedRect();
    const QRect secondBox = second->box()->rect().toAlignedRect();
    ASSERT_TRUE(firstBox.contains(secondBox)) << "the shorter text's box inside the longer's";
    const QPoint beside(firstBox.left() + 4, firstBox.center().y());
    ASSERT_FALSE(secondBox.contains(beside));
    EXPECT_TRUE(darkened(bare.pixel(beside), shown.pixel(beside), 1 - 0.8 * 0.4 * 0.8)) << "the first box, veiled";

    // The first goes at 0.4 + 1 + 0.4 s, the second 0.3 s later and 1 s
    // longer.
    clock().advance(1800 - 700);
    EXPECT_EQ(controller->toasts()->shown(), QList<TableToast*>{second.data()});
    clock().advance(1300);
    EXPECT_TRUE(controller->toasts()->shown().isEmpty());
}

// A fade frame repaints the whole canvas, as the veil's opacity changes
// everywhere; the stay repaints nothing.
TEST_F(TableToastTest, AToastRepaintsTheCanvasOnlyWhileItFades)
{
    GameViewController* controller = openTable();
    MacGameContainerView* surface = controller->gameContainerView();
    controller->toasts()->show(winner, 5.0);
    PaintRecorder regions(surface);
    clock().advance(100);
    settle();
    EXPECT_EQ(regions.painted, QRegion(surface->rect())) << "a frame of the fade in";
    clock().advance(ToastMotion::slideMs);
    settle();
    regions.clear();
    clock().advance(3000);
    settle();
    EXPECT_EQ(regions.paints, 0) << "the stay";
}

// The seat request's toast, ended by the server's answer before its time,
// is taken off the canvas at once.
TEST_F(TableToastTest, AToastEndedBeforeItsTimeGoesAtOnce)
{
    GameViewController* controller = openTable();
    MacGameContainerView* surface = controller->gameContainerView();
    QPointer<TableToast> toast = controller->toasts()->show(winner, 5.0);
    clock().advance(ToastMotion::slideMs + 100);
    const PaintedItem* box = toast->box();
    PaintRecorder regions(surface);
    toast->end();
    EXPECT_TRUE(controller->toasts()->shown().isEmpty());
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(read(surface, winner), nullptr);
    settle();
    EXPECT_EQ(regions.painted, QRegion(surface->rect())) << "the veil taken off the whole table";
    flushDeletes();
    EXPECT_FALSE(toast);
    EXPECT_FALSE(onCanvas(*surface, box));
    // Its clock stopped with it.
    clock().advance(10000);
    EXPECT_TRUE(controller->toasts()->shown().isEmpty());
}

} // namespace
} // namespace varnel::testing
