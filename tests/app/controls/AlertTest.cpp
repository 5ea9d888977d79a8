/*
 * Exercises the client's alert boxes at three levels: an alert view handed straight to an
 * AlertManager, boxes a BaseController opens from notifications or showAlert, and requests that
 * SkinnedAlertPresenter passes on to a controller. The usual path is to configure an alert, move
 * it into present(), let time pass with advance(), press a button or key, then compare handler
 * counters with the manager's list. Closing has two stages that the tests tell apart: the alert
 * leaves the list during the press itself, while its widgets live on until the fade-out has run.
 * That is why checks on destruction or on what is left on screen come after a further advance().
 */
#include "app/controls/AlertManager.h"
#include "app/controls/BaseController.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/OstrelPopup.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/SkinnedAlertPresenter.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/WarningMessage.h"
#include "tests/app/controls/ControlsFixture.h"
#include "tests/support/widgets/AccessibilityAudit.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace varnel {
namespace {

class AlertTest : public testing::ControlsFixture {
protected:
    // GoogleTest builds a new fixture object for each test, so every test starts with its own
    // manager and an empty list.
    AlertManager manager;
};

// No action is added here, so the single button comes from the alert itself. It has no handler of
// its own and therefore falls back to the default completion handler.
TEST_F(AlertTest, AnAlertWithoutButtonsGetsOneOkThatRunsTheDefaultHandlerAndCloses)
{
    int completed = 0;
    auto alert = OstrelAlertView::create(QStringLiteral("Notice"), QStringLiteral("Seat reserved"));
    alert->setDefaultCompletionHandler([&] { ++completed; });
    // A QPointer turns null when its object is deleted, which lets the end of the test tell an
    // alert that has merely closed from one that has been destroyed.
    QPointer<OstrelAlertView> shown = manager.present(std::move(alert), host());
    advance(400);

    ASSERT_EQ(shown->actionButtons().size(), 1);
    DunmorButton* ok = shown->actionButtons().first();
    EXPECT_EQ(ok->width(), 200);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(shown->blurView()->containerView()->width(), 250);
    EXPECT_EQ(manager.alerts().size(), 1);

    QPointer<OstrelPopup> popup = shown->blurView();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(completed, 1);
    // Checked before any further advance(): the manager drops the alert during the click and does
    // not wait for the fade-out.
    EXPECT_TRUE(manager.alerts().isEmpty());
    advance(400);
    EXPECT_FALSE(shown) << "released once dismissed";
    EXPECT_FALSE(popup) << "the popup goes once its fade-out ends";
}

TEST_F(AlertTest, CancelAndConfirmShareTheRowCancelOnTheLeftAndEachRunsItsHandlerOnce)
{
    int confirmed = 0;
    int cancelled = 0;
    auto alert = OstrelAlertView::create(QStringLiteral("Leave table?"), QString());
    // addCancelAction() takes no handler, so pressing Cancel runs this default one. A separate
    // counter shows that pressing Leave does not run it as well.
    alert->setDefaultCompletionHandler([&] { ++cancelled; });
    alert->addCancelAction();
    alert->addAction(QStringLiteral("Leave"), [&] { ++confirmed; });
    QPointer<OstrelAlertView> shown = manager.present(std::move(alert), host());
    advance(400);

    const auto buttons = shown->actionButtons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->width(), 101);
    EXPECT_EQ(buttons[1]->width(), 101);
    EXPECT_LT(buttons[0]->x(), buttons[1]->x());
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Cancel"));

    QPointer<DunmorButton> leave = buttons[1];
    // Both clicks land with no advance() between them, so the second arrives while the button
    // object still exists in the closing popup. The count must stay at 1.
    QTest::mouseClick(leave, Qt::LeftButton);
    QTest::mouseClick(leave, Qt::LeftButton);
    EXPECT_EQ(confirmed, 1) << "the first press strips every button";
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(manager.alerts().isEmpty());
}

