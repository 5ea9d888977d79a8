/*
 * Drives push buttons with synthetic Qt events and reads back what a user would notice: actions
 * fired, fonts, opacity, scale, focus order and drawn pixels. Many tests build a button under the
 * fixture's host(), change it or send it an event, then query the button itself, ViewAnimation or
 * ViewLayer. The growth of a hovered widget runs on a clock, so advance() must come between the
 * event and the check, while dimming and highlighting are read straight away. The skin
 * configuration is shared, so the test that depends on a skin number sets it before building its
 * buttons. The last test holds an item painted by a canvas against the widget, pixel by pixel.
 */
#include "app/controls/FittingImage.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/Button.h"
#include "app/controls/ButtonItem.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/MacButton.h"
#include "app/controls/PaddedButton.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewAnimation.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"
#include "tests/app/controls/ControlsFixture.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace varnel {
namespace {

class ButtonTest : public testing::ControlsFixture {
protected:
    // The host is the button's parent and deletes it, so tests never free the result. The 120 by
    // 40 size at (10, 10) matters to callers: the main image's place and the global position in
    // the hover events agree with it.
    Button* titled(const QString& title)
    {
        auto* button = new Button(host());
        button->setTitle(title, Qt::white, 15);
        button->setGeometry(10, 10, 120, 40);
        button->show();
        return button;
    }
};

TEST_F(ButtonTest, TheActionClosureFiresOnClickOnSpaceAndOnReturn)
{
    Button* button = titled(QStringLiteral("Join"));
    int fired = 0;
    button->setActionHandler([&] { ++fired; });

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(fired, 1);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(fired, 2);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(fired, 3);
}

TEST_F(ButtonTest, NoHandlerMakesTheButtonInertAndANewOneRestoresIt)
{
    Button* button = titled(QStringLiteral("Join"));
    int fired = 0;
    button->setActionHandler([&] { ++fired; });
    // An empty closure takes the first one's place, so the click below must leave the count at 0
    // and hasActionHandler() must turn false.
    button->setActionHandler({});
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(button->hasActionHandler());
    button->setActionHandler([&] { ++fired; });
    // Two handlers are set in a row, adding 1 and 10, so that the sum tells which of them ran: 10
    // means the latest alone, 11 would mean both are still connected, and 1 the older one.
    button->setActionHandler([&] { fired += 10; });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(fired, 10) << "one connection, the latest closure";
}

TEST_F(ButtonTest, AHandlerMayClearItselfWhileRunning)
{
    Button* button = titled(QStringLiteral("Once"));
    int fired = 0;
    // The pointer is captured by value and the counter by reference; both must stay usable while
    // the closure replaces itself.
    button->setActionHandler([&, button] {
        button->setActionHandler({});
        // Runs after the handler has been cleared and still reads a capture, so the button has to
        // keep the running closure alive until it returns. Destroying it inside setActionHandler()
        // would leave this line with a dangling reference.
        ++fired;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(fired, 1);
}

TEST_F(ButtonTest, EveryButtonIsReachedWithTabAndNamedAfterItsTitle)
{
    auto* row = new QHBoxLayout(host());
    QList<Button*> buttons;
    for (const char* title : {"Lobby", "Cashier", "Settings"}) {
        auto* button = new Button;
        button->setTitle(QString::fromLatin1(title), Qt::white, 15);
        // The buttons are created without a parent; adding them to the host's layout makes them
        // its children, which gives them an owner and puts them in the window's focus chain in
        // this order.
        row->addWidget(button);
        buttons.append(button);
    }
    host()->activateWindow();
    buttons.first()->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < buttons.size(); ++i) {
        // The focus chain may also hold widgets that don't take Tab. Those are stepped over, as a
        // Tab key press would do, before comparing with the next button.
        QWidget* next = buttons[i - 1]->nextInFocusChain();
        while (next && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, buttons[i]);
    }
    for (Button* button : buttons) {
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
        EXPECT_FALSE(button->accessibleName().isEmpty());
        EXPECT_EQ(button->accessibleName(), button->text());
    }
}

TEST_F(ButtonTest, RulingATitleBrokenOverLinesIsNamedAsOnePhraseAndSettingItAgainChangesNothing)
{
    auto* button = new Button(host());
    button->resize(60, 40);
    host()->show();
    button->setTitle(QStringLiteral("Leave\nseat"), Qt::white, 12);
    EXPECT_EQ(button->text(), QStringLiteral("Leave\nseat"));
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Leave seat"));
    // Delivers the paints still pending from showing the host and from the first title, so that
    // they aren't counted below.
    QCoreApplication::processEvents();

    // The table window sets it again after every table event: the same
    // title is neither painted nor named again.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            // Returning false lets the event go on to the button, so counting doesn't alter its
            // behaviour.
            return false;
        }
    } counter;
    button->installEventFilter(&counter);
    button->setTitle(QStringLiteral("Leave\nseat"), Qt::white, 12);
    // A repaint request is only posted, not carried out at once. Without this pass through the
    // event loop the count would be 0 even if setTitle() had asked for a paint.
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Leave seat"));
}

