/*
 * Drives popups over the fixture's host widget and steps their animations with advance, reading
 * opacity, scale and geometry between the steps. A popup is shown on a host, fades and grows in,
 * takes clicks and keys, then fades out and is removed. The tests cut into that path at different
 * moments: a second show, a hide halfway in, a show halfway out. The later ones cover the message
 * popup, which deletes itself, and the scaling of a plain widget.
 */
#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/OstrelPopup.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/ViewAnimation.h"
#include "engine/foundation/NotificationCenter.h"
#include "tests/app/controls/ControlsFixture.h"
#include "tests/support/QtWarningRecorder.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace varnel {
namespace {

class PopupTest : public testing::ControlsFixture {};

TEST_F(PopupTest, ShowCoversTheHostAndCentresTheBoxThatGrowsFromSixTenths)
{
    OstrelPopup popup(QSizeF(200, 100));
    popup.show(host());

    EXPECT_TRUE(popup.isShowing());
    EXPECT_EQ(popup.parentWidget(), host());
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.geometry(), host()->rect());
    // Read before any time has passed: show must set the starting opacity and scale itself, or the
    // popup would flash at full size first.
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(&popup), 0.0);
    EXPECT_DOUBLE_EQ(ViewAnimation::scale(popup.containerView()), 0.6);
    EXPECT_EQ(popup.backgroundColor(), QColor(0, 0, 0, 153));

    advance(400);
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(&popup), 1.0);
    EXPECT_DOUBLE_EQ(ViewAnimation::scale(popup.containerView()), 1.0);
    // The centre of the host stays the centre of the box: in a host 480 x 360, (480 - 200) / 2 =
    // 140 and (360 - 100) / 2 = 130.
    EXPECT_EQ(popup.containerView()->geometry(), QRect(140, 130, 200, 100));

    // The cover follows the host's size, and the box stays centred.
    host()->resize(600, 400);
    EXPECT_EQ(popup.geometry(), QRect(0, 0, 600, 400));
    EXPECT_EQ(popup.containerView()->geometry(), QRect(200, 150, 200, 100));
}

TEST_F(PopupTest, SecondShowWhileShowingChangesNothing)
{
    OstrelPopup popup(QSizeF(200, 100));
    popup.show(host());
    advance(200);
    // Taken in the middle of the fade, because a show that started the animation again would put
    // the opacity back to 0. At the end of the fade a restart would be harder to tell apart.
    const double halfway = ViewAnimation::alpha(&popup);
    popup.show(host());
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(&popup), halfway);
    EXPECT_EQ(host()->findChildren<OstrelPopup*>().size(), 1);
}

TEST_F(PopupTest, HideFadesOutAndRemovesAfterFourTenthsThenShowsAgainWithTheSameBox)
{
    OstrelPopup popup(QSizeF(200, 100));
    QSignalSpy removed(&popup, &OstrelPopup::removed);
    popup.show(host());
    advance(400);

    popup.hide();
    // Two states part here: isShowing turns false at once, while the widget stays visible until
    // the fade has ended.
    EXPECT_FALSE(popup.isShowing());
    advance(200);
    EXPECT_TRUE(popup.isVisible()) << "still fading out";
    EXPECT_GT(ViewAnimation::alpha(&popup), 0.0);
    EXPECT_LT(ViewAnimation::scale(popup.containerView()), 1.0);
    advance(200);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(removed.count(), 1);
    // The way out ends at 0.5 but the way in starts at 0.6, so the next show has to set the scale
    // anew instead of going on from what the hide left.
    EXPECT_DOUBLE_EQ(ViewAnimation::scale(popup.containerView()), 0.5);

    // Later size changes do not move the box that was placed at the first show.
    popup.setPopupSize(QSizeF(50, 50));
    popup.show(host());
    EXPECT_TRUE(popup.isVisible());
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(&popup), 0.0);
    EXPECT_DOUBLE_EQ(ViewAnimation::scale(popup.containerView()), 0.6);
    advance(400);
    EXPECT_EQ(popup.containerView()->size(), QSize(200, 100));
}

