// A popup painted by its canvas: its text fields (the only widgets it has)
// come and go with its fades, are drawn in the fade's picture, and take
// their turn in the popup's round of Tab.
#include "app/controls/ButtonItem.h"
#include "app/controls/CanvasPopup.h"
#include "app/controls/ItemCanvas.h"
#include "tests/app/controls/CanvasFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace varnel {
namespace {

// A box with a field over its top and a button under it.
class FieldPopup : public CanvasPopup {
public:
    explicit FieldPopup(ItemCanvas& canvas)
        : CanvasPopup(canvas, QSizeF(200, 120), 5)
        , field(new QLineEdit(&canvas))
        , button(addToBox(std::make_unique<ButtonItem>()))
    {
        button->setTitle(QStringLiteral("OK"), Qt::white, 14);
        button->setPressAction([this] { ++pressed; });
        addField(field);
    }

    QLineEdit* field;
    ButtonItem* button;
    int pressed = 0;

protected:
    void layoutBox(const QRect& box) override
    {
        field->setGeometry(box.left() + 10, box.top() + 10, box.width() - 20, 30);
        button->setRect(QRect(box.left() + 10, box.bottom() - 50, box.width() - 20, 40));
    }
};

class CanvasPopupTest : public testing::CanvasFixture {
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        popup = std::make_unique<FieldPopup>(*canvas);
    }
    void TearDown() override
    {
        popup.reset();
        CanvasFixture::TearDown();
    }

    std::unique_ptr<FieldPopup> popup;
};

TEST_F(CanvasPopupTest, TheFieldShowsOnceFadedInAndIsInTheFadesPicture)
{
    popup->field->setText(QStringLiteral("12.50"));
    popup->show();
    EXPECT_FALSE(popup->field->isVisible()) << "the picture draws it as the box grows";
    advance(CanvasPopup::fadeMs);
    EXPECT_TRUE(popup->field->isVisible());
    EXPECT_TRUE(popup->field->hasFocus()) << "the first field takes the keyboard";
    EXPECT_EQ(popup->field->geometry().topLeft(), popup->box().topLeft() + QPoint(10, 10)) << "placed over the box";

    // Fading out, the field goes at once; the picture of the box, the
    // field in it, fades: where the field stood it is not the box's plain
    // gradient.
    const QImage shown = canvas->grab().toImage();
    popup->hide();
    EXPECT_FALSE(popup->field->isVisible());
    advance(1);
    QCoreApplication::processEvents();
    const QImage fading = canvas->grab().toImage();
    const QPoint text = popup->field->geometry().center();
    const QPoint plain(popup->box().center().x(), popup->box().top() + 60);
    EXPECT_NE(fading.pixel(text), fading.pixel(plain)) << "the field is in the picture";
    EXPECT_NE(shown.pixel(text), shown.pixel(plain));
    advance(CanvasPopup::fadeMs);
    EXPECT_FALSE(popup->field->isVisible());
}

// A reader finds the popup's button and fields in its dialog, a field it
// met before the popup took it too; a popup unnamed or hidden passes them
// up to the canvas, and once it has gone the fields are the canvas's again.
TEST_F(CanvasPopupTest, AReaderFindsTheButtonAndTheFieldsInTheDialog)
{
    auto* met = new QLineEdit(canvas);
    met->setAccessibleName(QStringLiteral("Code"));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(canvas);
    QAccessibleInterface* metReader = QAccessible::queryAccessibleInterface(met);
    ASSERT_EQ(metReader->parent(), table);
    popup->addField(met);
    popup->show();
    advance(CanvasPopup::fadeMs);

    const auto listedByTable = [&](QAccessibleInterface* child) {
        const int at = table->indexOfChild(child);
        return at >= 0 && table->child(at) == child && child->parent() == table;
    };
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(popup->field);
    metReader = QAccessible::queryAccessibleInterface(met);
    QAccessibleInterface* button = canvas->accessibleItem(popup->button);
    EXPECT_TRUE(listedByTable(button) && listedByTable(field) && listedByTable(metReader)) << "an unnamed box";

    popup->setAccessibleName(QStringLiteral("Enter the code"));
    QAccessibleInterface* dialog = canvas->accessibleItem(popup->boxItem());
    ASSERT_TRUE(listedByTable(dialog));
    const QList<QAccessibleInterface*> held = {button, field, metReader};
    ASSERT_EQ(dialog->childCount(), held.size());
    for (int i = 0; i < held.size(); ++i) {
        EXPECT_EQ(dialog->child(i), held.at(i)) << i;
        EXPECT_EQ(dialog->indexOfChild(held.at(i)), i) << i;
        EXPECT_EQ(held.at(i)->parent(), dialog) << i;
        EXPECT_EQ(table->indexOfChild(held.at(i)), -1) << i;
    }
    EXPECT_EQ(metReader->role(), QAccessible::EditableText);
    EXPECT_EQ(metReader->text(QAccessible::Name), QStringLiteral("Code"));
    EXPECT_EQ(dialog->child(held.size()), nullptr);
    for (int i = 0; i < table->childCount(); ++i)
        EXPECT_TRUE(listedByTable(table->child(i))) << i;

    popup->hide();
    advance(CanvasPopup::fadeMs);
    EXPECT_TRUE(listedByTable(field)) << "a hidden box";
    popup->show();
    advance(CanvasPopup::fadeMs);
    EXPECT_EQ(field->parent(), dialog);

    popup.reset();
    EXPECT_TRUE(listedByTable(field) && listedByTable(metReader)) << "the popup gone";
}