TEST_F(AlertTest, KeyboardReturnConfirmsAndEscapeCancels)
{
    int confirmed = 0;
    int cancelled = 0;
    auto first = OstrelAlertView::create(QStringLiteral("Rebuy?"), QString());
    first->setDefaultCompletionHandler([&] { ++cancelled; });
    first->addCancelAction();
    first->addAction(QStringLiteral("Rebuy"), [&] { ++confirmed; });
    OstrelAlertView* alert = manager.present(std::move(first), host());
    advance(400);
    // The key goes to the popup rather than to a button, so it is the popup that must turn Return
    // into the confirming action.
    QTest::keyClick(alert->blurView(), Qt::Key_Return);
    EXPECT_EQ(confirmed, 1);

    auto second = OstrelAlertView::create(QStringLiteral("Rebuy?"), QString());
    second->setDefaultCompletionHandler([&] { ++cancelled; });
    second->addCancelAction();
    second->addAction(QStringLiteral("Rebuy"), [&] { ++confirmed; });
    alert = manager.present(std::move(second), host());
    advance(400);
    QTest::keyClick(alert->blurView(), Qt::Key_Escape);
    // This total covers both alerts: had Return on the first one also run its default handler, the
    // count would be 2 here. In the same way, confirmed staying at 1 shows that Escape did not
    // confirm.
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(manager.alerts().isEmpty());
}

// The default handler and the action share one counter, so a final 0 rules out both when time runs
// out.
TEST_F(AlertTest, TheCountdownClosesTheAlertWithoutRunningAnyHandler)
{
    int handled = 0;
    auto alert = OstrelAlertView::create(QStringLiteral("Re-entry"), QStringLiteral("Enter again?"), 30);
    alert->setDefaultCompletionHandler([&] { ++handled; });
    alert->addAction(QStringLiteral("Yes"), [&] { ++handled; });
    QPointer<OstrelAlertView> shown = manager.present(std::move(alert), host());
    ASSERT_TRUE(shown->timeLabel());
    EXPECT_EQ(shown->timeLabel()->text(), QStringLiteral("00:00:30"));

    // Each 1000 ms takes one second off the label: 30 becomes 29 after the first, and 29 more
    // bring it to 00:00:00. The alert stays open at zero and closes on the next tick, so a 30
    // second countdown lasts 31 ticks.
    advance(1000);
    EXPECT_EQ(shown->timeLabel()->text(), QStringLiteral("00:00:29"));
    advance(29000);
    EXPECT_EQ(shown->timeLabel()->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(manager.alerts().size(), 1) << "it closes at the tick after zero";
    advance(1000);
    EXPECT_TRUE(manager.alerts().isEmpty());
    EXPECT_EQ(handled, 0);
    advance(400);
    EXPECT_FALSE(shown);
}

// Zero is a real countdown, not the absence of one: the label exists, and the first tick, at
// exactly 1000 ms, closes the alert. The split into 999 and 1 pins that boundary.
TEST_F(AlertTest, ZeroSecondsShowsZerosAndClosesAtTheFirstTick)
{
    QPointer<OstrelAlertView> shown =
        manager.present(OstrelAlertView::create(QStringLiteral("T"), QStringLiteral("D"), 0), host());
    EXPECT_EQ(shown->timeLabel()->text(), QStringLiteral("00:00:00"));
    advance(999);
    EXPECT_EQ(manager.alerts().size(), 1);
    advance(1);
    EXPECT_TRUE(manager.alerts().isEmpty());
}

// The alerts are measured without being presented, so effectiveHeight() has to work before any
// popup is on screen. Comparing two alerts that differ in one element cancels out the height of
// the text they share and leaves only what that element adds.
TEST_F(AlertTest, HeightFollowsTheContent)
{
    auto plain = OstrelAlertView::create(QStringLiteral("Title"), QStringLiteral("Some text"));
    auto withField = OstrelAlertView::create(QStringLiteral("Title"), QStringLiteral("Some text"));
    withField->addTextField(QStringLiteral("Code"));
    auto empty = OstrelAlertView::create(QStringLiteral("Title"), QString());
    auto timed = OstrelAlertView::create(QStringLiteral("Title"), QString(), 5);

    // The field adds 38 to the box. The countdown is compared on alerts without a description, so
    // 22 is the share of the time label alone.
    EXPECT_EQ(withField->effectiveHeight() - plain->effectiveHeight(), 38);
    EXPECT_EQ(timed->effectiveHeight() - empty->effectiveHeight(), 22);
    EXPECT_GT(plain->effectiveHeight(), empty->effectiveHeight());
}

TEST_F(AlertTest, ATitleThatWrapsInsideTheBoxIsShownWholeAboveItsText)
{
    // One line at the box's width, two at the width its labels get inside the margins.
    auto alert = OstrelAlertView::create(QStringLiteral("The code has been sent"), QStringLiteral("Enter the code"));
    alert->addTextField(QStringLiteral("Code"));
    alert->addCancelAction();
    alert->addAction(QStringLiteral("Confirm"));
    QPointer<OstrelAlertView> shown = manager.present(std::move(alert), host());
    advance(400);

    QList<LabelText*> labels;
    // findChildren() searches the whole subtree and also returns hidden or blank labels. The
    // filter leaves the title and the description, and isVisible() is true only because the alert
    // has been presented.
    for (LabelText* label : shown->blurView()->containerView()->findChildren<LabelText*>())
        if (label->isVisible() && !label->text().isEmpty())
            labels.append(label);
    // The order of findChildren() says nothing about position, so sorting by y makes index 0 the
    // upper label, which the geometry checks below rely on.
    std::sort(labels.begin(), labels.end(), [](LabelText* a, LabelText* b) { return a->y() < b->y(); });
    ASSERT_EQ(labels.size(), 2);
    // heightForWidth() gives the height the wrapped text needs at the label's actual width. A
    // label shorter than that would cut off its last line.
    for (LabelText* label : labels)
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
    // QRect::bottom() is top + height - 1, so a label at y 10 that is 20 tall ends at 29, and a
    // neighbour starting at 30 with no gap passes.
    EXPECT_LE(labels[0]->geometry().bottom(), labels[1]->geometry().top());
    EXPECT_LE(labels[1]->geometry().bottom(), shown->textfields().first()->geometry().top());
    // Joining the names into one string makes a failure print the controls that lack an accessible
    // name, instead of just a count.
    EXPECT_EQ(tessaly::testing::unnamedControls(host()).join(u'\n').toStdString(), "");
}

TEST_F(AlertTest, InputFieldsAreShownInOrderAndTheFirstTakesTheFocus)
{
    auto alert = OstrelAlertView::create(QStringLiteral("Casino"), QStringLiteral("Amount"));
    alert->addTextField(QStringLiteral("Amount"));
    alert->addTextField(QStringLiteral("Note"));
    alert->addAction(QStringLiteral("Buy"));
    OstrelAlertView* shown = manager.present(std::move(alert), host());
    advance(400);
    const auto fields = shown->textfields();
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0]->placeholderText(), QStringLiteral("Amount"));
    EXPECT_EQ(fields[0]->height(), 40);
    EXPECT_LT(fields[0]->y(), fields[1]->y());
    EXPECT_LT(fields[1]->y(), shown->actionButtons().first()->y());
    // QWidget::focusWidget() reports the child that last received setFocus(), so the check does
    // not need the test window to be the active one.
    EXPECT_EQ(host()->focusWidget(), fields[0]);
}

