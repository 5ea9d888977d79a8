/*
 * Checks two things that can lie over a view: the busy loader, reached through the one shared
 * DialogFactory, and the text overlay, which is looked up again through the view it covers. Since
 * the loader is shared, a test that shows it also hides it before it ends, or the next test in the
 * process would start with it up. The timed cases move on with advance(), in milliseconds, and
 * look at the overlay between steps. The last tests reach the overlay through a controller, and
 * change the language while it shows.
 */
#include "app/controls/BaseController.h"
#include "app/controls/ClickAbsorbView.h"
#include "app/controls/DialogFactory.h"
#include "app/controls/LabelText.h"
#include "app/controls/OverlayView.h"
#include "app/controls/ViewAnimation.h"
#include "engine/connection/ConnectionStatus.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "tests/app/controls/ControlsFixture.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace varnel {
namespace {

class OverlayTest : public testing::ControlsFixture {};

TEST_F(OverlayTest, TheLoaderCoversOneViewAtATime)
{
    QWidget first(host());
    first.setGeometry(0, 0, 200, 100);
    QWidget second(host());
    second.setGeometry(200, 0, 200, 100);
    DialogFactory& loading = DialogFactory::shared();

    loading.showLoader(&first);
    // Asked for while the first view is covered, this second show is ignored: the loader neither
    // moves nor gains a second cover.
    loading.showLoader(&second);
    EXPECT_TRUE(loading.isShowing());
    EXPECT_EQ(loading.backgroundView()->parentWidget(), &first);
    EXPECT_EQ(loading.backgroundView()->geometry(), first.rect());
    EXPECT_EQ(second.findChildren<ClickAbsorbView*>().size(), 0);
    // A QProgressBar whose minimum and maximum are both 0 draws the busy animation; the maximum of
    // 1 expected after hiding ends it.
    EXPECT_EQ(loading.loader()->maximum(), 0) << "busy while shown";

    loading.hideLoader();
    EXPECT_FALSE(loading.isShowing());
    EXPECT_EQ(first.findChildren<ClickAbsorbView*>().size(), 0);
    EXPECT_EQ(loading.loader()->maximum(), 1);

    loading.showLoader(&second);
    EXPECT_EQ(loading.backgroundView()->parentWidget(), &second);
    loading.hideLoader();
}

TEST_F(OverlayTest, HidingTheLoaderWhenNothingIsShownChangesNothing)
{
    DialogFactory& loading = DialogFactory::shared();
    loading.hideLoader();
    EXPECT_FALSE(loading.isShowing());
}

TEST_F(OverlayTest, TheLoaderSurvivesTheViewItCoveredBeingDestroyed)
{
    DialogFactory& loading = DialogFactory::shared();
    {
        QWidget doomed(host());
        // The covered view is destroyed at the end of this block with the loader still on it, and
        // a QWidget deletes its children. The next show must therefore work without a hideLoader()
        // in between, and not count the lost cover as still showing.
        loading.showLoader(&doomed);
    }
    QWidget next(host());
    loading.showLoader(&next);
    EXPECT_TRUE(loading.isShowing());
    EXPECT_EQ(loading.backgroundView()->parentWidget(), &next);
    loading.hideLoader();
}

TEST_F(OverlayTest, TheLoaderSwallowsClicksOnTheViewBelow)
{
    QPushButton below(QStringLiteral("Login"), host());
    below.setGeometry(10, 10, 80, 30);
    below.show();
    QSignalSpy clicked(&below, &QPushButton::clicked);
    DialogFactory::shared().showLoader(host());
    // The point (20, 20) lies within the button, which spans 10 to 89 across and 10 to 39 down.
    // QTest sends the click straight to the widget it is given, so this lookup is what decides who
    // would get a real one.
    QWidget* under = host()->childAt(20, 20);
    EXPECT_NE(under, &below);
    QTest::mouseClick(under, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0);
    DialogFactory::shared().hideLoader();
}

// A table opened while the server is slow shows the loader, then "reconnecting"
// over the same window: the bar lay across the overlay's text.
TEST_F(OverlayTest, AnOverlayOverTheLoadersViewIsReadWithoutTheBarOverItsText)
{
    host()->resize(400, 300);
    host()->show();
    DialogFactory& loading = DialogFactory::shared();
    const QPoint middle = host()->rect().center();
    // childAt() returns the deepest widget at the point, perhaps a label within the overlay.
    // Climbing to the direct child of the host gives something to compare with the overlay or the
    // loader's background.
    const auto onTop = [&] {
        QWidget* under = host()->childAt(middle);
        while (under && under->parentWidget() != host())
            under = under->parentWidget();
        return under;
    };
    // Both orders are tried because a widget added or raised later would lie on top by itself; the
    // overlay has to win either way.
    for (const bool loaderFirst : {true, false}) {
        SCOPED_TRACE(loaderFirst ? "loader, then overlay" : "overlay, then loader");
        if (loaderFirst)
            loading.showLoader(host());
        OverlayView::showOverlay(host(), QStringLiteral("Connection lost, reconnecting…"), false);
        if (!loaderFirst)
            loading.showLoader(host());
        OverlayView* overlay = OverlayView::findOverlay(host());
        ASSERT_TRUE(overlay);
        // isVisibleTo() asks about the bar relative to the host, so it turns false when the bar or
        // a parent below the host is hidden.
        EXPECT_FALSE(loading.loader()->isVisibleTo(host()));
        EXPECT_EQ(onTop(), overlay) << "the loader's white over the text would grey it";

        OverlayView::hideOverlay(host(), false);
        EXPECT_TRUE(loading.loader()->isVisibleTo(host())) << "still waiting: the bar is back";
        EXPECT_EQ(onTop(), loading.backgroundView());
        // Leaves neither loader nor overlay behind, so the second pass starts as the first did.
        loading.hideLoader();
    }
    // Another view's overlay leaves the bar where it is.
    QWidget other(host());
    loading.showLoader(host());
    OverlayView::showOverlay(&other, QStringLiteral("Connected"), false);
    EXPECT_TRUE(loading.loader()->isVisibleTo(host()));
    loading.hideLoader();
}

TEST_F(OverlayTest, ShowingTwiceKeepsOneOverlayWithTheSecondText)
{
    OverlayView::showOverlay(host(), QStringLiteral("Connecting"), false);
    OverlayView::showOverlay(host(), QStringLiteral("Connected"), false);
    EXPECT_EQ(host()->findChildren<OverlayView*>().size(), 1);
    OverlayView* overlay = OverlayView::findOverlay(host());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->tag(), OverlayView::overlayTag);
    EXPECT_EQ(overlay->label()->text(), QStringLiteral("Connected"));
    EXPECT_EQ(overlay->geometry(), host()->rect());