TEST_F(PopupTest, HideRightAfterShowFadesFromThePresentOpacity)
{
    OstrelPopup popup(QSizeF(200, 100));
    popup.show(host());
    advance(200);
    const double reached = ViewAnimation::alpha(&popup);
    ASSERT_GT(reached, 0.0);
    ASSERT_LT(reached, 1.0);
    popup.hide();
    advance(16);
    // A fade out that started from full opacity would make the popup brighter for a moment. The
    // opacity may only stay or fall from the value reached.
    EXPECT_LE(ViewAnimation::alpha(&popup), reached);
    advance(400);
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(PopupTest, ShowDuringTheFadeOutKeepsThePopup)
{
    OstrelPopup popup(QSizeF(200, 100));
    popup.show(host());
    advance(400);
    popup.hide();
    advance(100);
    popup.show(host());
    // The fade out begun 100 earlier would have ended within this wait. Its end must not remove a
    // popup that has been shown again.
    advance(400);
    EXPECT_TRUE(popup.isShowing());
    EXPECT_TRUE(popup.isVisible());
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(&popup), 1.0);
}

TEST_F(PopupTest, TheDimmedLayerSwallowsClicksButKeysStillArrive)
{
    QPushButton below(QStringLiteral("below"), host());
    below.setGeometry(0, 0, 100, 40);
    below.show();
    QSignalSpy clicked(&below, &QPushButton::clicked);

    OstrelPopup popup(QSizeF(200, 100));
    popup.show(host());
    advance(400);
    // The point lies on the button below, which fills 100 x 40 from the corner, and outside the
    // centred box, so only the dimmed layer can stop the click. The click is sent straight to the
    // popup, and childAt then proves that a real pointer would meet the popup too.
    QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicked.count(), 0);
    QWidget* hit = host()->childAt(QPoint(20, 20));
    EXPECT_EQ(hit, &popup) << "the popup, not the button, is under the pointer";

    QTest::keyClick(&below, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(PopupTest, ReturnClicksTheDefaultButtonAndEscapeHides)
{
    OstrelPopup popup(QSizeF(200, 100));
    auto* ok = new Button(popup.containerView());
    ok->setTitle(QStringLiteral("OK"), Qt::white, 15);
    int pressed = 0;
    ok->setActionHandler([&] { ++pressed; });
    popup.setDefaultButton(ok);
    popup.show(host());
    advance(400);

    QTest::keyClick(&popup, Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
    // Pressing the default button only runs its handler; the popup stays until something hides it.
    EXPECT_TRUE(popup.isShowing());

    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_FALSE(popup.isShowing());
    advance(400);
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(PopupTest, TabCyclesThroughThePopupsOwnButtonsOnly)
{
    QPushButton below(QStringLiteral("below"), host());
    below.show();
    OstrelPopup popup(QSizeF(240, 100));
    auto* cancel = new Button(popup.containerView());
    cancel->setTitle(QStringLiteral("Cancel"), Qt::white, 13);
    cancel->setGeometry(10, 50, 100, 40);
    auto* ok = new Button(popup.containerView());
    ok->setTitle(QStringLiteral("OK"), Qt::white, 13);
    ok->setGeometry(130, 50, 100, 40);
    popup.setDefaultButton(ok);
    popup.show(host());
    advance(400);
    // Showing the popup gives the focus to its default button, although Cancel was made first. The
    // key steps below start from there.
    ASSERT_EQ(host()->focusWidget(), ok);
    // OK is the last of the two, so Tab has to wrap round to Cancel and must not leave for the
    // button under the popup.
    QTest::keyClick(ok, Qt::Key_Tab);
    EXPECT_EQ(host()->focusWidget(), cancel);
    QTest::keyClick(cancel, Qt::Key_Tab);
    EXPECT_EQ(host()->focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Backtab);
    EXPECT_EQ(host()->focusWidget(), cancel);
}

TEST_F(PopupTest, OrientationChangeRecentresTheBoxAndRepeatedShowsRegisterOnce)
{
    OstrelPopup popup(QSizeF(200, 100));
    popup.show(host());
    advance(400);
    popup.hide();
    advance(400);
    popup.show(host());
    advance(400);
    // Two shows have happened by now. A second registration would make each orientation change run
    // the handler twice.
    EXPECT_EQ(popup.notificationsListening().count(tessaly::NotificationNames::orientationChange), 1);
    tessaly::postNotification(tessaly::NotificationNames::orientationChange);
    EXPECT_EQ(popup.containerView()->geometry(), QRect(140, 130, 200, 100));
}

TEST_F(PopupTest, MessagePopupShowsTitleAndMessageAndOkRemovesIt)
{
    // Held in a QPointer because the popup deletes itself after hiding; the pointer then reads
    // null, which is how the end of the test sees it.
    QPointer<OstrelMessagePopup> popup =
        OstrelMessagePopup::show(QStringLiteral("Table closed"), QStringLiteral("<b>not bold</b>"), host());
    ASSERT_TRUE(popup);
    advance(400);
    EXPECT_EQ(popup->containerView()->size(), QSize(320, 220));
    // Centred across the box: (320 - 100) / 2 = 110. The button ends at 168 + 40 = 208, which
    // leaves 12 below it.
    EXPECT_EQ(popup->okButton()->geometry(), QRect(110, 168, 100, 40));
    EXPECT_EQ(popup->okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(popup->okButton()->accessibleName(), QStringLiteral("OK"));
    EXPECT_LE(popup->mainLabel()->geometry().bottom(), 220 - 80);
    const QString markup = popup->mainLabel()->text();
    EXPECT_TRUE(markup.contains(QStringLiteral("Table closed")));
    EXPECT_TRUE(markup.contains(QStringLiteral("&lt;b&gt;not bold&lt;/b&gt;"))) << "server text is never markup";
    // hasFocus needs an active window, which a test run may not have. The popup's own focusWidget
    // holds the choice either way.
    EXPECT_TRUE(popup->okButton()->hasFocus() || popup->focusWidget() == popup->okButton());

    QTest::mouseClick(popup->okButton(), Qt::LeftButton);
    advance(400);
    EXPECT_FALSE(popup) << "the popup deletes itself once hidden";
}

TEST_F(PopupTest, MessagePopupClosesOnReturn)
{
    QPointer<OstrelMessagePopup> popup = OstrelMessagePopup::show(QStringLiteral("T"), QString(), host());
    advance(400);
    // The key goes to the popup, not to its button, so this also shows that OK is the default
    // button. The empty message must not get in the way.
    QTest::keyClick(popup.data(), Qt::Key_Return);
    advance(400);
    EXPECT_FALSE(popup);
}

// The box's shadow and the popup's fade both paint every frame: one painter
// at a time, in the window and in a grab, all the way in and out.
TEST_F(PopupTest, ShadowedPopupFadesInAndOutWithOnePainterAtATime)
{
    // Made before the popup, so that warnings from its very first paint are recorded as well.
    tessaly::testing::QtWarningRecorder warnings;
    QPointer<OstrelMessagePopup> popup = OstrelMessagePopup::show(QStringLiteral("Title"), QStringLiteral("Message"), host());
    ASSERT_TRUE(popup);
    // Ten steps of 50 run past the 400 of the fade, so the finished state is painted too.
    for (int step = 0; step < 10; ++step) {
        host()->repaint();
        host()->grab();
        advance(50);
    }
    popup->hide();
    for (int step = 0; step < 10; ++step) {
        host()->repaint();
        host()->grab();
        advance(50);
    }
    EXPECT_EQ(warnings.containing(QStringLiteral("QPainter")), QStringList());
}

// A box whose size limits refuse part of a scale: the scale holds what the
// box took instead of chasing it (this used to recurse until the stack ran out).
TEST_F(PopupTest, ScaleOfABoxThatRefusesTheSizeEnds)
{
    QWidget box(host());
    box.setGeometry(40, 40, 200, 120);
    box.setMinimumSize(160, 100);
    box.show();
    ViewAnimation::animateScale(&box, std::nullopt, 0.5, 0.4);
    for (int step = 0; step < 10; ++step)
        advance(50);
    // Half of 200 x 120 is 100 x 60, which the minimum size refuses. The box stops at 160 x 100
    // while its scale still reads 0.5.
    EXPECT_EQ(box.size(), QSize(160, 100));
    EXPECT_DOUBLE_EQ(ViewAnimation::scale(&box), 0.5);
    // Back to full size about the same centre.
    ViewAnimation::animateScale(&box, std::nullopt, 1.0, 0.4);
    advance(400);
    // The full size is remembered from before the first scale. Worked back from the refused size,
    // it would be 160 / 0.5 = 320 wide instead of 200.
    EXPECT_EQ(box.geometry(), QRect(40, 40, 200, 120));
}

} // namespace
} // namespace varnel