// A title wider than its button (the table window's 40-point corner buttons
// at the smallest size class) is drawn smaller, never cut.
// A title's lines lie at most its line height apart: closer than its font
// sets them when the font's spacing is larger, as the font sets them when
// it is smaller. Read off the drawn ink: the tops of two equal lines.
TEST_F(ButtonTest, RulingATitlesLinesLieAtMostItsLineHeightApart)
{
    const struct {
        qreal fontSize;
        qreal lineHeight;
    } cases[] = {{30, 26}, {30, 60}, {24, 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fontSize);
        SCOPED_TRACE(c.lineHeight);
        auto* button = new Button(host());
        // Without animation a hover can't scale the button, which would shift the measured rows.
        button->setAnimate(false);
        button->setGeometry(10, 10, 160, 120);
        button->setTitle(QStringLiteral("HH\nHH"), Qt::red, c.fontSize, c.lineHeight);
        button->show();
        const QImage picture = button->grab().toImage();
        // The rows the red title inks, in runs: one run a line.
        QList<int> runTops;
        bool inRun = false;
        for (int y = 0; y < picture.height(); ++y) {
            bool inked = false;
            for (int x = 0; x < picture.width() && !inked; ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                // Only strong red counts as ink, so faint antialiased pixels at the edge of a
                // letter don't start a run early.
                inked = pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
            }
            // Only the step from an empty row to an inked one is noted. Ink in rows 40 to 60 and
            // 75 to 95 gives the tops 40 and 75. The upright strokes of an H span its full height,
            // so a line can't break into several runs.
            if (inked && !inRun)
                runTops << y;
            inRun = inked;
        }
        // Stops the test here unless there are exactly two runs, since both are indexed below.
        ASSERT_EQ(runTops.size(), 2);
        // Measured from the font really shown, which may have been fitted to a smaller size than
        // the case asks for.
        const qreal spacing = QFontMetricsF(button->shownTitleFont()).lineSpacing();
        EXPECT_NEAR(runTops.at(1) - runTops.at(0), std::min(spacing, c.lineHeight), 1.0);
        delete button;
    }
}

