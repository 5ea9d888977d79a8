// The popups beside a table window's game (another player's note and the
// spin-and-go reel) are painted by the window's canvas: no widget comes
// over the table while they show, the text fields hide under their veil,
// the table's controls take neither the pointer nor the keyboard, and a
// screen reader reads them.
#include "app/controls/ButtonItem.h"
#include "app/controls/CanvasAlertView.h"
#include "app/controls/CanvasPopup.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/TableWindowChrome.h"
#include "app/table/ChatHeaderView.h"
#include "app/table/ChatView.h"
#include "app/table/PlayerNotePopupView.h"
#include "app/table/SpinNGoMacView.h"
#include "app/table/TableSideViews.h"
#include "engine/table/TableManager.h"
#include "tests/app/game/ShownControls.h"
#include "tests/app/game/TableWindowFixture.h"
#include "tests/support/widgets/ItemClicks.h"
#include "tests/support/widgets/ReaderTree.h"

#include <QAccessible>
#include <QSet>

#include <algorithm>
#include <functional>

namespace varnel::testing {
namespace {

// Gives the popup tests a table where the player already sits, and a way to gather what a screen
// reader would find on the surface.
class TableSidePopupsTest : public TableWindowFixture {
protected:
    // Seats the player by writing him into the table's model, with no seat request to the server.
    // The checks are EXPECT and not ASSERT because GoogleTest's ASSERT macros return without a
    // value, which a function returning a pointer can't do.
    GameViewController* openSeated()
    {
        GameViewController* controller = open(publicTable);
        EXPECT_NE(controller, nullptr);
        EXPECT_TRUE(waitForSnapshot(controller));
        const auto table = tessaly::TableManager::shared().activeTableWithId(publicTable);
        table->info->players[2] = tessaly::Player(tessaly::JsonReader(player(userID, "demo", 100000)));
        // The model was changed behind the window's back, so the window has to read the table
        // again before a test looks at it.
        controller->reloadTable();
        server.clearReceived();
        return controller;
    }

    // What a screen reader reads on the surface, in its dialogs too: each
    // item's name and role.
    static QSet<std::pair<QString, int>> read(MacGameContainerView* surface)
    {
        // A set, so neither the order of the items nor a repeated name and role matters to the
        // tests. The role is kept as an int, and a lookup must cast it the same way.
        QSet<std::pair<QString, int>> read;
        for (QAccessibleInterface* child : testing::readerDescendants(QAccessible::queryAccessibleInterface(surface)))
            read.insert({child->text(QAccessible::Name), int(child->role())});
        return read;
    }
};

TEST_F(TableSidePopupsTest, EachPopupIsPaintedByTheTableAndKeepsItFromThePlayer)
{
    GameViewController* controller = openSeated();
    clock().advance(2000);
    QCoreApplication::processEvents();
    MacGameContainerView* surface = controller->gameContainerView();
    TableSideViews* views = controller->sideViews();
    clickItem(*views->chatView()->topHeaderView()->name2Label());
    // The chat's text field has to be on view before the widgets are listed, or its hiding under
    // the veil would go untested.
    QWidget* chatField = views->chatView()->typeHereTF();
    ASSERT_TRUE(chatField->isVisible());
    const QStringList before = shownWidgets(*controller);
    QStringList covered = before;
    // What should remain while a popup shows: the same list without the chat field's line. A popup
    // made as a widget would add a line and fail the comparison.
    covered.removeAll(widgetLine(*chatField));
    const ButtonItem* leave = controller->chrome()->leaveBtn();
    // Proves that the leave button can be hit at its centre with no popup up, so that finding
    // nothing there later is the veil's doing.
    ASSERT_EQ(surface->itemAt(leave->rect().center()), leave);

    using Role = QAccessible::Role;
    // One popup and its expected behaviour. The popup is shown and closed through functions, so
    // nothing happens until the loop reaches the case.
    struct Case {
        const char* name;
        std::function<CanvasPopup*()> show;
        QList<std::pair<QString, Role>> readOut;
        // Takes the popup away as the player or its clock does.
        std::function<void()> close;
    };
    // The names in readOut are those that must be heard, not the whole reading: further items on
    // the surface don't fail a case.
    const QList<Case> cases{
        {"note",
         [&]() -> CanvasPopup* {
             views->showPlayerNote(12);
             return views->playerPopup();
         },
         {{QStringLiteral("Player note"), QAccessible::Dialog},
          {QStringLiteral("Bo"), QAccessible::StaticText},
          {QStringLiteral("No player note."), QAccessible::StaticText},
          {QStringLiteral("Colours"), QAccessible::Grouping},
          {QStringLiteral("Colour 1"), QAccessible::Button},
          {QStringLiteral("Choose colour"), QAccessible::Button},
          {QStringLiteral("Edit note"), QAccessible::Button},
          {QStringLiteral("Close"), QAccessible::Button},
          {QStringLiteral("Clear all"), QAccessible::Button}},
         [&] { QTest::keyClick(surface, Qt::Key_Escape); }},
        {"reel",
         [&]() -> CanvasPopup* {
             views->spinView()->run(240);
             return views->spinView();
         },
         {{QStringLiteral("Prize draw"), QAccessible::Dialog},
          {QStringLiteral("Prize multiplier"), QAccessible::List}},
         [&] { clock().advance(SpinNGoMacView::runMs + SpinNGoMacView::closeDelayMs); }},
    };
    // The cases share one window, so each must leave it as it found it; the checks after close()
    // hold the first to that before the second starts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasPopup* popup = c.show();
        ASSERT_TRUE(popup->isShowing());
        // The clock is moved by hand, so the fade ends only when the test advances it; the events
        // are then handled before the window is examined.
        clock().advance(CanvasPopup::fadeMs);
        QCoreApplication::processEvents();
        EXPECT_EQ(shownWidgets(*controller), covered) << "no widget over the table but its hidden fields";
        EXPECT_EQ(surface->itemAt(leave->rect().center()), nullptr) << "under the veil";
        // Repeated Tabs let the focus move on from item to item, so a leave button still in the
        // tab order would show up at some step and not only at the first.
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(surface, Qt::Key_Tab);
            EXPECT_NE(surface->focusedItem(), leave);
        }
        const QSet<std::pair<QString, int>> heard = read(surface);
        for (const auto& [name, role] : c.readOut)
            EXPECT_TRUE(heard.contains({name, int(role)})) << name.toStdString();