TEST_F(CanvasPopupTest, TabGoesRoundTheButtonAndTheFieldAndEscapeLeavesFromEither)
{
    QSignalSpy removed(popup.get(), &CanvasPopup::removed);
    popup->show();
    advance(CanvasPopup::fadeMs);
    ASSERT_TRUE(popup->field->hasFocus());

    QTest::keyClick(popup->field, Qt::Key_Tab);
    EXPECT_TRUE(canvas->hasFocus());
    EXPECT_EQ(canvas->focusedItem(), popup->button);
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_TRUE(popup->field->hasFocus()) << "round again";
    QTest::keyClick(popup->field, Qt::Key_Backtab);
    EXPECT_EQ(canvas->focusedItem(), popup->button);
    QTest::keyClick(canvas, Qt::Key_Backtab);
    EXPECT_TRUE(popup->field->hasFocus());

    QTest::keyClick(popup->field, Qt::Key_Escape);
    EXPECT_FALSE(popup->isShowing());
    advance(CanvasPopup::fadeMs);
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(popup->pressed, 0);
}

// A box whose field lies between two buttons in the keyboard's round.
// Return held over a popup presses its default button once, however long
// the key repeats, from the field as from the canvas.
TEST_F(CanvasPopupTest, RulingReturnHeldPressesTheDefaultButtonOnce)
{
    popup->setDefaultItem(popup->button);
    popup->show();
    advance(CanvasPopup::fadeMs);
    for (QWidget* from : {static_cast<QWidget*>(popup->field), static_cast<QWidget*>(canvas)}) {
        SCOPED_TRACE(from == canvas ? "the canvas" : "the field");
        popup->pressed = 0;
        from->setFocus();
        for (int i = 0; i < 20; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), i > 0);
            QApplication::sendEvent(from, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(from, &release);
        EXPECT_EQ(popup->pressed, 1);
    }
}

class BetweenPopup : public CanvasPopup {
public:
    explicit BetweenPopup(ItemCanvas& canvas)
        : CanvasPopup(canvas, QSizeF(200, 160), 5)
        , first(addToBox(std::make_unique<ButtonItem>()))
        , second(addToBox(std::make_unique<ButtonItem>()))
        , field(new QLineEdit(&canvas))
    {
        first->setPressAction([this] { presses << 1; });
        second->setPressAction([this] { presses << 2; });
        addField(field, first);
        setDefaultItem(first);
    }

    ButtonItem* first;
    ButtonItem* second;
    QLineEdit* field;
    QList<int> presses;

protected:
    void layoutBox(const QRect& box) override
    {
        first->setRect(QRect(box.left() + 10, box.top() + 10, 80, 30));
        field->setGeometry(box.left() + 10, box.top() + 50, box.width() - 20, 30);
        second->setRect(QRect(box.left() + 10, box.top() + 90, 80, 30));
    }
};

