// The canvas that paints its items in one paint: only the places that
// change are painted again, the topmost pressable item takes the click, and
// keyboard and screen readers reach the items as they would widgets.
#include "app/controls/ItemCanvas.h"
#include "app/controls/PaintedItem.h"
#include "tests/app/controls/ControlsFixture.h"
#include "tests/support/widgets/ReaderEvents.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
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

// The keyboard coming to the canvas and going (a table's bar taking it at
// the player's turn and giving it back) repaints the focused item alone,
// not the whole canvas.
TEST_F(ItemCanvasTest, RulingTheKeyboardComingAndGoingRepaintsOnlyTheFocusedItem)
{
    auto* field = new QLineEdit(host());
    field->setGeometry(0, 0, 10, 10);
    field->show();
    left->setPressAction([] {});
    QApplication::setActiveWindow(host());
    ASSERT_TRUE(QTest::qWaitForWindowActive(host()));
    canvas->setFocusedItem(left);
    nextPaint();
    // The field's own place repaints as its cursor comes and goes.
    const QRegion around = QRegion(QRect(10, 10, 100, 80).adjusted(-1, -1, 1, 1)) + field->geometry();
    for (const bool comes : {true, false, true}) {
        SCOPED_TRACE(comes ? "comes" : "goes");
        if (comes)
            canvas->setFocus(Qt::OtherFocusReason);
        else
            field->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->hasFocus() == comes; }));
        const QRegion painted = nextPaint();
        EXPECT_TRUE((painted - around).isEmpty()) << "painted past the focused item: " << painted.boundingRect().width()
                                                  << " x " << painted.boundingRect().height();
    }
}

TEST_F(ItemCanvasTest, TabWalksThePressableItemsSpacePressesAndTheLastTabLeavesTheCanvas)
{
    auto* field = new QLineEdit(host());
    field->setGeometry(0, 0, 10, 10);
    field->show();
    QStringList pressed;
    left->setPressAction([&] { pressed << QStringLiteral("left"); });
    bottom->setPressAction([&] { pressed << QStringLiteral("bottom"); });
    // Tab reaches it; a click on an item takes the keyboard through the
    // canvas's own press (not Qt's click focus, which a held list refuses).
    EXPECT_EQ(canvas->focusPolicy(), Qt::TabFocus);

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
    // A click on an item brings the keyboard back to it, as a click on a
    // button takes it.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, bottom->rect().center().toPoint());
    EXPECT_TRUE(canvas->hasFocus());
    EXPECT_EQ(canvas->focusedItem(), bottom);
    field->setFocus(Qt::TabFocusReason);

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

// A screen reader hears of the items what Qt tells it of widgets: a new
// name, shown or hidden, added or removed; an unnamed picture is no news.
TEST_F(ItemCanvasTest, RulingEveryChangeOfAListedItemIsToldAsAWidgetsWouldBe)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    ReaderEvents reader;
    auto named = std::make_unique<Block>(Qt::yellow);
    named->setRect(QRectF(150, 100, 60, 40));
    named->setAccessibleName(QStringLiteral("Pot 300"));
    Block* pot = canvas->add(std::move(named));
    pot->setAccessibleName(QStringLiteral("Pot 450"));
    pot->setAccessibleName(QStringLiteral("Pot 450"));
    pot->setVisible(false);
    // Hidden, it is not listed; a reader that read it keeps the old name
    // unless told, and would hear that when it shows again.
    pot->setAccessibleName(QStringLiteral("Pot 500"));
    pot->setVisible(true);
    // An unnamed picture becomes listed by a name, or by a press action.
    left->setAccessibleName(QStringLiteral("Seat 1"));
    right->setPressAction([] {});
    right->setPressAction({});
    bottom->setVisible(false);
    bottom->setVisible(true);
    canvas->remove(pot);
    left->setAccessibleName(QString());
    EXPECT_EQ(reader.all(), (QStringList{
                                QStringLiteral("ObjectCreated: Pot 300"),
                                QStringLiteral("NameChanged: Pot 450"),
                                QStringLiteral("ObjectHide: Pot 450"),
                                QStringLiteral("NameChanged: Pot 500"),
                                QStringLiteral("ObjectShow: Pot 500"),
                                QStringLiteral("ObjectShow: Seat 1"),
                                QStringLiteral("ObjectShow: "),
                                QStringLiteral("ObjectHide: "),
                                QStringLiteral("ObjectDestroyed: Pot 500"),
                                QStringLiteral("ObjectHide: "),
                            }));
}

