// The alerts and notices of a window whose canvas paints everything over it:
// painted in the box the widget form has, with its fields the only widgets
// over the canvas, the pointer and the keyboard kept from what lies under
// the veil, and gone with their canvas whenever that goes.
#include "app/controls/AlertManager.h"
#include "app/controls/ButtonItem.h"
#include "app/controls/CanvasAlertView.h"
#include "app/controls/CanvasMessagePopup.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/OstrelPopup.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/TextItem.h"
#include "tests/app/controls/CanvasFixture.h"
#include "tests/app/game/PaintRecorder.h"
#include "tests/support/widgets/ItemClicks.h"
#include "tests/support/widgets/ReaderTree.h"

#include <QAccessible>
#include <QPointer>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace varnel {
namespace {

// Presents alerts through an AlertManager, and notices through a CanvasMessagePopup, on one canvas
// run by a manual clock. A test advances by CanvasPopup::fadeMs to end the fade in, sends keys or
// clicks, then checks what the handlers recorded and what is left on the canvas. An answer counts
// at once, but the box lives on until its fade out ends, so closing is checked in two steps: the
// manager's list and the modal state first, the object's release after another advance. Nothing
// moves on the clock between advances, which makes the countdown's ticks exact.
constexpr int popupLayer = 5;

class CanvasAlertTest : public testing::CanvasFixture {
protected:
    void SetUp() override
    {
        // The base has to come first: it creates the canvas and waits for its window to be active,
        // and the lines below add to that canvas.
        CanvasFixture::SetUp();
        // What lies on the table under the alerts.
        tableButton = canvas->add(std::make_unique<ButtonItem>());
        tableButton->setTitle(QStringLiteral("Fold"), Qt::white, 14);
        tableButton->setRect(QRect(5, 5, 60, 30));
        tableButton->setPressAction([this] { ++tablePresses; });
        manager = std::make_unique<AlertManager>();
        // Told of the canvas before any present(), since the tests read the canvasView() of what
        // the manager presents.
        manager->paintOn(canvas, popupLayer);
    }
    void TearDown() override
    {
        // The alerts go while the canvas and the clock still exist, as the base takes the host,
        // and the canvas with it. Where a test has already reset the manager, this does nothing.
        manager.reset();
        CanvasFixture::TearDown();
    }

    // The password prompt of a private table: a field, then its buttons.
    std::unique_ptr<OstrelAlertView> prompt()
    {
        auto alert = OstrelAlertView::create(QStringLiteral("Private tables"), QStringLiteral("Please enter table password"));
        alert->addTextField(QString());
        // Reads alertField when pressed, not when built, so it may be set below. A second prompt()
        // would redirect the first one's handler to the newer field, so keep to one prompt a test.
        alert->addAction(QStringLiteral("Confirm"), [this] { typed << alertField->text(); });
        alert->addAction(QStringLiteral("Cancel"), [this] { ++cancelled; });
        alertField = alert->textfields().constLast();
        return alert;
    }