TEST_F(ButtonTest, ATitleTooWideForItsButtonGetsASmallerFont)
{
    const QFont nine = tessaly::Fonts::customFont(9);
    // Splits at spaces and line breaks alike, because a title can wrap at either: "Sit out" needs
    // only the width of its wider word, not of the whole phrase.
    const auto widestWord = [](const QFont& font, const QString& text) {
        qreal widest = 0;
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
            widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(word));
        return widest;
    };
    struct Case {
        const char* title;
        int width;
    };
    for (const Case& c : {Case{"Leave\nseat", 32}, Case{"I'm\nback", 32}, Case{"Sit out", 20}, Case{"Join", 120}}) {
        SCOPED_TRACE(c.title);
        const QString title = QString::fromUtf8(c.title);
        const QFont fitted = MacButton::fittedTitleFont(nine, title, c.width);
        EXPECT_LE(widestWord(fitted, title), c.width);
        EXPECT_LE(fitted.pointSizeF(), nine.pointSizeF());
        if (widestWord(nine, title) <= c.width)
            EXPECT_EQ(fitted, nine) << "a title that fits keeps its font";
    }
    // At a width of 4 the word can't fit at a legible size, so the limit of 6 points wins over the
    // width.
    EXPECT_EQ(MacButton::fittedTitleFont(nine, QStringLiteral("Supercalifragilistic"), 4).pointSizeF(), 6)
        << "no smaller than 6 points";
}

// The fitted font is kept from paint to paint, yet follows whatever it was
// fitted to: the title (set either way), the title's font and the width.
TEST_F(ButtonTest, TheFittedTitleFontKeptBetweenPaintsFollowsTitleFontAndWidth)
{
    auto* button = new MacButton(host());
    button->setGeometry(10, 10, 40, 40);
    button->show();
    const QFont nine = tessaly::Fonts::customFont(9);
    const QFont twelve = tessaly::Fonts::customFont(12);
    const QString tooWide = QStringLiteral("Supercalifragilistic");
    // From here on each step changes one thing the fitted font depends on, then reads it again; a
    // kept font that missed the change would show up as the previous answer.
    button->setAttributedTitle(tooWide, nine, Qt::white);
    EXPECT_EQ(button->shownTitleFont().pointSizeF(), 6);
    button->setAttributedTitle(QStringLiteral("OK"), nine, Qt::white);
    EXPECT_EQ(button->shownTitleFont(), nine) << "a new title is fitted anew";
    // Sets the text without passing through setAttributedTitle(), so the kept font has to notice
    // this route too. The 9-point font stays the starting size, as the wider button below shows.
    button->setText(tooWide);
    EXPECT_EQ(button->shownTitleFont().pointSizeF(), 6) << "so is a title set as plain text";
    button->resize(400, 40);
    EXPECT_EQ(button->shownTitleFont(), nine) << "and the title of a wider button";
    button->setAttributedTitle(tooWide, twelve, Qt::white);
    EXPECT_EQ(button->shownTitleFont(), twelve) << "and a new font";
    // The 12-point title that fitted in 400 must shrink again, so narrowing drops the kept font
    // just as widening does.
    button->resize(40, 40);
    EXPECT_EQ(button->shownTitleFont().pointSizeF(), 6);
}

TEST_F(ButtonTest, DisabledIsHalfOpaqueAndPressedDims)
{
    Button* button = titled(QStringLiteral("Fold"));
    button->setEnabled(false);
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(button), 0.5);
    button->setEnabled(true);
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(button), 1.0);
    // No advance() follows: the dimming to 0.7 is in place as soon as the press is delivered, and
    // release restores full opacity as directly.
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(button), 0.7);
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(button), 1.0);
}

TEST_F(ButtonTest, HoverScalesUpAndBackAndHighlightsWhenAsked)
{
    Button* button = titled(QStringLiteral("Play"));
    // The point (5, 5) inside a button placed at (10, 10) is (15, 15) in its parent, hence the
    // other two positions.
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(button, &enter);
    // The exact comparison with 1.03 holds only once the growth has ended, so the clock moves 320
    // ms first.
    advance(320);
    EXPECT_DOUBLE_EQ(ViewAnimation::scale(button), 1.03);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    advance(320);
    EXPECT_DOUBLE_EQ(ViewAnimation::scale(button), 1.0);

    button->setEnableMouseHighlight(true);
    // With animation off, the same enter event changes the background at once and leaves the scale
    // at 1.0, so highlight and growth are independent.
    button->setAnimate(false);
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(button->backgroundColor(), tessaly::Colors::accentGradientTo());
    EXPECT_DOUBLE_EQ(ViewAnimation::scale(button), 1.0);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(button->backgroundColor(), tessaly::Colors::navigationSolid());
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ButtonTest, EnteringADisabledButtonDoesNotScaleIt)
{
    Button* button = titled(QStringLiteral("Play"));
    button->setEnabled(false);
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(button, &enter);
    // Gives a wrongly started growth time to show; checked immediately, the scale could still read
    // 1.0.
    advance(300);
    EXPECT_DOUBLE_EQ(ViewAnimation::scale(button), 1.0);
}