// Pressed, checked and focused are told as states; the focus passes to the
// next item in Tab order when its item goes, as a widget's does; and the
// item a reader finds under a point is the one the table shows there.
TEST_F(ItemCanvasTest, RulingStatesAreToldTheFocusPassesOnAndTheReaderFindsTheTopmostItem)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    for (Block* block : {left, right, bottom})
        block->setPressAction([] {});
    left->setAccessibleName(QStringLiteral("left"));
    right->setAccessibleName(QStringLiteral("right"));
    bottom->setAccessibleName(QStringLiteral("bottom"));
    // On a display without a window manager nothing activates the window
    // but the application itself.
    QApplication::setActiveWindow(host());
    canvas->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->hasFocus(); }));
    ASSERT_EQ(canvas->focusedItem(), left);

    ReaderEvents reader;
    // The items heard changing one state (the states are bit fields).
    const auto states = [&](const std::function<bool(const QAccessible::State&)>& which) {
        QStringList out;
        for (const ReaderEvents::Heard& event : std::as_const(reader.heard))
            if (event.type == QAccessible::StateChanged && which(event.changed))
                out << event.name;
        return out;
    };
    const auto pressed = [](const QAccessible::State& state) { return bool(state.pressed); };
    const auto focused = [](const QAccessible::State& state) { return bool(state.focused); };
    const auto checked = [](const QAccessible::State& state) { return bool(state.checked); };
    // Held down, then let go: pressed both times, and the focus follows the
    // press.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(300, 50));
    QAccessibleInterface* rightReader = canvas->accessibleItem(right);
    EXPECT_TRUE(rightReader->state().pressed);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(300, 50));
    EXPECT_FALSE(rightReader->state().pressed);
    EXPECT_EQ(states(pressed), (QStringList{QStringLiteral("right"), QStringLiteral("right")}));
    EXPECT_EQ(states(focused), (QStringList{QStringLiteral("left"), QStringLiteral("right")}));
    EXPECT_EQ(reader.names(QAccessible::Focus), QStringList{QStringLiteral("right")});

    // A card picked: checked.
    right->setCheckable(true);
    right->setChecked(true);
    EXPECT_TRUE(rightReader->state().checkable);
    EXPECT_TRUE(rightReader->state().checked);
    EXPECT_EQ(states(checked), QStringList{QStringLiteral("right")});

    // The focused item goes: the next in Tab order takes the focus, and the
    // reader hears where it went; the last one going gives it back.
    reader.clear();
    canvas->remove(right);
    QApplication::processEvents();
    EXPECT_EQ(canvas->focusedItem(), bottom);
    EXPECT_EQ(reader.names(QAccessible::Focus), QStringList{QStringLiteral("bottom")});
    bottom->setVisible(false);
    QApplication::processEvents();
    EXPECT_EQ(canvas->focusedItem(), left);
    left->setPressAction({});
    QApplication::processEvents();
    EXPECT_EQ(canvas->focusedItem(), nullptr);
    EXPECT_EQ(reader.names(QAccessible::Focus), (QStringList{QStringLiteral("bottom"), QStringLiteral("left")}));

    // The first added lies over a later one by its stacking: the reader
    // finds it there, as the pointer does.
    left->setZ(5);
    auto under = std::make_unique<Block>(Qt::gray);
    under->setRect(QRectF(50, 50, 100, 100));
    under->setAccessibleName(QStringLiteral("under"));
    canvas->add(std::move(under));
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(canvas);
    const QPoint overlap = canvas->mapToGlobal(QPoint(80, 70));
    ASSERT_NE(surface->childAt(overlap.x(), overlap.y()), nullptr);
    EXPECT_EQ(surface->childAt(overlap.x(), overlap.y())->text(QAccessible::Name), QStringLiteral("left"));
    const QPoint underOnly = canvas->mapToGlobal(QPoint(120, 120));
    ASSERT_NE(surface->childAt(underOnly.x(), underOnly.y()), nullptr);
    EXPECT_EQ(surface->childAt(underOnly.x(), underOnly.y())->text(QAccessible::Name), QStringLiteral("under"));
}

