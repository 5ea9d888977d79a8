// The canvas that paints its items in one paint: only the places that
// change are painted again, the topmost pressable item takes the click, and
// keyboard and screen readers reach the items as they would widgets.
#include "app/controls/ItemCanvas.h"
#include "app/controls/PaintedItem.h"
#include "tests/app/controls/ControlsFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace varnel::testing {
namespace {

// A filled rectangle that counts its paints.
class Block : public PaintedItem {
public:
    explicit Block(QColor colour) : colour_(colour) {}
    void setColour(QColor colour)
    {
        colour_ = colour;
        changed();
    }
    void paint(QPainter& painter) const override
    {
        ++paints;
        painter.fillRect(rect(), isHovered() ? colour_.lighter() : colour_);
    }
    mutable int paints = 0;

private:
    QColor colour_;
};

// Records the region of every paint.
class RecordingCanvas : public ItemCanvas {
public:
    QRegion lastRegion;
    int paints = 0;

protected:
    void paintUnder(QPainter& painter, const QRegion& region) override
    {
        lastRegion = region;
        ++paints;
        for (const QRect& rect : region)
            painter.fillRect(rect, Qt::black);
    }
};

class ItemCanvasTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        canvas = new RecordingCanvas;
        canvas->setParent(host());
        canvas->setGeometry(0, 0, 400, 300);
        left = add(Qt::red, QRectF(10, 10, 100, 80));
        right = add(Qt::green, QRectF(250, 10, 100, 80));
        bottom = add(Qt::blue, QRectF(10, 200, 100, 80));
        canvas->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return canvas->paints > 0; }));
    }

    Block* add(QColor colour, const QRectF& rect)
    {
        auto block = std::make_unique<Block>(colour);
        block->setRect(rect);
        return canvas->add(std::move(block));
    }

    // Waits for the paint the change asked for, then says what it covered.
    QRegion nextPaint()
    {
        const int before = canvas->paints;
        EXPECT_TRUE(QTest::qWaitFor([&] { return canvas->paints > before; }));
        return canvas->lastRegion;
    }

    QColor pixel(QPoint at) { return canvas->grab().toImage().pixelColor(at); }

    RecordingCanvas* canvas = nullptr;
    Block* left = nullptr;
    Block* right = nullptr;
    Block* bottom = nullptr;
};

TEST_F(ItemCanvasTest, AnItemsChangeRepaintsOnlyThePlacesItLeavesAndTakes)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        QRect leaves;
        QRect takes;
    };
    const Case cases[] = {
        {"new colour", [this] { left->setColour(Qt::yellow); }, QRect(10, 10, 100, 80), QRect()},
        {"moved", [this] { left->setRect(QRectF(120, 100, 100, 80)); }, QRect(10, 10, 100, 80),
         QRect(120, 100, 100, 80)},
        {"hidden", [this] { right->setVisible(false); }, QRect(250, 10, 100, 80), QRect()},
        {"removed", [this] { canvas->remove(bottom); }, QRect(10, 200, 100, 80), QRect()},
    };
    Block* far = add(Qt::magenta, QRectF(300, 220, 60, 60));
    nextPaint();
    const int farPaints = far->paints;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const QRegion painted = nextPaint();
        EXPECT_TRUE(painted.contains(c.leaves)) << "the place left keeps the old picture";
        if (!c.takes.isNull())
            EXPECT_TRUE(painted.contains(c.takes));
        // Nothing much beyond: the antialiased pixel round each place.
        QRegion expected = QRegion(c.leaves.adjusted(-1, -1, 1, 1));
        if (!c.takes.isNull())
            expected += c.takes.adjusted(-1, -1, 1, 1);
        EXPECT_TRUE((painted - expected).isEmpty()) << "painted past the change";
    }
    EXPECT_EQ(far->paints, farPaints) << "an item away from every change was painted again";
}

TEST_F(ItemCanvasTest, TheTopmostPressableItemUnderThePointTakesTheClick)
{
    Block* over = add(Qt::white, QRectF(60, 40, 100, 80)); // over the left one's right half
    add(Qt::gray, QRectF(0, 0, 400, 300)); // over all, takes no clicks
    int leftPresses = 0, overPresses = 0;
    left->setPressAction([&] { ++leftPresses; });
    over->setPressAction([&] { ++overPresses; });

    struct Case {
        QPointF point;
        PaintedItem* hit;
    };
    const Case cases[] = {
        {{20, 20}, left}, {{100, 60}, over}, {{150, 100}, over}, {{300, 50}, nullptr}, {{5, 5}, nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(canvas->itemAt(c.point), c.hit) << c.point.x() << ", " << c.point.y();

    // Stacked higher, the left one is over the later item where they meet.
    left->setZ(1);
    EXPECT_EQ(canvas->itemAt(QPointF(100, 60)), left);
    // Hidden, it takes nothing; the one under it does.
    left->setVisible(false);
    EXPECT_EQ(canvas->itemAt(QPointF(100, 60)), over);
    EXPECT_EQ(canvas->itemAt(QPointF(20, 20)), nullptr);
    left->setVisible(true);

    // A click is a press and a release on the same item.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(leftPresses, 1);
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(150, 110));
    EXPECT_EQ(leftPresses, 1) << "released off the item";
    EXPECT_EQ(overPresses, 0);
    QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(150, 110));
    EXPECT_EQ(overPresses, 0) << "only the left button presses";
}

