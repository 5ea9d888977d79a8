/*
 * Checks small controls and their layer, animation and text helpers by what can be seen or heard
 * of them: colours, geometry, grabbed pixels, accessible names and events. Several tests first
 * change the shared Skin or Settings, or post on the shared NotificationCenter, because the
 * controls take their rounding, colours and language from there. A skin value is therefore set
 * before the view that should follow it is built or rounded. Where time matters, the test moves it
 * with advance() and looks just before and just after the end.
 */
#include "app/controls/BaseView.h"
#include "app/controls/CircleView.h"
#include "app/controls/ContainerLabelView.h"
#include "app/controls/HoverView.h"
#include "app/controls/HorizontalFlow.h"
#include "app/controls/ImageTint.h"
#include "app/controls/LabelText.h"
#include "app/controls/PaddedLabel.h"
#include "app/controls/ProgressView.h"
#include "app/controls/SwitchControl.h"
#include "app/controls/TextItem.h"
#include "app/controls/ThreeLabelView.h"
#include "app/controls/ToggleView.h"
#include "app/controls/ViewAnimation.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "tests/app/controls/ControlsFixture.h"
#include "tests/support/widgets/ReaderEvents.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace varnel {
namespace {

class ViewTest : public testing::ControlsFixture {};

// Counts the language changes that reach a view. The override is reached through the registration
// BaseView has already made, which is why the one in this constructor is a duplicate.
class CountingView : public BaseView {
public:
    CountingView()
    {
        // A second registration of the same name is refused with a log line.
        addListener(tessaly::NotificationNames::languageChange, &CountingView::localize);
    }
    int localized = 0;
    void localize() override { ++localized; }
};

TEST_F(ViewTest, ANewViewIsClearWithTagMinusOneAndLocalizesOncePerLanguageChange)
{
    // The observer has to be in place before the view is built, as the refusal is logged from
    // inside the constructor.
    QStringList log;
    tessaly::NotificationCenter::shared().addObserver(tessaly::Logger::notificationName,
                                                      [&](const tessaly::Notification& n) {
                                                          log.append(n.userInfo.value(tessaly::Logger::lineKey).toString());
                                                      });
    auto view = std::make_unique<CountingView>();
    EXPECT_EQ(view->tag(), -1);
    EXPECT_EQ(view->backgroundColor(), QColor(Qt::transparent));
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().contains(QStringLiteral("TRIED ADDING SAME SELECTOR FOR NAME: languageChange")));

    // One post must give one call: a refused registration that was still kept would make the count
    // 2.
    tessaly::postNotification(tessaly::NotificationNames::languageChange);
    EXPECT_EQ(view->localized, 1);
    view.reset();
    tessaly::postNotification(tessaly::NotificationNames::languageChange); // must not reach the destroyed view
    LabelText label;
    EXPECT_EQ(label.tag(), -1);
}

TEST_F(ViewTest, ABackgroundColourRepaintsAtOnce)
{
    BaseView view(host());
    view.setGeometry(0, 0, 20, 20);
    view.show();
    view.setBackgroundColor(Qt::blue);
    EXPECT_EQ(view.grab().toImage().pixelColor(10, 10), QColor(Qt::blue));
}

TEST_F(ViewTest, CornersFollowTheSkinSwitchAndBordersDoNot)
{
    // With the switch off, setting a radius does not even create a layer, so find() gives null.
    tessaly::Skin::shared().config().hasCornerRadius = false;
    BaseView square;
    ViewLayer::setCornerRadius(&square, 8);
    EXPECT_FALSE(ViewLayer::find(&square)) << "left untouched";
    // A border ignores the switch and creates the layer itself, so find() can be dereferenced from
    // here on.
    ViewLayer::setBorder(&square, Qt::white, 2);
    EXPECT_DOUBLE_EQ(ViewLayer::find(&square)->borderWidth(), 2.0);

    tessaly::Skin::shared().config().hasCornerRadius = true;
    BaseView rounded;
    // No radius is passed: the helper brings its own, 10, and turns clipping on as well.
    ViewLayer::roundCornersIfNeeded(&rounded);
    EXPECT_DOUBLE_EQ(ViewLayer::find(&rounded)->cornerRadius(), 10.0);
    EXPECT_TRUE(ViewLayer::find(&rounded)->clipsToBounds());
}