// A key as the keyboard sends it: held down, it comes again and again as
// auto-repeated presses (and, on X, releases) before its last release.
void key(QWidget* to, QEvent::Type type, Qt::Key which, bool autoRepeat = false)
{
    QKeyEvent event(type, which, Qt::NoModifier, which == Qt::Key_Space ? QStringLiteral(" ") : QString(), autoRepeat);
    QApplication::sendEvent(to, &event);
}

void holdKey(QWidget* to, Qt::Key which, int repeats)
{
    key(to, QEvent::KeyPress, which);
    for (int i = 0; i < repeats; ++i) {
        key(to, QEvent::KeyRelease, which, true);
        key(to, QEvent::KeyPress, which, true);
    }
}

// A button widget clicks once per physical press, however long the key is
// held: Return as it goes down, Space as it comes up over the button that
// had the keyboard, and a key's own repeats never; only an auto-repeating
// button presses again while held, from 300 ms on every 100 ms, and once
// more as it is let go.
TEST_F(ItemCanvasTest, RulingAnItemIsPressedOncePerPhysicalPress)
{
    QApplication::setActiveWindow(host());
    ASSERT_TRUE(QTest::qWaitForWindowActive(host()));
    int presses = 0;
    int otherPresses = 0;
    left->setPressAction([&] { ++presses; });
    right->setPressAction([&] { ++otherPresses; });
    struct Case {
        const char* what;
        bool repeats;
        std::function<void()> act;
        int whileHeld;
        int atTheEnd;
        int other;
    };
    const Case cases[] = {
        {"Space held", false, [&] { holdKey(canvas, Qt::Key_Space, 20); }, 0, 1, 0},
        {"Return held", false, [&] { holdKey(canvas, Qt::Key_Return, 20); }, 1, 1, 0},
        {"Space held while Tab moves on", false,
         [&] {
             holdKey(canvas, Qt::Key_Space, 3);
             QTest::keyClick(canvas, Qt::Key_Tab);
         },
         0, 0, 0},
        {"Space held, an auto-repeating button", true, [&] { holdKey(canvas, Qt::Key_Space, 20); }, 8, 9, 0},
        {"the mouse held, an auto-repeating button", true,
         [&] { QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 20)); }, 8, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        presses = otherPresses = 0;
        left->setAutoRepeat(c.repeats);
        canvas->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->hasFocus(); }));
        canvas->setFocusedItem(left);
        c.act();
        // Held a second.
        advance(1000);
        EXPECT_EQ(presses, c.whileHeld) << "while held";
        key(canvas, QEvent::KeyRelease, Qt::Key_Space);
        key(canvas, QEvent::KeyRelease, Qt::Key_Return);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(20, 20));
        advance(1000);
        EXPECT_EQ(presses, c.atTheEnd) << "let go";
        EXPECT_EQ(otherPresses, c.other);
        EXPECT_EQ(canvas->pressedItem(), nullptr);
    }
}

// Items of a higher Tab priority come first, whatever the order they were
// added in (a table's betting bar before its seats), and Shift+Tab from the
// first goes back to the control before the canvas.
TEST_F(ItemCanvasTest, TabPriorityPutsItemsFirstAndBacktabLeavesFromTheFirst)
{
    auto* field = new QLineEdit(host());
    field->setGeometry(0, 0, 10, 10);
    field->show();
    QWidget::setTabOrder(field, canvas);
    for (Block* block : {left, right, bottom})
        block->setPressAction([] {});
    bottom->setTabPriority(-2);
    right->setTabPriority(-1);
    QApplication::setActiveWindow(host());
    ASSERT_TRUE(QTest::qWaitForWindowActive(host()));
    field->setFocus(Qt::OtherFocusReason);
    QList<PaintedItem*> walked;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(canvas->hasFocus());
        walked << canvas->focusedItem();
    }
    EXPECT_EQ(walked, (QList<PaintedItem*>{bottom, right, left}));
    QTest::keyClick(canvas, Qt::Key_Backtab);
    QTest::keyClick(canvas, Qt::Key_Backtab);
    EXPECT_EQ(canvas->focusedItem(), bottom);
    QTest::keyClick(canvas, Qt::Key_Backtab);
    EXPECT_TRUE(field->hasFocus()) << "back from the first item to the field before the canvas";
    // The focused one going passes the keyboard on in Tab order.
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_EQ(canvas->focusedItem(), bottom);
    bottom->setVisible(false);
    QApplication::processEvents();
    EXPECT_EQ(canvas->focusedItem(), right);
}