TEST_F(ButtonTest, ApplyTypeDrawsABorderUnderSkin113AndTheMainImageElsewhere)
{
    tessaly::Skin::shared().config().skinName = 113;
    MacButton bordered;
    bordered.applyType(MacButtonType::positive);
    EXPECT_EQ(bordered.type(), MacButtonType::positive);
    // The layer is dereferenced next, so the test must stop here if the button has none.
    ASSERT_TRUE(ViewLayer::find(&bordered));
    EXPECT_DOUBLE_EQ(ViewLayer::find(&bordered)->borderWidth(), 1.2);
    EXPECT_EQ(ViewLayer::find(&bordered)->borderColor(), tessaly::Colors::accentText());
    EXPECT_FALSE(bordered.image());
    MacButton destructive;
    destructive.applyType(MacButtonType::destructive);
    EXPECT_EQ(ViewLayer::find(&destructive)->borderColor(), QColor(Qt::red));

    // The shared skin is switched between buttons, and applyType() reads it when called: the new
    // button gets an image and reports no type, the reverse of the bordered one.
    tessaly::Skin::shared().config().skinName = 1;
    MacButton imaged;
    imaged.applyType(MacButtonType::positive);
    EXPECT_FALSE(imaged.type());
    EXPECT_TRUE(imaged.image());
}

TEST_F(ButtonTest, SetMainImageTwiceLeavesOneImageView)
{
    Button* button = titled(QStringLiteral("Chips"));
    button->setMainImage(SkinImages::named(QStringLiteral("chip")));
    // Clearing the image keeps the view that showed it, so there is still one child, and
    // mainImageView() can be used below. Its 24-pixel square is centred in the 40-pixel height:
    // (40 - 24) / 2 = 8.
    button->setMainImage(std::nullopt);
    EXPECT_EQ(button->findChildren<AspectFitImage*>().size(), 1);
    EXPECT_EQ(button->mainImageView()->geometry(), QRect(8, 8, 24, 24));
}

TEST_F(ButtonTest, InsetsAndPaddingGrowTheNaturalSize)
{
    DunmorButton plain;
    plain.setTitle(QStringLiteral("Register"), Qt::white, 15);
    plain.updateAppearance();
    DunmorButton inset;
    inset.setTitle(QStringLiteral("Register"), Qt::white, 15);
    inset.updateAppearance();
    inset.setCustomInsets(QMarginsF(5, 0, 0, 0)); // five at the left
    // The size check below fixes the meaning of the arguments: the two 8s add 16 to the width and
    // the two 4s add 8 to the height.
    PaddedButton padded(4, 8, 4, 8);
    padded.setTitle(QStringLiteral("Register"), Qt::white, 15);

    EXPECT_EQ(inset.sizeHint(), plain.sizeHint() + QSize(5, 0));
    EXPECT_EQ(padded.sizeHint(), plain.sizeHint() + QSize(16, 8));
    EXPECT_TRUE(plain.image()) << "the skin's call-to-action image";
}

TEST_F(ButtonTest, UseThemeOnADisabledButtonKeepsItDisabledAndItsImage)
{
    DunmorButton button;
    button.setEnabled(false);
    // Turning the theme on must not reset the look of the disabled state: the opacity stays at 0.5
    // and no image appears.
    button.setUseTheme(true);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(&button), 0.5);
    EXPECT_FALSE(button.image());
    button.setEnabled(true);
    button.setAccented(true);
    button.setUseTheme(false);
    EXPECT_TRUE(button.image());
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(&button), 1.0);
}