TEST_F(AlertTest, TwoAlertsStackAndCloseIndependently)
{
    QPointer<OstrelAlertView> first = manager.present(OstrelAlertView::create(QStringLiteral("1"), QString()), host());
    QPointer<OstrelAlertView> second = manager.present(OstrelAlertView::create(QStringLiteral("2"), QString()), host());
    advance(400);
    EXPECT_EQ(manager.alerts().size(), 2);
    // Searching direct children only also asserts that each popup is parented to the host itself,
    // not to the popup below it.
    const auto popups = host()->findChildren<OstrelPopup*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(popups.size(), 2);
    // The corner point lies outside the centred box, so childAt() finds the popup's own surface.
    // Both popups cover this point, and the one stacked higher wins.
    EXPECT_EQ(host()->childAt(5, 5), second->blurView()) << "the latest on top";

    QTest::mouseClick(second->actionButtons().first(), Qt::LeftButton);
    advance(400);
    EXPECT_EQ(manager.alerts().size(), 1);
    EXPECT_TRUE(first);
    EXPECT_TRUE(first->blurView()->isVisible());
}

class ControllerTest : public testing::ControlsFixture {
protected:
    // The controller's view filling the host, shown.
    void showOnHost(BaseController& controller)
    {
        // setParent() hides a widget and moves it to the new parent's origin, so the geometry and
        // show() have to follow it.
        controller.view()->setParent(host());
        controller.view()->setGeometry(host()->rect());
        controller.view()->show();
    }
};

// Counts the two hooks and opts in to warnings. The override does not call the base setup(), yet
// languageChange still reaches localize(), so that registration does not depend on it.
class WarningController : public BaseController {
public:
    int setups = 0;
    int localized = 0;
    void setup() override
    {
        ++setups;
        addListener(tessaly::NotificationNames::showWarning, &BaseController::showWarningNotification);
    }
    void localize() override { ++localized; }
};

// Creating the view is what triggers setup(), so a controller whose view was never asked for has
// not added its listeners. The second view() call must return the same widget without running
// setup() again.
TEST_F(ControllerTest, ViewIsMadeOnFirstUseAndSetupRunsOnce)
{
    WarningController controller;
    EXPECT_FALSE(controller.isViewLoaded());
    QWidget* view = controller.view();
    EXPECT_EQ(controller.view(), view);
    EXPECT_EQ(controller.setups, 1);
    tessaly::postNotification(tessaly::NotificationNames::languageChange);
    EXPECT_EQ(controller.localized, 1);
}