    OverlayView::hideOverlay(host(), false);
    EXPECT_FALSE(OverlayView::findOverlay(host())) << "gone at once without animation";
}

TEST_F(OverlayTest, WhyTheLastAttemptFailedIsReadWholeUnderItsTitle)
{
    host()->resize(520, 540);
    host()->show();
    const QString shortWhy = QStringLiteral("Connection refused");
    const QString longWhy = QStringLiteral("The server at wss://play.example.net:8443/socket answered with HTTP 500 "
                                           "three times; the client tries again in 30 seconds.");
    // Nothing is hidden between passes, so the long reason replaces the short one in an overlay
    // already laid out.
    for (const QString& why : {shortWhy, longWhy}) {
        OverlayView::showOverlay(host(), QStringLiteral("Connecting…"), false, why);
        OverlayView* overlay = OverlayView::findOverlay(host());
        ASSERT_TRUE(overlay);
        // Applies the pending layout now; without it the sizes read below could be those of the
        // previous text.
        overlay->layout()->activate();
        const QLabel* detail = overlay->detail();
        ASSERT_TRUE(detail->isVisible());
        // heightForWidth() is the height the wrapped text needs at the label's present width; a
        // smaller label would cut off lines.
        EXPECT_GE(detail->height(), detail->heightForWidth(detail->width())) << why.toStdString();
        EXPECT_TRUE(overlay->rect().contains(detail->geometry())) << why.toStdString();
    }
    // A short reason stays on one line.
    OverlayView::showOverlay(host(), QStringLiteral("Connecting…"), false, shortWhy);
    OverlayView* overlay = OverlayView::findOverlay(host());
    overlay->layout()->activate();
    const QFontMetrics metrics(overlay->detail()->font());
    EXPECT_LT(overlay->detail()->height(), 2 * metrics.lineSpacing());
    EXPECT_GE(overlay->detail()->width(), metrics.horizontalAdvance(shortWhy));
}