// Where it is asked to follow an item, the field comes right after it both
// ways round, and keeps its place when that item is off; Return typed in
// it is the default item's.
TEST_F(CanvasPopupTest, AFieldTakesItsTurnAfterTheItemItFollows)
{
    popup.reset();
    BetweenPopup between(*canvas);
    between.show();
    advance(CanvasPopup::fadeMs);
    ASSERT_TRUE(between.field->hasFocus());
    // What has the keyboard after each key: the field or the canvas's item.
    const auto press = [&](Qt::Key key) -> const void* {
        QTest::keyClick(QApplication::focusWidget(), key);
        return between.field->hasFocus() ? static_cast<const void*>(between.field)
                                         : static_cast<const void*>(canvas->focusedItem());
    };
    EXPECT_EQ(press(Qt::Key_Tab), between.second);
    EXPECT_EQ(press(Qt::Key_Tab), between.first);
    EXPECT_EQ(press(Qt::Key_Tab), between.field);
    EXPECT_EQ(press(Qt::Key_Backtab), between.first);
    EXPECT_EQ(press(Qt::Key_Backtab), between.second);
    EXPECT_EQ(press(Qt::Key_Backtab), between.field);
    // Return typed in the field, which leaves it to the canvas, presses the
    // default item and not the one the canvas had the keyboard on.
    ASSERT_EQ(canvas->focusedItem(), between.second);
    QTest::keyClick(between.field, Qt::Key_Return);
    EXPECT_EQ(between.presses, QList<int>{1});
    between.presses.clear();

    between.first->setEnabled(false);
    EXPECT_EQ(press(Qt::Key_Tab), between.second);
    EXPECT_EQ(press(Qt::Key_Tab), between.field) << "first in the round, the button before it off";
    EXPECT_EQ(press(Qt::Key_Backtab), between.second);
    between.hide();
}

} // namespace
} // namespace varnel

namespace varnel {
namespace {

// A popup whose badge stands above its box, as a picture over its edge does.
class BadgePopup : public CanvasPopup {
public:
    class Badge final : public PaintedItem {
    public:
        void paint(QPainter& painter) const override { painter.fillRect(rect(), Qt::red); }
    };

    explicit BadgePopup(ItemCanvas& canvas)
        : CanvasPopup(canvas, QSizeF(200, 120), 5), badge(addToBox(std::make_unique<Badge>()))
    {
    }

    Badge* badge;

protected:
    void layoutBox(const QRect& box) override
    {
        badge->setRect(QRect(box.center().x() - 10, box.top() - 60, 20, 20));
    }
};

// The fades draw what of the popup stands past its box too: a badge over
// its edge neither vanishes as the popup fades in nor stays behind as it
// fades out.
TEST_F(CanvasPopupTest, TheFadesPictureHoldsWhatStandsPastTheBox)
{
    popup.reset();
    BadgePopup badged(*canvas);
    badged.show();
    advance(CanvasPopup::fadeMs - 20);
    QCoreApplication::processEvents();
    ASSERT_TRUE(badged.isFading());
    ASSERT_FALSE(badged.badge->isPainted());
    const QPoint centre = badged.badge->rect().center().toPoint();
    const auto reddish = [](QRgb pixel) { return qRed(pixel) > 150 && qGreen(pixel) < 80; };
    EXPECT_TRUE(reddish(canvas->grab().toImage().pixel(centre))) << "fading in";

    advance(20);
    ASSERT_FALSE(badged.isFading());
    QCoreApplication::processEvents();
    EXPECT_TRUE(reddish(canvas->grab().toImage().pixel(centre))) << "shown";

    badged.hide();
    advance(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(reddish(canvas->grab().toImage().pixel(centre))) << "fading out";
    advance(CanvasPopup::fadeMs);
    QCoreApplication::processEvents();
    EXPECT_FALSE(reddish(canvas->grab().toImage().pixel(centre))) << "gone";
}

// A popup kept past its canvas (an alert fading out as its window closed)
// touches none of the items that went with the canvas: its fade runs out,
// it says it has gone, and it can be hidden and deleted.
TEST_F(CanvasPopupTest, APopupWhoseCanvasGoesMidFadeTouchesNothingOfIt)
{
    QSignalSpy removed(popup.get(), &CanvasPopup::removed);
    popup->show();
    advance(CanvasPopup::fadeMs);
    popup->hide();
    advance(CanvasPopup::fadeMs / 4);
    ASSERT_TRUE(popup->isFading());
    delete canvas;
    canvas = nullptr;
    advance(CanvasPopup::fadeMs);
    EXPECT_EQ(removed.size(), 1);

    // Shown again, it has nothing to show on; hidden, it is gone at once.
    popup->show();
    EXPECT_FALSE(popup->isShowing());
    popup->hide();
    EXPECT_EQ(removed.size(), 1);
    popup.reset();
}

} // namespace
} // namespace varnel