        // The note goes on Escape, while the reel closes itself once its run and closing delay
        // have passed on the clock. Either way one more fade is allowed before the table is
        // checked.
        c.close();
        clock().advance(CanvasPopup::fadeMs);
        QCoreApplication::processEvents();
        EXPECT_FALSE(popup->isShowing());
        EXPECT_EQ(shownWidgets(*controller), before);
        EXPECT_EQ(surface->itemAt(leave->rect().center()), leave);
    }
}

// Another player's note opens with the keyboard on Close: a Space or a
// Return meant for the table neither picks a colour nor clears the notes.
TEST_F(TableSidePopupsTest, ANoteOpensWithTheKeyboardOnClose)
{
    GameViewController* controller = openSeated();
    MacGameContainerView* surface = controller->gameContainerView();
    TableSideViews* views = controller->sideViews();
    int changes = 0;
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        views->showPlayerNote(12);
        PlayerNotePopupView* popup = views->playerPopup();
        // Connected on the first pass only: a popup shown again for Return would otherwise be
        // connected twice and count each change twice.
        if (key == Qt::Key_Space) {
            QObject::connect(popup, &PlayerNotePopupView::colorPicked, [&changes] { ++changes; });
            QObject::connect(popup, &PlayerNotePopupView::notesCleared, [&changes] { ++changes; });
        }
        clock().advance(CanvasPopup::fadeMs);
        QCoreApplication::processEvents();
        // The key goes to whichever item has the focus, so this is what makes Space and Return
        // close the note.
        EXPECT_EQ(surface->focusedItem(), popup->closeBtn());
        QTest::keyClick(surface, key);
        EXPECT_FALSE(popup->isShowing()) << key;
        EXPECT_FALSE(popup->isEditingColors());
        // Lets the closing fade run out before the next pass shows the note again.
        clock().advance(CanvasPopup::fadeMs);
        QCoreApplication::processEvents();
    }
    // Counted over both passes, so a colour picked or notes cleared by either key fails here.
    EXPECT_EQ(changes, 0);
}

// An alert that comes while a popup shows lies over it and keeps the
// keyboard to itself: Tab never reaches the popup's buttons under its veil,
// and comes back to them once the alert has gone.
TEST_F(TableSidePopupsTest, AnAlertOverAPopupKeepsTheKeyboardFromIt)
{
    GameViewController* controller = openSeated();
    MacGameContainerView* surface = controller->gameContainerView();
    controller->sideViews()->showPlayerNote(12);
    PlayerNotePopupView* note = controller->sideViews()->playerPopup();
    // The note has fully faded in before the alert comes, so the alert meets a popup that already
    // holds the keyboard.
    clock().advance(CanvasPopup::fadeMs);
    controller->showAlert(QStringLiteral("Warning"), QStringLiteral("The table closes in five minutes."), {});
    clock().advance(CanvasPopup::fadeMs);
    QCoreApplication::processEvents();
    ASSERT_EQ(controller->alertManager().alerts().size(), 1);
    CanvasAlertView* alert = controller->alertManager().alerts().first()->canvasView();
    ASSERT_NE(alert, nullptr);
    // Tells by address whether the focused item is one of the alert's buttons; with nothing
    // focused the answer is no, so losing the focus fails the Tab loop as well.
    const auto onAlert = [alert](const PaintedItem* item) {
        return std::any_of(alert->buttons().begin(), alert->buttons().end(),
                           [item](const ButtonItem* button) { return button == item; });
    };
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(surface, Qt::Key_Tab);
        EXPECT_TRUE(onAlert(surface->focusedItem())) << "Tab " << i;
    }

    // Clicking the alert's button must take away the alert alone: the note beneath is still
    // expected to show after the fade.
    clickItem(*alert->buttons().last());
    clock().advance(CanvasPopup::fadeMs);
    QCoreApplication::processEvents();
    ASSERT_TRUE(note->isShowing());
    bool reached = false;
    // Stops at the first Tab that lands on Close, since only reaching the note's button again
    // matters, not how many steps it takes within the eight.
    for (int i = 0; i < 8 && !reached; ++i) {
        QTest::keyClick(surface, Qt::Key_Tab);
        reached = surface->focusedItem() == note->closeBtn();
    }
    EXPECT_TRUE(reached);
}

} // namespace
} // namespace varnel::testing