TEST_F(ItemCanvasTest, ItemsArePaintedFromTheLowestUpAndAChangedStackingShowsAtOnce)
{
    Block* over = add(Qt::white, QRectF(60, 40, 100, 80));
    nextPaint();
    EXPECT_EQ(pixel(QPoint(80, 60)), QColor(Qt::white)) << "the later item lies over";
    EXPECT_EQ(pixel(QPoint(20, 20)), QColor(Qt::red));
    EXPECT_EQ(pixel(QPoint(200, 150)), QColor(Qt::black)) << "what lies under the items";
    left->setZ(2);
    nextPaint();
    EXPECT_EQ(pixel(QPoint(80, 60)), QColor(Qt::red));
    over->setZ(3);
    nextPaint();
    EXPECT_EQ(pixel(QPoint(80, 60)), QColor(Qt::white));
    over->setVisible(false);
    nextPaint();
    EXPECT_EQ(pixel(QPoint(150, 110)), QColor(Qt::black)) << "a hidden item leaves no trace";
}

TEST_F(ItemCanvasTest, HoverFollowsThePointerOverPressableItemsOnly)
{
    left->setPressAction([] {});
    QTest::mouseMove(canvas, QPoint(20, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return left->isHovered(); }));
    EXPECT_EQ(canvas->hoveredItem(), left);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pixel(QPoint(20, 20)).rgb() == QColor(Qt::red).lighter().rgb(); }));
    QTest::mouseMove(canvas, QPoint(300, 50)); // the right one takes no clicks
    EXPECT_TRUE(QTest::qWaitFor([&] { return !left->isHovered(); }));
    EXPECT_FALSE(right->isHovered());
    EXPECT_EQ(canvas->hoveredItem(), nullptr);
    // An item going away while hovered leaves nothing hovered behind.
    QTest::mouseMove(canvas, QPoint(20, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return left->isHovered(); }));
    canvas->remove(left);
    EXPECT_EQ(canvas->hoveredItem(), nullptr);
}

TEST_F(ItemCanvasTest, TabWalksThePressableItemsSpacePressesAndTheLastTabLeavesTheCanvas)
{
    auto* field = new QLineEdit(host());
    field->setGeometry(0, 0, 10, 10);
    field->show();
    QStringList pressed;
    left->setPressAction([&] { pressed << QStringLiteral("left"); });
    bottom->setPressAction([&] { pressed << QStringLiteral("bottom"); });
    EXPECT_EQ(canvas->focusPolicy(), Qt::StrongFocus);

    QApplication::setActiveWindow(host());
    ASSERT_TRUE(QTest::qWaitForWindowActive(host()));
    canvas->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->hasFocus(); }));
    EXPECT_EQ(canvas->focusedItem(), left);
    QTest::keyClick(canvas, Qt::Key_Space);
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_EQ(canvas->focusedItem(), bottom) << "the right one takes no press: Tab passes it";
    QTest::keyClick(canvas, Qt::Key_Return);
    EXPECT_EQ(pressed, (QStringList{QStringLiteral("left"), QStringLiteral("bottom")}));
    QTest::keyClick(canvas, Qt::Key_Backtab);
    EXPECT_EQ(canvas->focusedItem(), left);
    QTest::keyClick(canvas, Qt::Key_Tab);
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_TRUE(field->hasFocus()) << "after the last item the next control";

    // Nothing left to press: Tab no longer stops at the canvas.
    left->setPressAction({});
    bottom->setVisible(false);
    EXPECT_EQ(canvas->focusPolicy(), Qt::NoFocus);
}

TEST_F(ItemCanvasTest, ScreenReadersSeeTheNamedItemsAsButtonsThatPress)
{
    int presses = 0;
    left->setAccessibleName(QStringLiteral("Seat 1: take a seat"));
    left->setPressAction([&] { ++presses; });
    right->setAccessibleName(QStringLiteral("Pot 1,200"));

    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(canvas);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->childCount(), 2) << "the unnamed picture is not listed";
    QAccessibleInterface* seat = surface->child(0);
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->text(QAccessible::Name), QStringLiteral("Seat 1: take a seat"));
    EXPECT_EQ(seat->role(), QAccessible::Button);
    EXPECT_EQ(seat->parent(), surface);
    EXPECT_EQ(surface->indexOfChild(seat), 0);
    EXPECT_EQ(seat->rect(), QRect(canvas->mapToGlobal(QPoint(10, 10)), QSize(100, 80)));
    EXPECT_TRUE(seat->state().focusable);
    ASSERT_NE(seat->actionInterface(), nullptr);
    EXPECT_EQ(seat->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    seat->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 1);

    QAccessibleInterface* pot = surface->child(1);
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->role(), QAccessible::StaticText);
    EXPECT_TRUE(pot->actionInterface()->actionNames().isEmpty());
    const QPoint onPot = canvas->mapToGlobal(QPoint(300, 50));
    EXPECT_EQ(surface->childAt(onPot.x(), onPot.y()), pot);

    // Gone from the canvas, gone from the reader's list.
    canvas->remove(left);
    EXPECT_EQ(surface->childCount(), 1);
    EXPECT_EQ(surface->child(0)->text(QAccessible::Name), QStringLiteral("Pot 1,200"));
}

} // namespace
} // namespace varnel::testing