TEST_F(ViewTest, GradientsAreReplacedAndRemovedByName)
{
    BaseView view;
    ViewLayer::addGradient(&view, ViewLayer::gradientName);
    // addGradient replaces a gradient of the same name, so the list stays at one entry; the one
    // left is the second, told by its bottom colour.
    ViewLayer::addGradient(&view, ViewLayer::gradientName, true);
    ASSERT_EQ(ViewLayer::find(&view)->gradients().size(), 1);
    EXPECT_EQ(ViewLayer::find(&view)->gradients().first().bottom, tessaly::Colors::inactiveText());

    // insertGradient, unlike addGradient, does not replace: two of the same name are both kept,
    // and with the one above they make 3. Removing a name that is not there changes nothing.
    ViewLayer::of(&view).insertGradient({QStringLiteral("other"), Qt::red, Qt::blue});
    ViewLayer::of(&view).insertGradient({QStringLiteral("other"), Qt::green, Qt::blue});
    ViewLayer::removeGradient(&view, QStringLiteral("missing"));
    EXPECT_EQ(ViewLayer::find(&view)->gradients().size(), 3);
    ViewLayer::removeGradient(&view, QStringLiteral("other"));
    ASSERT_EQ(ViewLayer::find(&view)->gradients().size(), 2);
    // New gradients go to the front, so the green one, inserted last, is found first and removed.
    // The red one then leads the list.
    EXPECT_EQ(ViewLayer::find(&view)->gradients().first().bottom, QColor(Qt::red)) << "only the first of the name goes";
}

TEST_F(ViewTest, AFadeWithACompletionRunsItOnceAtTheEndAndANewerScaleReplacesTheOlder)
{
    BaseView view(host());
    view.setGeometry(10, 10, 100, 50);
    view.show();
    int completed = 0;
    ViewAnimation::animateOpacity(&view, 1.0, 0.0, false, [&] { ++completed; });
    // The fade lasts 400 in all: at 384 it is still running, and 16 more end it. The long wait
    // after that would show a completion run twice.
    advance(384);
    EXPECT_EQ(completed, 0);
    advance(16);
    EXPECT_EQ(completed, 1);
    advance(1000);
    EXPECT_EQ(completed, 1);

    ViewAnimation::animateScale(&view, std::nullopt, 2.0, 0.4);
    advance(160);
    // Starts while the first scale is still under way, at 160 of its 400. Were the older one not
    // dropped, both would go on writing the scale, one towards 2.0 and one towards 0.5.
    ViewAnimation::animateScale(&view, std::nullopt, 0.5, 0.4);
    advance(400);
    EXPECT_DOUBLE_EQ(ViewAnimation::scale(&view), 0.5);
    // The view of 100 by 50 at (10, 10) has its centre at (60, 35). Half the size is 50 by 25, so
    // its corner lies at 60 - 25 = 35 and 35 - 12.5 = 22.5.
    EXPECT_EQ(view.geometry(), QRectF(35, 22.5, 50, 25).toRect()) << "scaled about its centre";
}