    QList<QWidget*> shownWidgets() const
    {
        QList<QWidget*> shown;
        // Direct children only, so widgets nested inside a field are not counted beside it.
        for (QWidget* widget : canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (widget->isVisible())
                shown << widget;
        return shown;
    }

    // What a screen reader finds on the canvas, in its dialogs too: each
    // name with its role.
    QSet<QPair<QString, int>> read() const
    {
        // A set, so neither the reader's order nor a repeated entry matters to the checks; they
        // only ask whether a name is there with its role.
        QSet<QPair<QString, int>> found;
        for (QAccessibleInterface* child :
             varnel::testing::readerDescendants(QAccessible::queryAccessibleInterface(canvas)))
            found.insert({child->text(QAccessible::Name), int(child->role())});
        return found;
    }

    // Owned by the canvas, so it is not to be used once a test has deleted that.
    ButtonItem* tableButton = nullptr;
    int tablePresses = 0;
    std::unique_ptr<AlertManager> manager;
    // The field of the latest prompt. It is deleted with its alert when the fade out ends and this
    // pointer is not cleared; a test that looks later needs a QPointer.
    PokerTextField* alertField = nullptr;
    QStringList typed;
    int cancelled = 0;
};

TEST_F(CanvasAlertTest, ThePromptIsPaintedWithItsFieldAsTheOnlyWidgetAndTheTableOutOfReach)
{
    // A QPointer, because the manager owns the alert and the end of the test checks that it was
    // deleted.
    QPointer<OstrelAlertView> shown = manager->present(prompt(), host());
    ASSERT_NE(shown->canvasView(), nullptr);
    CanvasAlertView* view = shown->canvasView();
    EXPECT_EQ(shown->blurView(), nullptr);
    EXPECT_TRUE(host()->findChildren<OstrelPopup*>().isEmpty()) << "no widget popup over the window";
    // Asked before the clock moves: the canvas is modal from the start of the fade in, not from
    // its end.
    EXPECT_TRUE(canvas->isModal());
    advance(CanvasPopup::fadeMs);

    // The widget form's box, buttons and field.
    EXPECT_EQ(view->boxSize(), QSizeF(OstrelAlertView::width, shown->effectiveHeight()));
    ASSERT_EQ(view->buttons().size(), 2);
    EXPECT_EQ(view->buttons()[0]->text(), QStringLiteral("Confirm"));
    for (ButtonItem* button : view->buttons()) {
        EXPECT_EQ(button->rect().width(), 101);
        EXPECT_EQ(button->rect().height(), OstrelAlertView::buttonHeight);
        EXPECT_TRUE(view->box().contains(button->rect().toRect()));
    }
    EXPECT_EQ(shownWidgets(), QList<QWidget*>{alertField}) << "nothing but the field is a widget";
    // The field is a child of the canvas, so its geometry and the painted box share the same
    // coordinates.
    EXPECT_TRUE(view->box().contains(alertField->geometry()));
    EXPECT_EQ(alertField->height(), OstrelAlertView::fieldHeight);
    EXPECT_LE(view->textLabel()->rect().bottom(), alertField->geometry().top());
    // A widget's integer bottom() is its last row, not its edge: a field at y 100 and 30 high
    // gives 129.
    EXPECT_LE(alertField->geometry().bottom(), view->buttons()[0]->rect().top());
    EXPECT_TRUE(alertField->hasFocus()) << "the field takes the keyboard";

    // The pointer on the table's button under the veil presses nothing;
    // Tab goes round the field and the buttons, never down to the table.
    testing::clickItem(*tableButton);
    EXPECT_EQ(tablePresses, 0);
    QTest::keyClick(alertField, Qt::Key_Tab);
    EXPECT_EQ(canvas->focusedItem(), view->buttons()[0]);
    // The key now goes to the canvas, which has the keyboard for its painted buttons; the field
    // got the first Tab as a widget of its own.
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_EQ(canvas->focusedItem(), view->buttons()[1]);
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_TRUE(alertField->hasFocus());

    // The field's text reaches the button's handler, once.
    QTest::keyClicks(alertField, QStringLiteral("se'cret"));
    testing::clickItem(*view->buttons()[0]);
    // The clock has not moved since the first click, so this one meets a box that is closing and
    // must not answer again.
    testing::clickItem(*view->buttons()[0]);
    EXPECT_EQ(typed, QStringList{QStringLiteral("se'cret")});
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(manager->alerts().isEmpty());
    // The last use of alertField here: the advance below ends the fade and deletes it.
    EXPECT_FALSE(alertField->isVisible()) << "the field goes with the box";
    EXPECT_FALSE(canvas->isModal());
    advance(CanvasPopup::fadeMs);
    EXPECT_FALSE(shown) << "released once its fade ends";
    EXPECT_TRUE(shownWidgets().isEmpty());
    testing::clickItem(*tableButton);
    EXPECT_EQ(tablePresses, 1) << "the table takes the pointer again";
}

TEST_F(CanvasAlertTest, AScreenReaderReadsTheBoxByItsTitleAndEachLineAndButton)
{
    struct Case {
        QString title;
        QString text;
        QString dialog;
    };
    // The second case has no title, so the dialog is named by its text instead.
    for (const Case& each : {Case{QStringLiteral("Re-entry?"), QStringLiteral("Fee 5 $"), QStringLiteral("Re-entry?")},
                             Case{QString(), QStringLiteral("Seat reserved"), QStringLiteral("Seat reserved")}}) {
        OstrelAlertView* shown = manager->present(OstrelAlertView::create(each.title, each.text), host());
        advance(CanvasPopup::fadeMs);
        const auto found = read();
        EXPECT_TRUE(found.contains({each.dialog, int(QAccessible::Dialog)})) << each.dialog.toStdString();
        EXPECT_TRUE(found.contains({each.text, int(QAccessible::StaticText)}));
        // No action was added to these alerts; the OK button is there without one.
        EXPECT_TRUE(found.contains({QStringLiteral("OK"), int(QAccessible::Button)}));
        shown->dismiss();
        // Lets the box go before the next case, so that what is read there cannot come from this
        // one.
        advance(CanvasPopup::fadeMs);
    }
}

TEST_F(CanvasAlertTest, ReturnConfirmsAndEscapeCancelsAsTheWidgetFormDoes)
{
    int confirmed = 0;
    int defaulted = 0;
    // Builds a new alert each time, because present() takes it over.
    const auto make = [&] {
        auto alert = OstrelAlertView::create(QStringLiteral("Rebuy?"), QString());
        alert->setDefaultCompletionHandler([&] { ++defaulted; });
        alert->addCancelAction();
        alert->addAction(QStringLiteral("Rebuy"), [&] { ++confirmed; });
        return alert;
    };
    manager->present(make(), host());
    advance(CanvasPopup::fadeMs);
    // Presses Rebuy although the cancel button was added before it.
    QTest::keyClick(canvas, Qt::Key_Return);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(defaulted, 0);

    // Presented while the first alert is still fading out, so the Escape below also shows that a
    // closing box does not take the key.
    manager->present(make(), host());
    advance(CanvasPopup::fadeMs);
    QTest::keyClick(canvas, Qt::Key_Escape);
    EXPECT_EQ(defaulted, 1) << "the cancel button's handler";
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(manager->alerts().isEmpty());
}

TEST_F(CanvasAlertTest, ReturnAndEscapeAnswerTheAlertOnTopOfAnother)
{
    QStringList answered;
    const auto make = [&](const QString& name) {
        auto alert = OstrelAlertView::create(name, QString());
        // The name is captured by value because the parameter is gone by the time a key answers;
        // the list outlives the alerts' answers and is shared by reference.
        alert->setDefaultCompletionHandler([&answered, name] { answered << name + QStringLiteral(" cancelled"); });
        alert->addCancelAction();
        alert->addAction(QStringLiteral("Yes"), [&answered, name] { answered << name; });
        return alert;
    };
    manager->present(make(QStringLiteral("under")), host());
    manager->present(make(QStringLiteral("over")), host());
    advance(CanvasPopup::fadeMs);
    QTest::keyClick(canvas, Qt::Key_Return);
    EXPECT_EQ(answered, QStringList{QStringLiteral("over")});
    ASSERT_EQ(manager->alerts().size(), 1);

    // "over" is still fading as this one comes, and "under" still waits; Escape must pass both by.
    manager->present(make(QStringLiteral("again")), host());
    advance(CanvasPopup::fadeMs);
    QTest::keyClick(canvas, Qt::Key_Escape);
    EXPECT_EQ(answered.last(), QStringLiteral("again cancelled"));
    ASSERT_EQ(manager->alerts().size(), 1);
    EXPECT_EQ(manager->alerts().first()->popupTitle(), QStringLiteral("under"));
}

TEST_F(CanvasAlertTest, ACountdownTickRepaintsItsLineOnlyAndTheEndClosesWithoutAnAnswer)
{
    int handled = 0;
    auto alert = OstrelAlertView::create(QStringLiteral("Re-entry?"), QStringLiteral("Fee 5 $"), 30);
    alert->setDefaultCompletionHandler([&] { ++handled; });
    // Both handlers raise the same count, so a zero at the end shows that neither ran.
    alert->addAction(QStringLiteral("Re-entry"), [&] { ++handled; });
    QPointer<OstrelAlertView> shown = manager->present(std::move(alert), host());
    CanvasAlertView* view = shown->canvasView();
    ASSERT_NE(view->timeLabel(), nullptr);
    EXPECT_EQ(view->timeLabel()->text(), QStringLiteral("00:00:30"));
    advance(CanvasPopup::fadeMs);
    // Flushes the repaints left from the fade, so the recorder below starts after them.
    QCoreApplication::processEvents();

    testing::PaintRecorder painted(canvas);
    // Brings the time since present() to exactly 1000 ms, the first tick: 30 becomes 29. This
    // needs fadeMs to be below 1000.
    advance(1000 - CanvasPopup::fadeMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->timeLabel()->text(), QStringLiteral("00:00:29"));
    ASSERT_GT(painted.paints, 0);
    EXPECT_TRUE(QRegion(view->timeLabel()->rect().toAlignedRect()).contains(painted.painted.boundingRect()))
        << "repainted past its line: " << painted.painted.boundingRect().width() << "x"
        << painted.painted.boundingRect().height();

    // 29 more ticks, 30 seconds in all, bring the line to zero with the alert still open; the 31st
    // second closes it.
    advance(29000);
    EXPECT_EQ(view->timeLabel()->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(manager->alerts().size(), 1) << "it closes at the tick after zero";
    advance(1000);
    EXPECT_TRUE(manager->alerts().isEmpty());
    EXPECT_EQ(handled, 0);
    advance(CanvasPopup::fadeMs);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(canvas->isModal());
}

TEST_F(CanvasAlertTest, ADismissedAlertStaysUntilItsBoxHasFadedOut)
{
    QPointer<OstrelAlertView> closing = manager->present(prompt(), host());
    QPointer<QWidget> field = alertField;
    advance(CanvasPopup::fadeMs);
    closing->dismiss();
    // advance() also carries out deferred deletions, so an alert already given up for deletion
    // would be gone by the check below.
    advance(1);
    EXPECT_TRUE(manager->alerts().isEmpty());
    ASSERT_TRUE(closing) << "its box is drawn as it fades";
    EXPECT_TRUE(closing->canvasView()->isFading());
    advance(CanvasPopup::fadeMs);
    EXPECT_FALSE(closing);
    EXPECT_FALSE(field) << "its field goes with it";
}

TEST_F(CanvasAlertTest, AlertsAndNoticesOutlivingTheirCanvasGoWithoutTouchingIt)
{
    // One fading out as the window goes, one shown, and a notice shown.
    OstrelAlertView* closing = manager->present(prompt(), host());
    // With 10 seconds to run, its countdown is still going when the canvas is deleted.
    manager->present(OstrelAlertView::create(QStringLiteral("Tournament ended."), QString(), 10), host());
    // On the heap, so that it can be destroyed at a chosen point after the canvas.
    auto notice = std::make_unique<CanvasMessagePopup>(*canvas, popupLayer);
    notice->present(QStringLiteral("Error"), QStringLiteral("Not enough funds"));
    advance(CanvasPopup::fadeMs);
    closing->dismiss();
    advance(1);

    // The window's view goes before its controller's popups and alerts.
    delete canvas;
    // Cleared so that nothing later reaches the deleted canvas by this pointer.
    canvas = nullptr;
    notice.reset();
    manager.reset();
    // Runs past a whole fade and a countdown tick, so a timer left behind would fire now. There is
    // no check: the test passes by getting through.
    advance(CanvasPopup::fadeMs + 1000);
}

TEST_F(CanvasAlertTest, ANoticeIsTheWidgetNoticesBoxAndItsOkTakesItAway)
{
    // A local, so it is destroyed before TearDown takes the canvas.
    CanvasMessagePopup notice(*canvas, popupLayer);
    notice.present(QStringLiteral("Error"), QStringLiteral("Not enough funds"));
    advance(CanvasPopup::fadeMs);
    EXPECT_EQ(notice.boxSize(), OstrelMessagePopup::boxSize);
    const QSize box = OstrelMessagePopup::boxSize.toSize();
    // okRect() answers relative to the box, so it is moved by the box's corner: 20,100 in a box at
    // 90,60 would be 110,160 on the canvas.
    EXPECT_EQ(notice.okButton()->rect().toRect(), OstrelMessagePopup::okRect(box).translated(notice.box().topLeft()));
    EXPECT_EQ(notice.okButton()->text(), QStringLiteral("OK"));
    EXPECT_LE(notice.titleLabel()->rect().bottom(), notice.messageLabel()->rect().top());
    EXPECT_TRUE(read().contains({QStringLiteral("Error"), int(QAccessible::Dialog)}));
    EXPECT_TRUE(shownWidgets().isEmpty());
    testing::clickItem(*tableButton);
    EXPECT_EQ(tablePresses, 0);

    testing::clickItem(*notice.okButton());
    EXPECT_FALSE(notice.isShowing());
    EXPECT_FALSE(canvas->isModal());
    advance(CanvasPopup::fadeMs);
    testing::clickItem(*tableButton);
    EXPECT_EQ(tablePresses, 1);

    // The next notice replaces the texts, the name read with them.
    notice.present(QString(), QStringLiteral("Max chips reached"));
    advance(CanvasPopup::fadeMs);
    EXPECT_EQ(notice.messageLabel()->text(), QStringLiteral("Max chips reached"));
    // With an empty title the dialog is read by its message, and "Error" from the first notice no
    // longer names it.
    EXPECT_TRUE(read().contains({QStringLiteral("Max chips reached"), int(QAccessible::Dialog)}));
}

} // namespace
} // namespace varnel
