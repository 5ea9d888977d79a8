// A table window's side views fed from its table and the bus: the chat
// lists, another player's note and its editor, and the spin-and-go reel.
#include "app/controls/ButtonItem.h"
#include "app/controls/CanvasAlertView.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/TextItem.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/PokerTextField.h"
#include "app/table/ChatLinesModel.h"
#include "app/table/ChatView.h"
#include "app/table/PlayerNotePopupView.h"
#include "app/table/SpinNGoMacView.h"
#include "app/table/TableSideViews.h"
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/table/DealerChatItem.h"
#include "tests/app/table/TablesideFixture.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QJsonArray>

namespace varnel::testing {
namespace {

// Drives a table window's side views through a real table model, the notification bus and a
// scripted server. Each test builds its own TableSideViews on the canvas from SetUp and hands it
// to requests, so that what the views ask for goes out and can be read back. It then acts on the
// table, the popup or the bus and reads the views. The manual clock decides when chat lines show,
// so the chat test moves it instead of waiting. The tests share the two seats and tournament 77
// set up here.
class TableSideViewsTest : public TablesideFixture {
protected:
    void SetUp() override
    {
        TablesideFixture::SetUp();
        table = openTable();
        // The ids matter further down: the note test looks up seat 21 by its name Ada, and the
        // reel test expects 77 to match and 78 not to.
        table->info = snapshot(tableId, QJsonArray{seat(me, "me", 10000), seat(21, "Ada", 5000)},
                               QJsonObject{{"IdTournament", 77}});
        root = std::make_unique<ItemCanvas>();
        root->resize(780, 560);
        root->show();
    }
    void TearDown() override
    {
        // The views are locals of a test and are gone by now, so the canvas they were built on can
        // go, and it goes before the base fixture takes its own state down.
        root.reset();
        TablesideFixture::TearDown();
    }