// A surface that paints black under its items.
class BlackCanvas : public ItemCanvas {
protected:
    // Opaque black gives the translucent and uncovered pixels a known colour, which the checks on
    // held and hovered buttons rely on.
    void paintUnder(QPainter& painter, const QRegion& region) override
    {
        for (const QRect& rect : region)
            painter.fillRect(rect, Qt::black);
    }
};

// A button painted by a surface looks as the button widget does: the same
// picture, its title fitted to its width alike; dimmed while held; and one
// that animates stands grown past its place while the pointer rests on it,
// and only then.
TEST_F(ButtonTest, APaintedButtonLooksAsTheWidgetAtRestHeldAndHovered)
{
    QPixmap red(20, 20);
    red.fill(Qt::red);
    const QRect place(40, 30, 70, 36);
    const QString title = QStringLiteral("Unterbrechen\nnow");

    auto* widget = new Button(host());
    widget->setBgImage(red);
    widget->setTitle(title, Qt::white, 15);
    widget->setGeometry(place);
    auto* canvas = new BlackCanvas;
    canvas->setParent(host());
    canvas->setGeometry(0, 0, 200, 120);
    canvas->show();
    // The widget shares the canvas's parent and would overlap the item. Hidden, it can still be
    // grabbed for the comparison.
    widget->hide();
    // The canvas takes ownership; the pointer it returns is only borrowed and is valid while the
    // canvas keeps the item.
    auto* button = canvas->add(std::make_unique<ButtonItem>());
    button->setRect(place);
    button->setImage(red);
    button->setTitle(title, Qt::white, 15);
    button->setPressAction([] {});

    EXPECT_EQ(button->shownTitleFont(), widget->shownTitleFont());
    EXPECT_LT(button->shownTitleFont().pointSizeF(), 15) << "the long word fits";
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Unterbrechen now"));
    const auto shown = [&](const QRect& area) { return canvas->grab(area).toImage(); };
    EXPECT_EQ(shown(place), widget->grab().toImage());

    // Held: dimmed over what lies under it; let go, as it was.
    const QImage rest = shown(place);
    QTest::mousePress(canvas, Qt::LeftButton, {}, place.center());
    // The pixel (67, 2) lies in the top right corner, clear of the title, so it shows only the red
    // image blended with the black beneath. At an opacity of 0.6, for example, red would be 255 *
    // 0.6 = 153.
    const QColor held = shown(place).pixelColor(place.width() - 3, 2);
    EXPECT_NEAR(held.red(), 255 * ButtonItem::pressedOpacity, 1);
    EXPECT_EQ(held.green(), 0);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, place.center());
    EXPECT_EQ(shown(place), rest);

    // Hovered, it reaches past its place; the pointer gone, it does not.
    const QPoint justOutside(place.right() + 1, place.center().y());
    // Sent straight to the canvas with no button held; the canvas has to work out which item lies
    // under the point.
    const auto hoverAt = [&](const QPoint& at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(canvas->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &move);
    };
    const auto colourAt = [&](const QPoint& at) { return shown(QRect(at, QSize(1, 1))).pixelColor(0, 0); };
    EXPECT_EQ(colourAt(justOutside), QColor(Qt::black));
    hoverAt(place.center());
    ASSERT_TRUE(button->isHovered());
    EXPECT_EQ(colourAt(justOutside), QColor(Qt::red));
    // Still on the canvas but off the button, so hovering has to end for the item although the
    // pointer never leaves the widget.
    hoverAt(QPoint(5, 5));
    EXPECT_EQ(colourAt(justOutside), QColor(Qt::black));
    // One that does not animate keeps its place.
    button->setAnimate(false);
    hoverAt(place.center());
    EXPECT_EQ(colourAt(justOutside), QColor(Qt::black));
}

} // namespace
} // namespace varnel