// A group hiding item by item, the focused one first (a bar after an
// action, a question's buttons): the keyboard settles once, on what follows
// the group, and a reader hears that one focus, not each going item.
TEST_F(ItemCanvasTest, AGroupHidingMovesTheFocusOnceToWhereItSettles)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    for (Block* block : {left, right, bottom})
        block->setPressAction([] {});
    left->setAccessibleName(QStringLiteral("Call"));
    right->setAccessibleName(QStringLiteral("Fold"));
    bottom->setAccessibleName(QStringLiteral("History"));
    QApplication::setActiveWindow(host());
    canvas->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->hasFocus(); }));
    QApplication::processEvents();
    ASSERT_EQ(canvas->focusedItem(), left);

    ReaderEvents reader;
    left->setVisible(false);
    right->setVisible(false);
    QApplication::processEvents();
    EXPECT_EQ(canvas->focusedItem(), bottom);
    EXPECT_EQ(reader.names(QAccessible::Focus), QStringList{QStringLiteral("History")});

    // Something given the keyboard before it settles keeps it.
    left->setVisible(true);
    right->setVisible(true);
    canvas->setFocusedItem(left);
    left->setVisible(false);
    canvas->setFocusedItem(bottom);
    QApplication::processEvents();
    EXPECT_EQ(canvas->focusedItem(), bottom);
}

// A painted list with a row per line, as a chat panel's.
class Lines : public Block {
public:
    Lines() : Block(Qt::darkGray) { setAccessibleRole(QAccessible::List); }
    int accessibleRowCount() const override { return int(lines.size()); }
    ItemRow accessibleRow(int row) const override
    {
        const auto& [key, text] = lines.at(std::size_t(row));
        const QRect place(rect().toRect().left(), rect().toRect().top() + 20 * row, rect().toRect().width(), 20);
        return {key, text, QStringLiteral("sender"), place, place.bottom() <= rect().bottom()};
    }
    int accessibleRowOf(quint64 key) const override
    {
        for (std::size_t row = 0; row < lines.size(); ++row)
            if (lines[row].first == key)
                return int(row);
        return -1;
    }
    std::vector<std::pair<quint64, QString>> lines;
};

// A list's lines are its children to a screen reader, as a list view's
// rows: each with its text, in view or not, the list's count its number of
// lines; a line that comes is told as a new child.
TEST_F(ItemCanvasTest, RulingAListsLinesAreItsChildrenToAScreenReader)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    auto made = std::make_unique<Lines>();
    made->setRect(QRectF(150, 100, 100, 50));
    made->setAccessibleName(QStringLiteral("History"));
    made->lines = {{1, QStringLiteral("Dealer: hand 1")}, {2, QStringLiteral("Ada calls")},
                   {3, QStringLiteral("Bo folds")}};
    Lines* list = canvas->add(std::move(made));
    QAccessibleInterface* reader = canvas->accessibleItem(list);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::List);
    ASSERT_EQ(reader->childCount(), 3);
    QStringList names;
    for (int i = 0; i < reader->childCount(); ++i) {
        QAccessibleInterface* row = reader->child(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->role(), QAccessible::ListItem);
        EXPECT_EQ(row->parent(), reader);
        EXPECT_EQ(reader->indexOfChild(row), i);
        names << row->text(QAccessible::Name);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Dealer: hand 1"), QStringLiteral("Ada calls"), QStringLiteral("Bo folds")}));
    EXPECT_FALSE(reader->child(1)->state().invisible);
    EXPECT_TRUE(reader->child(2)->state().offscreen) << "past the list's bottom";
    EXPECT_EQ(reader->child(1)->rect(), QRect(canvas->mapToGlobal(QPoint(150, 120)), QSize(100, 20)));
    const QPoint onSecond = canvas->mapToGlobal(QPoint(160, 125));
    EXPECT_EQ(reader->childAt(onSecond.x(), onSecond.y()), reader->child(1));

    // The first line goes, a new one comes at the end: the reader hears
    // the new child, and the row it held stays the same line.
    QAccessibleInterface* ada = reader->child(1);
    ReaderEvents heard;
    list->lines.erase(list->lines.begin());
    list->rowsRemoved(0, 0);
    list->lines.emplace_back(4, QStringLiteral("Cy raises"));
    list->rowsAdded(2, 2);
    EXPECT_EQ(reader->indexOfChild(ada), 0);
    EXPECT_EQ(ada->text(QAccessible::Name), QStringLiteral("Ada calls"));
    EXPECT_EQ(heard.names(QAccessible::ObjectCreated), QStringList{QStringLiteral("Cy raises")});
    EXPECT_EQ(heard.all().count(ReaderEvents::typeName(QAccessible::TableModelChanged) + QStringLiteral(": History")),
              2);
    canvas->remove(list);
}

