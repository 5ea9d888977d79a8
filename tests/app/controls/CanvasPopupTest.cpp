// A popup painted by its canvas: its text fields (the only widgets it has)
// come and go with its fades, are drawn in the fade's picture, and take
// their turn in the popup's round of Tab.
#include "app/controls/ButtonItem.h"
#include "app/controls/CanvasPopup.h"
#include "app/controls/ItemCanvas.h"
#include "tests/app/controls/CanvasFixture.h"

#include <QLineEdit>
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

} // namespace
} // namespace varnel