    // The window's surface, holding the chat panel's field.
    std::unique_ptr<ItemCanvas> root;
    std::shared_ptr<tessaly::ActiveTableModel> table;
};

TEST_F(TableSideViewsTest, TheChatFollowsItsTableOnly)
{
    // Added before the views exist: the count of 1 right after construction shows that they also
    // take the lines a table already had.
    table->addDealerChatItem(tessaly::DealerChatItem::handStarted(1));
    TableSideViews views(tableId, *root, root.get());
    requests.watch(views);
    EXPECT_EQ(views.chatView()->dealerModel()->rowCount(), 1);
    // Lines close behind one another show together, followMs after the
    // last time the panel followed; the next after a quiet spell at once.
    table->addDealerChatItem(tessaly::DealerChatItem::endOfHand());
    // Both new lines fall within followMs of the first follow, so they wait together: the count
    // stays 1 up to followMs - 1 and jumps to 3 on the last millisecond.
    table->addDealerChatItem(tessaly::DealerChatItem::newHandSeparator());
    EXPECT_EQ(views.chatView()->dealerModel()->rowCount(), 1);
    clock().advance(ChatView::followMs - 1);
    EXPECT_EQ(views.chatView()->dealerModel()->rowCount(), 1);
    clock().advance(1);
    EXPECT_EQ(views.chatView()->dealerModel()->rowCount(), 3);
    // Makes the spell quiet again. Line four then shows without another step of the clock.
    clock().advance(ChatView::followMs);
    table->addDealerChatItem(tessaly::DealerChatItem::handStarted(2));
    EXPECT_EQ(views.chatView()->dealerModel()->rowCount(), 4);

    auto other = openTable(tableId + 1);
    other->addDealerChatItem(tessaly::DealerChatItem::endOfHand());
    // Gives a line taken from the wrong table the time to show before the count is read.
    clock().advance(ChatView::followMs);
    EXPECT_EQ(views.chatView()->dealerModel()->rowCount(), 4);

    views.layout(root->rect(), MacGameSize::medium);
    // The canvas is 560 high; 190 for the panel and a margin of 10 below put its top at 360.
    EXPECT_EQ(views.chatView()->geometry(), QRect(10, 560 - 10 - 190, 370, 190));
    EXPECT_EQ(views.chatView()->currentWidth(), 370);
}

TEST_F(TableSideViewsTest, ANoteIsShownAndSavedThroughTheEditor)
{
    TableSideViews views(tableId, *root, root.get());
    requests.watch(views);
    int redraws = 0;
    views.onNotesChanged = [&] { ++redraws; };
    views.showPlayerNote(99);
    EXPECT_FALSE(views.playerPopup()->isShowing()) << "nobody of that id sits here";
    views.showPlayerNote(21);
    ASSERT_TRUE(views.playerPopup()->isShowing());
    ASSERT_TRUE(views.playerPopup()->player().has_value());
    EXPECT_EQ(views.playerPopup()->player()->name, QStringLiteral("Ada"));

    views.playerPopup()->editTapped();
    ASSERT_EQ(views.alertManager().alerts().size(), 1);
    OstrelAlertView* editor = views.alertManager().alerts().first();
    ASSERT_EQ(editor->textfields().size(), 1);
    // The quotes and spaces check that the note reaches the server exactly as typed.
    editor->textfields().first()->setText(QStringLiteral("bluffs 'a lot'"));
    ASSERT_NE(editor->canvasView(), nullptr) << "painted over the table";
    // Found by its title in the current language; it stays null when no button has it, which the
    // assertion catches before the click.
    ButtonItem* save = nullptr;
    for (ButtonItem* button : editor->canvasView()->buttons())
        if (button->text() == tessaly::LocalizationKeys::save())
            save = button;
    ASSERT_NE(save, nullptr);
    clickItem(*save);
    // Waits until the server has the request: the player's id travels in Value, the note in Str1.
    const QList<QJsonObject> sent = requestsOfType(603);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().value("Value").toInteger(), 21);
    EXPECT_EQ(sent.first().value("Str1").toString(), QStringLiteral("bluffs 'a lot'"));
    EXPECT_EQ(redraws, 1);
    // The server confirms a note with nothing: the popup reads the note saved
    // at once, and the server's preferences, when they come, rule.
    EXPECT_EQ(views.playerPopup()->playerNoteDescription()->text(), QStringLiteral("bluffs 'a lot'"));
    // Notes are keyed by the player's id as text. This one differs from the note just saved, so
    // the wait can end only once the server's text has replaced it.
    server.sendResponse(QStringLiteral("MemberPreference"),
                        QJsonObject{{"PlayerNotes", QJsonObject{{"21", "folds a lot"}}}});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return views.playerPopup()->playerNoteDescription()->text() == QStringLiteral("folds a lot"); }, 5000));
}

TEST_F(TableSideViewsTest, TheReelRunsForTheTablesTournament)
{
    TableSideViews views(tableId, *root, root.get());
    requests.watch(views);
    // The two messages differ in the tournament id alone. The reel is checked right after each
    // post, with no wait between.
    tessaly::postNotification(tessaly::NotificationNames::spinNGoMultiplier,
                              QVariant::fromValue(tessaly::ServerMsg(tessaly::JsonReader(
                                  QJsonObject{{"MsgType", 65}, {"IdTournament", 78}, {"Value", 6}}))));
    EXPECT_FALSE(views.spinView()->isShowing());
    tessaly::postNotification(tessaly::NotificationNames::spinNGoMultiplier,
                              QVariant::fromValue(tessaly::ServerMsg(tessaly::JsonReader(
                                  QJsonObject{{"MsgType", 65}, {"IdTournament", 77}, {"Value", 6}}))));
    EXPECT_TRUE(views.spinView()->isShowing());
    EXPECT_EQ(views.spinView()->valueToSelect(), 6);
}

} // namespace
} // namespace varnel::testing