TEST_F(ViewTest, ThreeLabelsShowTheirIndexUntilSet)
{
    ThreeLabelView row(host());
    row.resize(300, 20);
    row.show();
    row.setup();
    ASSERT_EQ(row.labels().size(), 3);
    EXPECT_EQ(row.labels()[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(row.labels()[2]->text(), QStringLiteral("2"));
    EXPECT_EQ(row.labels()[1]->tag(), 1);
    EXPECT_EQ(row.labels()[0]->geometry(), QRect(2, 0, 95, 20));
    // QRect::right() is the last pixel inside, so 297 in a row 300 wide leaves two pixels free,
    // the same margin as on the left.
    EXPECT_EQ(row.labels()[2]->geometry().right(), 297);
}

TEST_F(ViewTest, ContainerLabelsHighlightTheActiveCell)
{
    ContainerLabelView pill(host());
    // Without values there is nothing to show, and a reload makes the pill fully transparent; with
    // values it is opaque again.
    pill.reloadLabels();
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(&pill), 0.0);

    pill.setValues({1, 2, 3});
    pill.setActiveIndex(1);
    pill.reloadLabels();
    // A second reload must replace the cells and not add to them, or there would be 6.
    pill.reloadLabels();
    const auto cells = pill.cells();
    ASSERT_EQ(cells.size(), 3);
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(&pill), 1.0);
    EXPECT_EQ(cells[1]->backgroundColor(), ContainerLabelView::activeColor());
    EXPECT_EQ(cells[0]->backgroundColor(), QColor(Qt::gray));

    // An index past the last cell is allowed and matches none, so every cell falls back to grey.
    pill.setActiveIndex(7);
    pill.reloadLabels();
    for (LabelText* cell : pill.cells())
        EXPECT_EQ(cell->backgroundColor(), QColor(Qt::gray));
}

TEST_F(ViewTest, ProgressCoversItsShareOfTheTrack)
{
    ProgressView progress(host());
    progress.resize(200, 10);
    progress.show();
    progress.setProgress(0, Qt::yellow);
    EXPECT_EQ(progress.progressBar()->width(), 0);
    progress.setProgress(50, Qt::yellow);
    EXPECT_EQ(progress.progressBar()->geometry(), QRect(0, 0, 100, 10));
    EXPECT_EQ(progress.progressBar()->backgroundColor(), QColor(Qt::yellow));
    progress.setProgress(75, Qt::yellow);
    EXPECT_EQ(progress.progressBar()->width(), 150);
    // No new progress is set here: the view keeps its 75 and works the bar out again on resize, 75
    // percent of 400 being 300.
    progress.resize(400, 10);
    EXPECT_EQ(progress.progressBar()->width(), 300);
}

TEST_F(ViewTest, ASwitchShowsNothingUntilSetAndNeverFlipsItself)
{
    SwitchControl control(host());
    // Until its owner first calls setOn() the switch has no picture, so on and off cannot be
    // mistaken for a state nobody has set.
    EXPECT_FALSE(control.picture());
    control.setOn(true);
    ASSERT_TRUE(control.picture());
    EXPECT_EQ(control.picture()->deviceIndependentSize().toSize(), QSize(42, 27));
    // A click leaves the state alone; it changes when the owner calls setOn().
    QTest::mouseClick(&control, Qt::LeftButton);
    EXPECT_TRUE(control.isOn());
}

// A switch flipped is heard: a check box to a reader, checked while on, and
// each state its owner sets told as a change of the checked state.
QList<bool> switchStatesHeard;
// QAccessible's update handler is a plain function pointer, so the lambda given to it can capture
// nothing. The switch to listen for and the states heard pass through these globals instead.
QObject* switchHeard = nullptr;