// A popup holding the keyboard holds the reader too: what lies under its
// floor is heard unavailable and no reader action presses or sets it.
TEST_F(ItemCanvasTest, RulingUnderAPopupsFloorAReaderCanActOnNothing)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    int presses = 0;
    left->setPressAction([&] { ++presses; });
    left->setAccessibleName(QStringLiteral("Call"));
    right->setPressAction([] {});
    right->setAccessibleName(QStringLiteral("Yes"));
    right->setZ(10);
    QAccessibleInterface* call = canvas->accessibleItem(left);
    QAccessibleInterface* yes = canvas->accessibleItem(right);
    ReaderEvents heard;
    const int floor = 10;
    canvas->holdModal(this, floor);
    EXPECT_TRUE(call->state().disabled);
    EXPECT_FALSE(call->state().focusable);
    EXPECT_TRUE(call->actionInterface()->actionNames().isEmpty());
    call->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(yes->state().disabled) << "the popup's own button";
    EXPECT_EQ(yes->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    canvas->releaseModal(this);
    EXPECT_FALSE(call->state().disabled);
    call->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 1);
    // Each change heard as a widget's enabling.
    QStringList disabledChanges;
    for (const ReaderEvents::Heard& event : std::as_const(heard.heard))
        if (event.type == QAccessible::StateChanged && event.changed.disabled)
            disabledChanges << event.name;
    EXPECT_EQ(disabledChanges, (QStringList{QStringLiteral("Call"), QStringLiteral("Call")}));
}

// Every focus a screen reader is told of, the widgets' (which Qt tells
// itself) and the items' alike, in order.
QStringList& focusHeard()
{
    static QStringList heard;
    return heard;
}

void hearFocus(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::Focus)
        return;
    QAccessibleInterface* told = event->accessibleInterface();
    focusHeard() << (told ? told->text(QAccessible::Name) : QString());
}

// Tab coming into the canvas: a reader hears one focus, the item's that has
// the keyboard, not the canvas's Qt tells of too (a reader speaks every
// focus it hears: "Table", then the button).
TEST_F(ItemCanvasTest, RulingAReaderHearsOnlyTheFocusedItemAsTheKeyboardComes)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    auto* field = new QLineEdit(host());
    field->setGeometry(0, 0, 10, 10);
    field->setAccessibleName(QStringLiteral("Amount"));
    field->show();
    QWidget::setTabOrder(field, canvas);
    canvas->setAccessibleName(QStringLiteral("Table"));
    left->setPressAction([] {});
    left->setAccessibleName(QStringLiteral("Raise"));
    right->setPressAction([] {});
    right->setAccessibleName(QStringLiteral("Call"));
    // On a display without a window manager nothing activates the window
    // but the application itself.
    QApplication::setActiveWindow(host());
    const struct {
        Qt::Key key;
        const char* heard;
    } cases[] = {{Qt::Key_Tab, "Raise"}, {Qt::Key_Backtab, "Call"}};
    for (const auto& step : cases) {
        SCOPED_TRACE(step.heard);
        // Backtab comes back into the canvas from the control after it.
        field->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
        if (step.key == Qt::Key_Backtab)
            QWidget::setTabOrder(canvas, field);
        focusHeard().clear();
        QAccessible::installUpdateHandler(&hearFocus);
        QTest::keyClick(field, step.key);
        ASSERT_TRUE(canvas->hasFocus());
        QApplication::processEvents();
        QAccessible::installUpdateHandler(nullptr);
        EXPECT_EQ(focusHeard(), QStringList{QString::fromLatin1(step.heard)}) << focusHeard().join(u'|').toStdString();
    }
}

} // namespace
} // namespace varnel::testing