TEST_F(ControllerTest, TwoWarningsShowTwoAlertsAndDismissingTheTopLeavesOne)
{
    WarningController controller;
    controller.view()->setParent(host());
    controller.view()->setGeometry(host()->rect());
    controller.view()->show();
    tessaly::postNotification(tessaly::NotificationNames::showWarning,
                              QVariant::fromValue(tessaly::WarningMessage{QStringLiteral("A"), QStringLiteral("a"), {}}));
    tessaly::postNotification(tessaly::NotificationNames::showWarning,
                              QVariant::fromValue(tessaly::WarningMessage{QStringLiteral("B"), QStringLiteral("b"), {}}));
    // The payload is a plain string, not a WarningMessage, so it must be ignored: three posts, two
    // alerts.
    tessaly::postNotification(tessaly::NotificationNames::showWarning, QStringLiteral("not a warning"));
    advance(400);
    ASSERT_EQ(controller.alertManager().alerts().size(), 2);
    // The list is kept in order of presentation, so last() is the newest alert and the one on top.
    OstrelAlertView* top = controller.alertManager().alerts().last();
    EXPECT_EQ(top->popupTitle(), QStringLiteral("B"));
    QTest::mouseClick(top->actionButtons().first(), Qt::LeftButton);
    advance(400);
    ASSERT_EQ(controller.alertManager().alerts().size(), 1);
    EXPECT_EQ(controller.alertManager().alerts().first()->popupTitle(), QStringLiteral("A"));
}

// Listening for warnings is left to subclasses, while showAlert() works on a bare BaseController
// because it needs no notification.
TEST_F(ControllerTest, AControllerThatNeverRegisteredIgnoresWarningsAndShowAlertRunsTheCompletion)
{
    BaseController controller;
    controller.view()->setParent(host());
    controller.view()->show();
    tessaly::postNotification(tessaly::NotificationNames::showWarning,
                              QVariant::fromValue(tessaly::WarningMessage{QStringLiteral("A"), QStringLiteral("a"), {}}));
    EXPECT_TRUE(controller.alertManager().alerts().isEmpty());

    int completed = 0;
    controller.showAlert(QStringLiteral("Saved"), QStringLiteral("Done"), [&] { ++completed; });
    ASSERT_EQ(controller.alertManager().alerts().size(), 1);
    // The click follows showAlert() with no advance() in between, so the button must already
    // respond before the popup has finished appearing.
    QTest::mouseClick(controller.alertManager().alerts().first()->actionButtons().first(), Qt::LeftButton);
    EXPECT_EQ(completed, 1);
}

TEST_F(ControllerTest, DestroyingTheControllerEndsItsRegistrations)
{
    {
        WarningController controller;
        // The returned widget is not needed; the call is made because it runs setup(), which adds
        // the warning listener whose removal is being tested.
        controller.view();
    }
    // Nothing left to call: a post must not reach the destroyed controller.
    tessaly::postNotification(tessaly::NotificationNames::languageChange);
    tessaly::postNotification(tessaly::NotificationNames::showWarning,
                              QVariant::fromValue(tessaly::WarningMessage{QStringLiteral("A"), QStringLiteral("a"), {}}));
    SUCCEED();
}