TEST_F(ViewTest, ASwitchIsACheckBoxThatTellsAReaderItFlipped)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    SwitchControl control(host());
    control.setAccessibleName(QStringLiteral("Mute sounds"));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&control);
    ASSERT_NE(reader, nullptr);
    switchHeard = &control;
    switchStatesHeard.clear();
    // Events of other objects, and state changes that do not touch the checked flag, are passed
    // over. changedStates() tells only that the flag changed, so its value is read from the
    // interface.
    QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        if (event->type() == QAccessible::StateChanged && event->object() == switchHeard
            && static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked)
            switchStatesHeard << event->accessibleInterface()->state().checked;
    });
    // The third value repeats the second, so four calls make three events. The first counts
    // because the switch starts off.
    for (const bool on : {true, false, false, true}) {
        control.setOn(on);
        EXPECT_EQ(reader->role(), QAccessible::CheckBox);
        EXPECT_TRUE(reader->state().checkable);
        EXPECT_EQ(bool(reader->state().checked), on);
    }
    // The handler and the pointer are cleared before the switch goes out of scope, so later events
    // are not compared with a destroyed object.
    QAccessible::installUpdateHandler(nullptr);
    switchHeard = nullptr;
    EXPECT_EQ(switchStatesHeard, (QList<bool>{true, false, true})) << "one change each, none for the same state";
    // Still never flips itself.
    QTest::mouseClick(&control, Qt::LeftButton);
    EXPECT_TRUE(control.isOn());
    EXPECT_TRUE(control.isChecked());
}

