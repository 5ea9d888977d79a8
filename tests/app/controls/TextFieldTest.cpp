/*
 * Checks the text fields and the drop-down button by typing into them and reading back text, style
 * and geometry. PokerTextField is the single field, and DunmorTextField is a row around a field
 * with a floating placeholder, a description and an error line. The remaining tests cover a field
 * that turns editable, a validator for whole numbers, and the fitting of a choice into a narrow
 * button.
 */
#include "app/controls/ClickThroughtLabel.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/DunmorTextField.h"
#include "app/controls/LabelText.h"
#include "app/controls/OnlyIntegerValueFormatter.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/PopupButton.h"

#include <QFontMetrics>
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Skin.h"
#include "tests/app/controls/ControlsFixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace varnel {
namespace {

class TextFieldTest : public testing::ControlsFixture {};

TEST_F(TextFieldTest, APasswordFieldHidesItsText)
{
    PokerTextField password(false, true, 50, host());
    password.show();
    QTest::keyClicks(&password, QStringLiteral("s3cret"));
    EXPECT_EQ(password.text(), QStringLiteral("s3cret"));
    EXPECT_EQ(password.echoMode(), QLineEdit::Password);
    // displayText is what gets painted, while text keeps the real value; only the first may be
    // masked.
    EXPECT_NE(password.displayText(), password.text());
    EXPECT_FALSE(password.displayText().contains(QStringLiteral("s3cret")));

    PokerTextField plain(false, false, 50, host());
    QTest::keyClicks(&plain, QStringLiteral("ann"));
    EXPECT_EQ(plain.displayText(), QStringLiteral("ann"));
}

// QLineEdit by itself stops drawing the placeholder of a horizontally centred field once it has
// the focus, so the field has to draw the hint on its own.
TEST_F(TextFieldTest, AFocusedEmptyCentredFieldStillShowsItsHint)
{
    // Compared with the same field without a hint: the hint must add ink.
    const auto picture = [this](const QString& hint) {
        PokerTextField field(false, false, 40, host());
        field.setAlignment(Qt::AlignCenter);
        field.resize(200, 40);
        field.setPlaceholderText(hint);
        host()->show();
        field.show();
        field.setFocus();
        field.activateWindow();
        // A window becomes active some time after the request, so the focus is waited for. The
        // lambda returns an image, which rules out ASSERT here: that macro leaves with a plain
        // return.
        EXPECT_TRUE(QTest::qWaitFor([&] { return field.hasFocus(); }));
        // The blinking cursor is no part of what is compared.
        field.setCursorPosition(0);
        field.setReadOnly(true);
        return field.grab().toImage();
    };
    EXPECT_NE(picture(QStringLiteral("User name")), picture(QString()));
}

TEST_F(TextFieldTest, ReturnRunsOnReturn)
{
    PokerTextField field(false, false, 40, host());
    int returned = 0;
    field.setOnReturn([&] { ++returned; });
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(returned, 1);
}

TEST_F(TextFieldTest, TheBorderedSkinGivesAWhiteBorderAndLeftAlignedText)
{
    // The skin is set before each field is built, since both fields are checked just as their
    // constructor left them.
    tessaly::Skin::shared().config().skinName = 113;
    PokerTextField bordered(false, false, 40);
    ASSERT_TRUE(ViewLayer::find(&bordered));
    EXPECT_DOUBLE_EQ(ViewLayer::find(&bordered)->borderWidth(), 1.2);
    EXPECT_EQ(ViewLayer::find(&bordered)->borderColor(), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(ViewLayer::find(&bordered)->cornerRadius(), 0.0);
    EXPECT_TRUE(bordered.alignment() & Qt::AlignLeft);

    tessaly::Skin::shared().config().skinName = 1;
    tessaly::Skin::shared().config().hasCornerRadius = true;
    PokerTextField rounded(false, false, 40);
    EXPECT_TRUE(rounded.alignment() & Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(ViewLayer::find(&rounded)->cornerRadius(), 10.0);
    EXPECT_DOUBLE_EQ(ViewLayer::find(&rounded)->borderWidth(), 0.0);
}

TEST_F(TextFieldTest, TheFloatingPlaceholderFollowsTheTextAndEveryChangeIsReported)
{
    DunmorTextField row(false, false, 40, host());
    row.resize(300, 60);
    row.textField()->setPlaceholderText(QStringLiteral("E-mail"));
    QStringList reported;
    row.setOnTextChange([&](const QString& text) { reported.append(text); });

    QTest::keyClick(row.textField(), Qt::Key_A);
    // Typing hides the field's own placeholder, so the label takes the hint over. Once the text is
    // empty again the label is cleared, or the hint would stand there twice.
    EXPECT_EQ(row.fakePlaceholderLabel()->text(), QStringLiteral("E-mail"));
    EXPECT_TRUE(row.fakePlaceholderLabel()->alignment() & Qt::AlignRight);
    QTest::keyClick(row.textField(), Qt::Key_Backspace);
    EXPECT_EQ(row.fakePlaceholderLabel()->text(), QString());
    // Going back to empty text counts as a change and is reported like any other.
    EXPECT_EQ(reported, (QStringList{QStringLiteral("a"), QString()}));
}

TEST_F(TextFieldTest, TheErrorLineShowsUnderTheDescription)
{
    DunmorTextField row(false, false, 40, host());
    row.resize(300, 60);
    // isVisible is false under a hidden parent, so without this the error line could never be seen
    // to appear.
    row.show();
    EXPECT_FALSE(row.errorLine()->isVisible());
    row.descriptionLabel()->setText(QStringLiteral("You must be 18"));
    row.setError(true);
    EXPECT_TRUE(row.errorLine()->isVisible());
    EXPECT_EQ(row.errorLine()->height(), 1);
    // QRect::bottom names the last pixel inside, so a line one pixel high at the foot of a 60
    // pixel row has its bottom at 59.
    EXPECT_EQ(row.errorLine()->geometry().bottom(), 59);
    // right() is the last pixel of the label as well, so one more gives the distance from the left
    // edge to the end of the description.
    EXPECT_EQ(row.errorLine()->width(), row.descriptionLabel()->geometry().right() + 1);
    EXPECT_EQ(row.errorLine()->backgroundColor(), QColor(Qt::red));
    row.setError(false);
    EXPECT_FALSE(row.errorLine()->isVisible());
}

TEST_F(TextFieldTest, EditingFollowsTheFocus)
{
    DunmorTextField row(false, false, 40, host());
    row.show();
    // The focus events are sent by hand and delivered at once, so this test needs no active
    // window.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(row.textField(), &in);
    EXPECT_TRUE(row.isEditing());
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(row.textField(), &out);
    EXPECT_FALSE(row.isEditing());
}

TEST_F(TextFieldTest, ACoolFieldBecomesEditableWithAPlaceholderAndTurnsIntoAPasswordField)
{
    CoolEditableTextField field(host());
    field.setText(QStringLiteral("old"));
    // No placeholder at all leaves the field as it was, a read-only line with its text. A given
    // placeholder opens it for input and clears the old text, which would otherwise cover the
    // hint.
    field.setPlaceholder(std::nullopt);
    EXPECT_TRUE(field.isReadOnly());
    EXPECT_EQ(field.text(), QStringLiteral("old"));
    field.setPlaceholder(QStringLiteral("Current password"));
    EXPECT_FALSE(field.isReadOnly());
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_EQ(field.placeholderText(), QStringLiteral("Current password"));
    EXPECT_EQ(field.palette().color(QPalette::PlaceholderText), tessaly::Colors::inactiveText());
    field.applyStyle();
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);
}

TEST_F(TextFieldTest, WholeNumbersOnly)
{
    OnlyIntegerValueFormatter formatter;
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},          {"120", true},   {"+7", true},  {"-15", true}, {"-", false},
        {"12a", false},      {"1.5", false},  {" 1", false}, {"1,000", false},
        {"9223372036854775807", true}, {"9223372036854775808", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatter.isPartialStringValid(QString::fromLatin1(c.text)), c.valid) << c.text;

    // With the limits in use both ends count: 10 passes as the minimum itself, while 9 and 101 are
    // refused.
    formatter.setUseMaximum(true);
    formatter.setMinimum(10);
    formatter.setMaximum(100);
    EXPECT_TRUE(formatter.isPartialStringValid(QStringLiteral("10")));
    EXPECT_FALSE(formatter.isPartialStringValid(QStringLiteral("101")));
    EXPECT_FALSE(formatter.isPartialStringValid(QStringLiteral("9")));

    QLineEdit amount;
    // The line edit is the validator's parent and deletes it; setValidator alone does not take
    // ownership.
    amount.setValidator(new OnlyIntegerValueFormatter(&amount));
    // The validator is asked at each key, so the letter is dropped alone and the 3 after it still
    // arrives.
    QTest::keyClicks(&amount, QStringLiteral("12a3"));
    EXPECT_EQ(amount.text(), QStringLiteral("123"));
}

// "Public tables" read "Public ta…" in the lobby's options: a choice too
// long is drawn smaller until it fits, and elided only past the smallest size.
TEST_F(TextFieldTest, ADropDownsChoiceTooLongIsDrawnSmallerUntilItFits)
{
    QFont font = host()->font();
    font.setPointSizeF(14);
    const QString choice = QStringLiteral("Public tables");
    // Measured with the font in use, so the widths below hold for whatever font the machine has.
    // Exactly this width still fits and must change nothing.
    const int full = QFontMetrics(font).horizontalAdvance(choice);

    const PopupButton::Fitted roomy = PopupButton::fitted(font, choice, full);
    EXPECT_EQ(roomy.text, choice);
    EXPECT_EQ(roomy.font.pointSizeF(), 14);

    const PopupButton::Fitted tight = PopupButton::fitted(font, choice, full * 9 / 10);
    EXPECT_EQ(tight.text, choice) << "whole, never elided while a smaller size fits";
    EXPECT_LT(tight.font.pointSizeF(), 14);
    EXPECT_GE(tight.font.pointSizeF(), 14 * PopupButton::minimumShare);
    EXPECT_LE(QFontMetrics(tight.font).horizontalAdvance(choice), full * 9 / 10);

    // A third of the width is too little even for the smallest size. The font stops at its lower
    // limit and the text ends in an ellipsis.
    const PopupButton::Fitted narrow = PopupButton::fitted(font, choice, full / 3);
    EXPECT_TRUE(narrow.text.endsWith(QChar(0x2026))) << narrow.text.toStdString();
    EXPECT_GE(narrow.font.pointSizeF(), 14 * PopupButton::minimumShare);
}

TEST_F(TextFieldTest, TheArrowIsAddedOnce)
{
    PopupButton picker(host());
    picker.resize(150, 30);
    picker.addArrow();
    picker.addArrow();
    EXPECT_TRUE(picker.hasArrow());
    // Only direct children are counted, so views inside the arrow's box do not matter; a second
    // box would make this 2.
    EXPECT_EQ(picker.findChildren<BaseView*>(Qt::FindDirectChildrenOnly).size(), 1);
    // The box touches the right edge: the last pixel of a width of 150 is 149.
    EXPECT_EQ(picker.arrowBox()->geometry().right(), 149);
}

} // namespace
} // namespace varnel