TEST_F(OverlayTest, AutoHideWaitsHalfASecondThenFadesForSevenTenths)
{
    OverlayView::showOverlay(host(), QStringLiteral("Connected"), true);
    // A QPointer turns null when its widget is deleted, so the last check proves the overlay was
    // destroyed and not just hidden.
    QPointer<OverlayView> overlay = OverlayView::findOverlay(host());
    advance(499);
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(overlay), 1.0);
    // Completes the 500 ms wait, so the next 350 ms are half of the 700 ms fade and the alpha lies
    // between 0 and 1. Another 350 ms end it, 1200 ms after the show.
    advance(1);
    advance(350);
    ASSERT_TRUE(OverlayView::findOverlay(host()));
    EXPECT_LT(ViewAnimation::alpha(overlay), 1.0);
    EXPECT_GT(ViewAnimation::alpha(overlay), 0.0);
    advance(350);
    EXPECT_FALSE(OverlayView::findOverlay(host()));
    EXPECT_FALSE(overlay);
}

TEST_F(OverlayTest, APendingAutoHideStillHidesANewerText)
{
    OverlayView::showOverlay(host(), QStringLiteral("Connected"), true);
    advance(200);
    OverlayView::showOverlay(host(), QStringLiteral("Disconnected"), false);
    // The wait still counts from the first show: 200 + 300 ms reach its 500, then 700 ms of fade.
    // Showing a text without auto-hide neither cancels nor restarts it.
    advance(300 + 700);
    EXPECT_FALSE(OverlayView::findOverlay(host()));
}

TEST_F(OverlayTest, AShowDuringTheFadeChangesTheTextButTheOverlayStillGoes)
{
    OverlayView::showOverlay(host(), QStringLiteral("Connected"), false);
    OverlayView::hideOverlay(host(), true);
    advance(300);
    OverlayView::showOverlay(host(), QStringLiteral("Connecting"), false);
    EXPECT_EQ(host()->findChildren<OverlayView*>().size(), 1);
    EXPECT_EQ(OverlayView::findOverlay(host())->label()->text(), QStringLiteral("Connecting"));
    // With 300 ms gone before the new text, 400 more complete the original 700 ms fade; the show
    // did not restart it.
    advance(400);
    EXPECT_FALSE(OverlayView::findOverlay(host()));
    OverlayView::showOverlay(host(), QStringLiteral("Connecting"), false);
    EXPECT_TRUE(OverlayView::findOverlay(host())) << "a show after the fade makes a new one";
}

TEST_F(OverlayTest, ControllersShowTheOverlayOverTheirView)
{
    BaseController controller;
    controller.showOverlay(QStringLiteral("Reconnecting"), false);
    EXPECT_TRUE(OverlayView::findOverlay(controller.view()));
    controller.hideOverlay(false);
    EXPECT_FALSE(OverlayView::findOverlay(controller.view()));
}

// A status the overlay still shows when the player changes the language
// reads in the new one; a text handed over as it stands keeps its words.
TEST_F(OverlayTest, TheConnectionStatusShownFollowsAChangeOfLanguage)
{
    BaseController controller;
    QWidget fixed(host());
    // Looks the overlay up at each call and dereferences the result unchecked, so the ASSERT below
    // has to come before the first use.
    const auto shown = [&controller] { return OverlayView::findOverlay(controller.view())->label()->text(); };
    controller.showConnectionStatus(tessaly::ConnectionStatus::disconnected);
    OverlayView::showOverlay(&fixed, QStringLiteral("Maintenance"), false);
    ASSERT_TRUE(OverlayView::findOverlay(controller.view()));
    // Kept as the English wording for the comparisons in the loop, which holds only if the
    // language is "en" when the test starts.
    const QString english = shown();
    EXPECT_EQ(english, tessaly::stringToShow(tessaly::ConnectionStatus::disconnected));

    // Ending on "en" also puts the shared settings back to English for later tests.
    for (const QString code : {QStringLiteral("de"), QStringLiteral("en")}) {
        SCOPED_TRACE(code.toStdString());
        tessaly::Settings::shared().setLanguage(code);
        // Posted after the setting is changed, so that a listener that reads the language finds
        // the new one.
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        EXPECT_EQ(shown(), tessaly::stringToShow(tessaly::ConnectionStatus::disconnected));
        // For "de" both sides must be false, so the German text has to differ; otherwise an
        // overlay that never changed could pass the check above.
        EXPECT_EQ(shown() == english, code == QStringLiteral("en"));
        EXPECT_EQ(OverlayView::findOverlay(&fixed)->label()->text(), QStringLiteral("Maintenance"));
    }
}

} // namespace
} // namespace varnel