// A screen reader hears the switch's state in the player's language, also
// after a change of language with the switch shown.
TEST_F(ViewTest, ASwitchTellsItsStateInTheLanguageChosen)
{
    SwitchControl control(host());
    const struct {
        const char* language;
        bool on;
        const char* heard;
    } cases[] = {{"en", true, "On"}, {"de", true, "Ein"}, {"de", false, "Aus"}, {"ru", false, "Выкл."}, {"en", false, "Off"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The state is set while the language of the case before still holds. When the language
        // differs, the right word can come only from the notification, as in the second case,
        // where the switch is already on and must go from "On" to "Ein".
        control.setOn(c.on);
        tessaly::Settings::shared().setLanguage(QString::fromLatin1(c.language));
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        // The expected words are read as UTF-8, since the Russian one does not fit in Latin-1 as
        // the language codes do.
        EXPECT_EQ(control.accessibleDescription(), QString::fromUtf8(c.heard));
    }
}

TEST_F(ViewTest, AToggleRowNamesItsSwitchAfterItsText)
{
    tessaly::Skin::shared().config().hasCornerRadius = false;
    ToggleView row(host());
    row.resize(300, 44);
    row.setTitle(QStringLiteral("Mute sounds"));
    row.show();
    EXPECT_EQ(row.onSwitch()->accessibleName(), QStringLiteral("Mute sounds"));
    // The switch ends at 238 + 58 = 296, four pixels short of the row's right edge, and is centred
    // in height: (44 - 31) / 2 = 6.5, cut to 6.
    EXPECT_EQ(row.onSwitch()->geometry(), QRect(238, 6, 58, 31));
    EXPECT_FALSE(ViewLayer::find(&row)) << "square under a skin without rounding";
    EXPECT_EQ(row.backgroundColor(), tessaly::Colors::greyDarkBg());
}

// The row's text labels its switch for a reader, shown as written: an "&"
// stays in sight rather than marking a shortcut.
TEST_F(ViewTest, AToggleRowsTextLabelsItsSwitchAsShown)
{
    ToggleView row(host());
    row.resize(300, 44);
    // The first text is the one shown and the second the one given to the switch as its name; with
    // a single text, as in the test above, that one serves for both.
    row.setTitle(QStringLiteral("CHIPS & SOUNDS"), QStringLiteral("Chips & sounds"));
    row.show();
    EXPECT_EQ(row.onSwitch()->accessibleName(), QStringLiteral("Chips & sounds"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(row.onSwitch());
    ASSERT_NE(accessible, nullptr);
    // Each relation is a pair of an interface and its kind, so first().first is the interface of
    // the label itself.
    const auto labelledBy = accessible->relations(QAccessible::Label);
    ASSERT_EQ(labelledBy.size(), 1);
    // A reader, as the label draws it, takes a lone "&" for a mark and drops it.
    EXPECT_EQ(labelledBy.first().first->text(QAccessible::Name), QStringLiteral("CHIPS & SOUNDS"));
}

TEST_F(ViewTest, AHoverViewPressedAndReleasedOutsideEndsClear)
{
    HoverView area(host());
    area.setGeometry(0, 0, 50, 50);
    area.show();
    // The enter event is built and sent by hand, so the test does not hang on where the real
    // pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&area, &enter);
    // The hover colour is partly transparent: 0.69 * 255 = 175.95, rounded to 176.
    EXPECT_EQ(area.backgroundColor().alpha(), qRound(0.69 * 255));
    QTest::mousePress(&area, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(area.backgroundColor(), tessaly::Colors::accentGradientTo());
    // The release lies outside the view's 50 by 50. The view must judge by that position, as the
    // test sends it no leave event, and go to clear rather than back to the hover colour.
    QTest::mouseRelease(&area, Qt::LeftButton, {}, QPoint(80, 80));
    EXPECT_EQ(area.backgroundColor(), QColor(Qt::transparent));
    EXPECT_FALSE(area.isMouseInside());
}

TEST_F(ViewTest, SmallHelpers)
{
    CircleView circle(host());
    circle.resize(30, 30);
    circle.show();
    ASSERT_TRUE(ViewLayer::find(&circle));
    // Half of the side of 30, which makes the square a circle.
    EXPECT_DOUBLE_EQ(ViewLayer::find(&circle)->cornerRadius(), 15.0);

    QPixmap square(4, 4);
    square.fill(Qt::transparent);
    // The tint takes the place of the colour but keeps each pixel's alpha, so a clear pixel stays
    // clear and a solid black one turns solid red.
    const QImage tinted = ImageTint::tinted(square, Qt::red).toImage();
    EXPECT_EQ(tinted.pixelColor(1, 1).alpha(), 0) << "transparent pixels stay transparent";
    square.fill(Qt::black);
    EXPECT_EQ(ImageTint::tinted(square, Qt::red).toImage().pixelColor(1, 1), QColor(Qt::red));

    BaseView header(host());
    header.resize(200, 30);
    header.show();
    BaseView* line = BaseView::addBlackBackground(&header);
    // The line is inset by 8 on both sides and lies on the last row: 200 - 16 = 184 wide at 30 - 1
    // = 29. It follows the header when that is resized, to 84 wide at 39.
    EXPECT_EQ(line->geometry(), QRect(8, 29, 184, 1));
    header.resize(100, 40);
    EXPECT_EQ(line->geometry(), QRect(8, 39, 84, 1));

    LabelText plain(QStringLiteral("Pot"));
    PaddedLabel padded(QStringLiteral("Pot"));
    EXPECT_EQ(padded.sizeHint(), plain.sizeHint() + QSize(24, 24));

    QWidget cards(host());
    // With a gap of 4 the cards start at 0, 34 and 68, and the third ends at 98. A fourth would
    // start at 102, past the width of 100, so it opens a row at 40 + 4 = 44. Two rows and the gap
    // between them make the height of 84.
    auto* flow = new HorizontalFlow(&cards, 4);
    for (int i = 0; i < 5; ++i) {
        auto* card = new QWidget;
        card->setFixedSize(30, 40);
        flow->addWidget(card);
    }
    cards.resize(100, 200);
    // The cards' parent is never shown, so the layout is handed its rectangle directly.
    flow->setGeometry(cards.rect());
    EXPECT_EQ(flow->itemAt(0)->geometry(), QRect(0, 0, 30, 40));
    EXPECT_EQ(flow->itemAt(2)->geometry(), QRect(68, 0, 30, 40));
    EXPECT_EQ(flow->itemAt(3)->geometry(), QRect(0, 44, 30, 40)) << "wraps into a second row";
    EXPECT_EQ(flow->heightForWidth(100), 84);
}

TEST_F(ViewTest, LabelsUseTheSkinsColourUnderSkin142AndWhiteElsewhere)
{
    tessaly::Skin::shared().config().skinName = 142;
    tessaly::Skin::shared().config().colors.textColor = QColor(10, 20, 30);
    EXPECT_EQ(LabelText(QStringLiteral("x")).textColor(), QColor(10, 20, 30));
    tessaly::Skin::shared().config().skinName = 113;
    EXPECT_EQ(LabelText(QStringLiteral("x")).textColor(), QColor(Qt::white));
    // A label built without text takes the skin's colour whatever the skin's number, here still
    // 113; the choice between that colour and white belongs to the constructor with a text.
    LabelText plain;
    EXPECT_EQ(plain.textColor(), QColor(10, 20, 30));
    EXPECT_EQ(plain.font(), tessaly::Fonts::customFont(16));
    EXPECT_TRUE(plain.testAttribute(Qt::WA_TransparentForMouseEvents)) << "clicks reach the view behind";
    EXPECT_EQ(plain.textFormat(), Qt::PlainText);
}

// Ruled: a line that moved from a label onto a canvas kept its look only
// in some fonts: measured centred, its size took half a pixel of rounding,
// and the words centred in it stood a pixel off where the label drew them.
// Measured as the label measures itself, placed alike, it draws the same
// pixels, in the bold and regular fonts of each window's size class.
TEST_F(ViewTest, RulingATextItemTakesTheSizeAndThePixelsOfTheLabelItReplaces)
{
    // An opaque ground gives both pictures the same pixels behind the text, so a difference
    // between them can come only from the words.
    host()->setAutoFillBackground(true);
    QPalette dark = host()->palette();
    dark.setColor(QPalette::Window, Qt::darkGreen);
    host()->setPalette(dark);
    auto* label = new LabelText(host());
    label->setTextColor(tessaly::Colors::accentText());
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    TextItem item(tessaly::Colors::accentText(), Qt::AlignCenter);
    // Centred on a half pixel, as a line centred in an odd window is.
    const qreal middle = 200.5;
    QList<QFont> fonts;
    for (const qreal size : {9.0, 11.0, 13.0, 14.0})
        fonts << tessaly::Fonts::customBoldFont(size) << tessaly::Fonts::customFont(size);
    for (const QFont& font : std::as_const(fonts))
        for (const QString& text : {QStringLiteral("Pair of Aces"), QStringLiteral("Two Pair, Aces and Kings")}) {
            SCOPED_TRACE(text.toStdString() + (font.bold() ? " bold " : " ") + std::to_string(font.pointSizeF()));
            label->setFont(font);
            label->setText(text);
            item.setFont(font);
            item.setText(text);
            const QSize hint = label->sizeHint();
            // The sizes must agree first, because each rectangle below is worked out from its own
            // size.
            EXPECT_EQ(item.naturalSize(), QSizeF(hint));
            const QSizeF natural = item.naturalSize();
            // toAlignedRect() grows to whole pixels. A hint 100 wide would run from 150.5 to 250.5
            // and become 150 to 251, one pixel wider than asked, while a hint 101 wide fits
            // exactly. Label and item go through the same rounding, so both centre their words in
            // the same rectangle.
            label->setGeometry(QRectF(middle - hint.width() / 2.0, 10, hint.width(), hint.height()).toAlignedRect());
            item.setRect(QRectF(middle - natural.width() / 2.0, 10, natural.width(), natural.height()).toAlignedRect());
            label->show();
            const QImage drawnByTheLabel = host()->grab().toImage();
            // With the label hidden the second grab holds the bare ground, and the item is painted
            // onto that.
            label->hide();
            QImage drawnByTheItem = host()->grab().toImage();
            {
                // The painter ends with this block, before the image is compared.
                QPainter painter(&drawnByTheItem);
                item.paint(painter);
            }
            EXPECT_EQ(drawnByTheItem, drawnByTheLabel);
        }
}

} // namespace
} // namespace varnel