// Every box the engine asks for is the client's own alert over the window
// the player is in, never the desktop's message box: named for a screen
// reader by its title, its text plain, its buttons in the language chosen,
// opened without blocking, OK running the request's callback once, a second
// button or Escape only closing it.
TEST_F(ControllerTest, RulingTheEnginesBoxesAreTheClientsOwnAlertNeverANativeBox)
{
    BaseController controller;
    showOnHost(controller);
    SkinnedAlertPresenter presenter([&controller] { return &controller; });
    // The language has to be set before the table below is built, because ok() and cancel() are
    // evaluated while it is initialised.
    tessaly::Settings::shared().setLanguage(QStringLiteral("de"));
    struct Case {
        const char* what;
        bool cancel;
        std::optional<QString> okTitle;
        // The button pressed: its index, or -1 for Escape.
        int press;
        QStringList buttons;
        int ran;
    };
    // "First button" in the names means the request's OK, which stands at index 1 because Cancel
    // takes index 0. Pressing 0 on a question is therefore Cancel and runs nothing. Escape runs
    // the callback on a notice, whose only button is OK, but not on a question.
    const Case cases[] = {
        {"a notice with a callback, OK", false, std::nullopt, 0, {tessaly::LocalizationKeys::ok()}, 1},
        {"a notice with a callback, Escape", false, std::nullopt, -1, {tessaly::LocalizationKeys::ok()}, 1},
        {"a question, its first button", true, QStringLiteral("Passen"), 1,
         {tessaly::LocalizationKeys::cancel(), QStringLiteral("Passen")}, 1},
        {"a question, its second button", true, QStringLiteral("Passen"), 0,
         {tessaly::LocalizationKeys::cancel(), QStringLiteral("Passen")}, 0},
        {"a question, Escape", true, QStringLiteral("Passen"), -1,
         {tessaly::LocalizationKeys::cancel(), QStringLiteral("Passen")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int ran = 0;
        // The tags are there on purpose: Qt's automatic text format would render them as italics,
        // whereas the box must show them literally.
        tessaly::AlertRequest request{QStringLiteral("Fehler"), QStringLiteral("<i>Hand nicht gefunden.</i>"), [&] { ++ran; }};
        request.okTitle = c.okTitle;
        // Without a cancel title the request is a notice and gets a single button.
        if (c.cancel)
            request.cancelTitle = tessaly::LocalizationKeys::cancel();
        presenter.present(std::move(request));
        advance(400);
        ASSERT_EQ(controller.alertManager().alerts().size(), 1);
        OstrelAlertView* shown = controller.alertManager().alerts().first();
        EXPECT_EQ(shown->blurView()->accessibleName(), QStringLiteral("Fehler"));
        const QList<LabelText*> labels = shown->blurView()->containerView()->findChildren<LabelText*>();
        EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(), [](const LabelText* label) {
            return label->text() == QStringLiteral("<i>Hand nicht gefunden.</i>") && label->textFormat() == Qt::PlainText;
        }));
        EXPECT_EQ(shown->actionTitles(), c.buttons);
        if (c.press < 0)
            shown->escape();
        else
            QTest::mouseClick(shown->actionButtons().at(c.press), Qt::LeftButton);
        EXPECT_EQ(ran, c.ran);
        advance(400);
        // No box may be left behind, as the next case reuses the same title and expects exactly
        // one alert.
        EXPECT_TRUE(controller.alertManager().alerts().isEmpty());
    }
    // allWidgets() includes hidden widgets, so a message box that was created but never shown
    // would be caught too.
    for (QWidget* widget : QApplication::allWidgets())
        EXPECT_EQ(qobject_cast<QMessageBox*>(widget), nullptr) << "a native box";
}

// A burst of notices of one title is one box: the newest text and how many
// came, in the language chosen; a box read and closed lets the next one
// open a box of its own.
TEST_F(ControllerTest, RulingABurstOfNoticesIsOneBoxWithTheNewestTextAndTheCount)
{
    BaseController controller;
    showOnHost(controller);
    SkinnedAlertPresenter presenter([&controller] { return &controller; });
    // All 200 requests share a title and arrive before any box is closed, so they fold into one.
    // The differently titled request after them opens the second box.
    for (int i = 1; i <= 200; ++i)
        presenter.present(tessaly::AlertRequest{QStringLiteral("Operator"), QStringLiteral("Notice %1").arg(i)});
    presenter.present(tessaly::AlertRequest{QStringLiteral("Shutdown"), QStringLiteral("In 5 minutes")});
    advance(400);
    const QList<OstrelAlertView*>& shown = controller.alertManager().alerts();
    ASSERT_EQ(shown.size(), 2);
    // The expected text is the last notice, a blank line and the count sentence with 200 filled
    // in. The notice that came once, checked next, carries no count.
    EXPECT_EQ(shown.first()->descriptionText(),
              QStringLiteral("Notice 200\n\n") + tessaly::clean(QStringLiteral("TEXT.NOTICESRECEIVED")).arg(200));
    EXPECT_EQ(shown.last()->descriptionText(), QStringLiteral("In 5 minutes"));

    QTest::mouseClick(shown.first()->actionButtons().first(), Qt::LeftButton);
    advance(400);
    // The title is the same as the burst's, but that box has been closed, so this opens a new one
    // at the end of the list. Its text has no count line, which shows that counting starts afresh.
    presenter.present(tessaly::AlertRequest{QStringLiteral("Operator"), QStringLiteral("Tables close at midnight")});
    advance(400);
    ASSERT_EQ(controller.alertManager().alerts().size(), 2);
    EXPECT_EQ(controller.alertManager().alerts().last()->descriptionText(), QStringLiteral("Tables close at midnight"));
}

} // namespace
} // namespace varnel
