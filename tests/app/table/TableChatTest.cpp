// The chat panel of a table window, painted by the window's surface: its
// two tabs, sending what is typed, the lists and their scrolling, how a row
// is drawn and measured, and what a screen reader finds.
#include "app/controls/ButtonItem.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/TextItem.h"
#include "app/table/ChatBubble.h"
#include "app/table/ChatHeaderView.h"
#include "app/table/ChatLineDelegate.h"
#include "app/table/ChatLinesModel.h"
#include "app/table/ChatListItem.h"
#include "app/table/ChatView.h"
#include "engine/connection/Card.h"
#include "engine/connection/Message.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Settings.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/GameStatus.h"
#include "tests/app/table/TablesideFixture.h"
#include "tests/support/LookAlikeNames.h"
#include "tests/support/ShownText.h"
#include "tests/support/widgets/ItemClicks.h"
#include "tests/support/widgets/ModelChecks.h"
#include "tests/support/widgets/NativeScrollBar.h"
#include "tests/support/widgets/PaintedArea.h"
#include "tests/support/widgets/ReaderEvents.h"
#include "tests/support/widgets/ReaderTree.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTextDocument>
#include <QWheelEvent>

#include <cmath>
#include <functional>

namespace varnel::testing {
namespace {

using tessaly::DealerChatItem;
using tessaly::Message;

class TableChatTest : public TablesideFixture {
protected:
    void SetUp() override
    {
        TablesideFixture::SetUp();
        table = openTable();
        table->info = snapshot(tableId, QJsonArray{seat(me, "me", 10000), seat(21, "Ada", 5000), seat(22, "Bo", 5000)});
        enableTableChat(true);
        surface = std::make_unique<ItemCanvas>();
        surface->resize(420, 240);
        surface->show();
    }
    void TearDown() override
    {
        surface.reset();
        TablesideFixture::TearDown();
    }

    static Message message(qint64 id, qint64 player, const QString& name, const QString& text)
    {
        return Message(tessaly::JsonReader(QJsonObject{
            {"Value", id}, {"IdTable", tableId}, {"IdPlayer", player}, {"PlayerData", QJsonObject{{"Name", name}}},
            {"Text", text}}));
    }

    static QList<Message> messages(int count)
    {
        QList<Message> list;
        for (int i = 0; i < count; ++i)
            list.append(message(i + 1, 21, QStringLiteral("Ada"), QStringLiteral("line %1").arg(i)));
        return list;
    }

    static QList<DealerChatItem> dealerLines(int count)
    {
        QList<DealerChatItem> list;
        for (int i = 0; i < count; ++i)
            list.append(DealerChatItem::handStarted(1000 + i));
        return list;
    }

    // A panel of the medium size class on the shown surface, off its
    // origin as in a window; its field a child of the surface.
    static constexpr QRect place{10, 30, 370, 190};
    std::unique_ptr<ChatView> panel()
    {
        auto chat = std::make_unique<ChatView>(tableId, *surface, surface.get());
        requests.watch(*chat);
        chat->setGeometry(place);
        chat->applyWidth(370);
        return chat;
    }

    // The rows the list shows now, and a paint of its place.
    static int rowsInView(const ChatView& chat)
    {
        const ChatListItem* list = chat.listItem();
        int shown = 0;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            shown += list->rowRect(row).intersects(list->rowsRect()) ? 1 : 0;
        return shown;
    }
    QImage painted(const ChatView& chat) const
    {
        QApplication::processEvents();
        return surface->grab(chat.listItem()->rect().toRect()).toImage();
    }
    void wheel(const ChatView& chat, int notches) const
    {
        const QPointF at = chat.listItem()->rowsRect().center();
        QWheelEvent event(at, surface->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface.get(), &event);
    }

    std::shared_ptr<tessaly::ActiveTableModel> table;
    std::unique_ptr<ItemCanvas> surface;
};

TEST_F(TableChatTest, TextSizeFollowsTheWidth)
{
    const QList<std::pair<qreal, qreal>> cases{{250, 10}, {300, 10}, {301, 13}, {460, 13}};
    for (const auto& [width, size] : cases)
        EXPECT_EQ(ChatView::textSize(width), size) << width;
    auto chat = panel();
    chat->applyWidth(300);
    EXPECT_EQ(chat->topHeaderView()->fontSize(), 10);
    EXPECT_EQ(chat->typeHereTF()->font().pointSizeF(), tessaly::Fonts::customFont(10).pointSizeF());
}

TEST_F(TableChatTest, TypedTextIsSentAsTypedAndBlanksSendNothing)
{
    auto chat = panel();
    // The field is collapsed until the chat tab is chosen.
    EXPECT_FALSE(chat->typeHereTF()->isVisible());
    clickItem(*chat->topHeaderView()->name2Label());
    ASSERT_EQ(chat->stateIndex(), ChatView::chatTab);
    CoolEditableTextField* field = chat->typeHereTF();
    ASSERT_TRUE(field->isVisible());
    EXPECT_EQ(field->parentWidget(), surface.get());
    EXPECT_EQ(field->geometry(), QRect(place.left(), place.bottom() + 1 - 32, place.width(), 32));

    QTest::keyClicks(field, QStringLiteral("  hi  "));
    QTest::keyClick(field, Qt::Key_Return);
    const QList<QJsonObject> sent = requestsOfType(20);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().value("Str1").toString(), QStringLiteral("  hi  "));
    EXPECT_EQ(sent.first().value("IdTable").toString(), QString::number(tableId));
    EXPECT_TRUE(field->text().isEmpty());

    // Only blanks: nothing goes out, and the field is left.
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral(" \t "));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(requestsAfterQuietPeriod(20).size(), 1);
    EXPECT_FALSE(field->hasFocus());

    // A player's markup reaches the server as the characters typed.
    field->setText(QStringLiteral("<b>it's</b>"));
    QTest::keyClick(field, Qt::Key_Return);
    const QList<QJsonObject> again = requestsOfType(20, 2);
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again.last().value("Str1").toString(), QStringLiteral("<b>it's</b>"));
}

// The line over the field is the surface's: the field lets it show through
// its top, and both go with the field on the history tab.
TEST_F(TableChatTest, TheFieldsLineShowsOverTheFieldOnTheChatTabOnly)
{
    auto chat = panel();
    ChatHeaderView* header = chat->topHeaderView();
    // The surface's colour at the field's top row and at its third.
    const auto lineShown = [&] {
        QApplication::processEvents();
        const QRect field = chat->typeHereTF()->geometry();
        const QImage shown = surface->grab().toImage();
        const int x = field.center().x();
        return shown.pixelColor(x, field.top()) == tessaly::Colors::greyBgLight() &&
               shown.pixelColor(x, field.top() + 1) == tessaly::Colors::greyBgLight() &&
               shown.pixelColor(x, field.top() + 2) != tessaly::Colors::greyBgLight();
    };
    clickItem(*header->name2Label());
    ASSERT_TRUE(chat->typeHereTF()->isVisible());
    EXPECT_TRUE(lineShown());
    clickItem(*header->nameLabel());
    EXPECT_FALSE(chat->typeHereTF()->isVisible());
    EXPECT_EQ(chat->listItem()->rect().toRect().bottom(), place.bottom()) << "the list takes the field's place";
}

// The tabs and the field are no items of the panel: they go and come with it.
TEST_F(TableChatTest, HidingThePanelHidesItsTabsAndItsField)
{
    auto chat = panel();
    ChatHeaderView* header = chat->topHeaderView();
    clickItem(*header->name2Label());
    const PaintedItem* const parts[] = {chat->listItem(), header->nameLabel(), header->name2Label()};
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown again" : "hidden");
        chat->setVisible(shown);
        EXPECT_EQ(chat->typeHereTF()->isVisible(), shown);
        for (const PaintedItem* part : parts)
            EXPECT_EQ(part->isVisible(), shown) << part->accessibleName().toStdString();
    }
    EXPECT_EQ(chat->stateIndex(), ChatView::chatTab);
}

// The field's hint follows a change of language; the line being typed stays.
TEST_F(TableChatTest, AChangeOfLanguageKeepsTheLineBeingTyped)
{
    auto chat = panel();
    clickItem(*chat->topHeaderView()->name2Label());
    CoolEditableTextField* field = chat->typeHereTF();
    QTest::keyClicks(field, QStringLiteral("gl hf"));
    const QString englishHint = field->placeholderText();
    for (const QString code : {QStringLiteral("de"), QStringLiteral("en")}) {
        SCOPED_TRACE(code.toStdString());
        tessaly::Settings::shared().setLanguage(code);
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        EXPECT_EQ(field->placeholderText(),
                  tessaly::LocalizationKeys::typeHereUpTo().replace(QStringLiteral("#count"), QStringLiteral("200")));
        EXPECT_EQ(field->placeholderText() == englishHint, code == QStringLiteral("en"));
        EXPECT_EQ(field->text(), QStringLiteral("gl hf"));
        EXPECT_EQ(chat->listItem()->accessibleName(), tessaly::LocalizationKeys::readerChatList());
        EXPECT_EQ(chat->topHeaderView()->nameLabel()->accessibleName(), tessaly::LocalizationKeys::history());
    }
}

TEST_F(TableChatTest, TheChatTabNeedsTheSiteSettingsSwitch)
{
    const auto header = [this] {
        auto made = std::make_unique<ChatHeaderView>(*surface, 0);
        made->setGeometry(QRect(0, 0, 370, 30));
        made->show();
        return made;
    };
    for (const bool enabled : {false, true}) {
        enableTableChat(enabled);
        const auto tabs = header();
        EXPECT_EQ(tabs->name2Label()->isVisible(), enabled);
        EXPECT_EQ(tabs->separator()->isVisible(), enabled);
        EXPECT_TRUE(tabs->nameLabel()->isVisible());
    }
    // No site settings yet: only the history tab.
    tessaly::UserManager::shared().setting.reset();
    EXPECT_FALSE(header()->name2Label()->isVisible());
}

TEST_F(TableChatTest, TabsColourTheirTitlesAndKeepTheOffset)
{
    auto chat = panel();
    ChatHeaderView* header = chat->topHeaderView();
    ChatListItem* list = chat->listItem();
    EXPECT_EQ(header->nameLabel()->titleColour(), tessaly::Colors::accentText());
    EXPECT_EQ(header->name2Label()->titleColour(), QColor(Qt::white));
    chat->setDealerChat(dealerLines(60));
    chat->setChatMessages(messages(60));
    list->setOffset(100);
    clickItem(*header->name2Label());
    EXPECT_EQ(list->model(), chat->chatModel());
    EXPECT_EQ(header->name2Label()->titleColour(), tessaly::Colors::accentText());
    EXPECT_EQ(header->nameLabel()->titleColour(), QColor(Qt::white));
    EXPECT_EQ(list->offset(), 100) << "a tab change does not scroll";
}

// Tab reaches the tabs among the surface's items; Space and Return press
// them, as they pressed the tab buttons.
TEST_F(TableChatTest, TheTabsAreReachedAndPressedByTheKeyboard)
{
    auto chat = panel();
    ChatHeaderView* header = chat->topHeaderView();
    surface->activateWindow();
    surface->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface->hasFocus(); }));
    EXPECT_EQ(surface->focusedItem(), header->nameLabel());
    QTest::keyClick(surface.get(), Qt::Key_Tab);
    ASSERT_EQ(surface->focusedItem(), header->name2Label());
    QTest::keyClick(surface.get(), Qt::Key_Space);
    EXPECT_EQ(chat->stateIndex(), ChatView::chatTab);
    QTest::keyClick(surface.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(surface->focusedItem(), header->nameLabel());
    QTest::keyClick(surface.get(), Qt::Key_Return);
    EXPECT_EQ(chat->stateIndex(), ChatView::historyTab);
    EXPECT_EQ(chat->listItem()->model(), chat->dealerModel());
}

// A new line of the tab shown takes the list to its end, wherever it was
// read; lines of the other tab never move it.
TEST_F(TableChatTest, ANewLineScrollsOnlyTheTabShownToItsEnd)
{
    auto chat = panel();
    ChatListItem* list = chat->listItem();
    chat->setDealerChat(dealerLines(60));
    ASSERT_GT(list->maximumOffset(), 0);
    EXPECT_TRUE(list->showsEnd());

    struct Case {
        const char* name;
        bool chatTab;
        // Where the list is read when the lines come: its end, or higher.
        bool atEnd;
        std::function<void()> lines;
        bool follows;
    };
    int dealer = 60;
    int chatted = 60;
    const Case cases[] = {
        {"history, its own line at the end", false, true, [&] { chat->setDealerChat(dealerLines(++dealer)); }, true},
        {"history, its own line read higher", false, false, [&] { chat->setDealerChat(dealerLines(++dealer)); },
         true},
        {"history, a chat line at the end", false, true, [&] { chat->setChatMessages(messages(++chatted)); }, true},
        {"history, a chat line read higher", false, false, [&] { chat->setChatMessages(messages(++chatted)); }, false},
        {"chat, its own line at the end", true, true, [&] { chat->setChatMessages(messages(++chatted)); }, true},
        {"chat, its own line read higher", true, false, [&] { chat->setChatMessages(messages(++chatted)); }, true},
        {"chat, a dealer line read higher", true, false, [&] { chat->setDealerChat(dealerLines(++dealer)); }, false},
    };
    chat->setChatMessages(messages(chatted));
    for (const Case& c : cases) {
        clickItem(c.chatTab ? *chat->topHeaderView()->name2Label() : *chat->topHeaderView()->nameLabel());
        const int higher = list->maximumOffset() / 2;
        list->setOffset(c.atEnd ? list->maximumOffset() : higher);
        const int range = list->maximumOffset();
        c.lines();
        EXPECT_EQ(list->offset(), c.follows ? list->maximumOffset() : (c.atEnd ? range : higher)) << c.name;
    }
}

TEST_F(TableChatTest, TheWheelScrollsTheListItIsOver)
{
    auto chat = panel();
    ChatListItem* list = chat->listItem();
    chat->setDealerChat(dealerLines(3));
    ASSERT_EQ(list->maximumOffset(), 0);
    wheel(*chat, 1);
    EXPECT_EQ(list->offset(), 0) << "rows that fit do not move";

    chat->setDealerChat(dealerLines(60));
    const int end = list->maximumOffset();
    ASSERT_EQ(list->offset(), end);
    // A notch moves the desktop's lines of the first row's height, at most
    // a page.
    const int notch = std::min(QApplication::wheelScrollLines() * list->singleStep(), list->pageStep());
    ASSERT_GT(notch, 0);
    wheel(*chat, 1);
    EXPECT_EQ(list->offset(), end - notch);
    wheel(*chat, -1);
    EXPECT_EQ(list->offset(), end);
    wheel(*chat, -1);
    EXPECT_EQ(list->offset(), end) << "the end stops it";
    for (int i = 0; i < 200; ++i)
        wheel(*chat, 1);
    EXPECT_EQ(list->offset(), 0);
}

TEST_F(TableChatTest, TheScrollBarComesWithLongListsAndItsHandleIsDragged)
{
    auto chat = panel();
    ChatListItem* list = chat->listItem();
    chat->setDealerChat(dealerLines(3));
    EXPECT_TRUE(list->scrollBarRect().isEmpty());
    EXPECT_EQ(list->lineWidth(), place.width());
    chat->setDealerChat(dealerLines(60));
    const QRect bar = list->scrollBarRect();
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_EQ(bar.right(), place.right());
    EXPECT_EQ(list->lineWidth(), place.width() - bar.width()) << "the rows give the bar its width";

    // Drawn as the list's own scroll bar was: the style's, in its state.
    const NativeScrollBar native = nativeScrollBar(surface.get(), bar.size(), list->maximumOffset(), list->offset(),
                                                   list->singleStep(), list->pageStep(), tessaly::Colors::greyDarkBg());
    const QImage drawn = [&] {
        QApplication::processEvents();
        return surface->grab(bar).toImage().convertToFormat(QImage::Format_RGB32);
    }();
    EXPECT_EQ(drawn, native.picture);
    // Nothing of it past its edge, where the window shows.
    const QImage around = surface->grab().toImage();
    for (int y = bar.top(); y <= bar.bottom(); ++y)
        ASSERT_EQ(around.pixel(bar.right() + 1, y), around.pixel(surface->width() - 1, y)) << y;

    // The handle held and moved to the top takes the list to its start.
    const QRect handle = native.handle;
    const QPoint grip = bar.topLeft() + handle.center();
    QTest::mousePress(surface.get(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(surface.get(), grip - QPoint(0, bar.height()));
    QTest::mouseRelease(surface.get(), Qt::LeftButton, {}, grip - QPoint(0, bar.height()));
    EXPECT_EQ(list->offset(), 0);
    // The groove under the handle pages down.
    QTest::mouseClick(surface.get(), Qt::LeftButton, {}, QPoint(grip.x(), bar.bottom() - bar.width() - 2));
    EXPECT_EQ(list->offset(), list->pageStep());
    EXPECT_NE(surface->focusedItem(), list) << "the list takes no focus";
}

// As a scroll bar widget: the part under the pointer lights, the part held
// down sinks, and an arrow held down steps again after half a second, then
// every 50 ms; the groove held pages until the handle comes under the
// pointer. Let go, nothing more moves and the part is lit again.
TEST_F(TableChatTest, RulingTheScrollBarLightsSinksAndRepeatsWhileHeld)
{
    auto chat = panel();
    ChatListItem* list = chat->listItem();
    chat->setDealerChat(dealerLines(60));
    list->setOffset(0);
    const QRect bar = list->scrollBarRect();
    ASSERT_FALSE(bar.isEmpty());
    const auto picture = [&] {
        QApplication::processEvents();
        return surface->grab(bar).toImage();
    };
    const QImage resting = picture();
    const QPoint downArrow(bar.center().x(), bar.bottom() - bar.width() / 2);
    QTest::mouseMove(surface.get(), downArrow);
    const QImage lit = picture();
    EXPECT_NE(lit, resting) << "the arrow under the pointer lights";

    QTest::mousePress(surface.get(), Qt::LeftButton, {}, downArrow);
    const int step = list->singleStep();
    EXPECT_EQ(list->offset(), step);
    EXPECT_NE(picture(), lit) << "held down, it sinks";
    clock().advance(499);
    EXPECT_EQ(list->offset(), step);
    clock().advance(1);
    EXPECT_EQ(list->offset(), 2 * step);
    clock().advance(3 * 50);
    EXPECT_EQ(list->offset(), 5 * step);
    QTest::mouseRelease(surface.get(), Qt::LeftButton, {}, downArrow);
    clock().advance(1000);
    EXPECT_EQ(list->offset(), 5 * step) << "let go, it stops";
    QTest::mouseMove(surface.get(), bar.topLeft() - QPoint(20, 0));
    EXPECT_EQ(picture(), [&] {
        // The same bar, at the same offset, never pointed at.
        list->setOffset(list->offset());
        return picture();
    }()) << "the pointer gone, the bar rests";

    // The groove held far below the handle pages on until the handle is
    // under the pointer, and stops there.
    list->setOffset(0);
    const QPoint groove(bar.center().x(), bar.bottom() - bar.width() - 6);
    QTest::mousePress(surface.get(), Qt::LeftButton, {}, groove);
    EXPECT_EQ(list->offset(), list->pageStep());
    clock().advance(5000);
    const int stopped = list->offset();
    EXPECT_GT(stopped, 2 * list->pageStep()) << "it repeats";
    EXPECT_LT(stopped, list->maximumOffset()) << "it stops under the pointer, short of the end";
    QTest::mouseRelease(surface.get(), Qt::LeftButton, {}, groove);
}

// As the list view's bar was, the scroll bar is drawn again only when its
// handle moves: a line at a long list's end mostly leaves it where it was.
TEST_F(TableChatTest, TheScrollBarIsDrawnAgainOnlyWhenItsHandleMoves)
{
    auto chat = panel();
    ChatListItem* list = chat->listItem();
    const auto from = [](int first, int count) {
        QList<DealerChatItem> list;
        for (int i = first; i < first + count; ++i)
            list.append(DealerChatItem::handStarted(1000 + i));
        return list;
    };
    chat->setDealerChat(from(0, 500));
    QApplication::processEvents();
    PaintedArea painted(surface.get(), list->scrollBarRect());

    // A long list at its end: the oldest line goes and two come. The range
    // grows, the handle stays drawn where it is.
    const int range = list->maximumOffset();
    chat->setDealerChat(from(1, 501));
    QApplication::processEvents();
    ASSERT_GT(list->maximumOffset(), range);
    EXPECT_TRUE(list->showsEnd());
    EXPECT_EQ(painted.area, 0);

    // Read higher up, the handle moves and is drawn there.
    list->setOffset(list->maximumOffset() / 2);
    QApplication::processEvents();
    EXPECT_GT(painted.area, 0);
}

TEST_F(TableChatTest, WhileItsWindowIsCoveredTheListWaitsAndThenShowsTheNewestLinesAtItsEnd)
{
    auto chat = panel();
    chat->setDealerChat(dealerLines(3));
    surface->setUpdatesEnabled(false);
    chat->setDealerChat(dealerLines(30));
    chat->setDealerChat(dealerLines(60));
    chat->setChatMessages(messages(2));
    EXPECT_EQ(chat->dealerModel()->rowCount(), 3) << "nothing measured or laid out while nobody sees it";
    EXPECT_EQ(chat->chatModel()->rowCount(), 0);

    surface->setUpdatesEnabled(true);
    QTRY_COMPARE(chat->dealerModel()->rowCount(), 60);
    EXPECT_EQ(chat->chatModel()->rowCount(), 2);
    const ChatListItem* list = chat->listItem();
    EXPECT_GT(list->maximumOffset(), 0);
    EXPECT_EQ(list->offset(), list->maximumOffset());
}

// A covered window kept a share of the table's dealer chat until it painted
// again, so that every new line copied the whole list to append to it.
TEST_F(TableChatTest, ACoveredWindowHoldsNoShareOfTheTablesDealerChat)
{
    auto chat = panel();
    surface->setUpdatesEnabled(false);
    for (int i = 0; i < 3; ++i) {
        table->addDealerChatItem(DealerChatItem(QStringLiteral("Ada"), {}, 21));
        chat->followDealerChat();
        EXPECT_TRUE(table->dealerChatMessages.isDetached()) << "line " << i;
    }
    EXPECT_EQ(chat->dealerModel()->rowCount(), 0);

    surface->setUpdatesEnabled(true);
    QTRY_COMPARE(chat->dealerModel()->rowCount(), 3);
}

TEST_F(TableChatTest, ACoveredWindowHoldsNoShareOfTheTablesPlayersChat)
{
    auto chat = panel();
    surface->setUpdatesEnabled(false);
    for (int i = 0; i < 3; ++i) {
        table->addChatMessage(message(i + 1, 21, QStringLiteral("Ada"), QStringLiteral("gl")));
        chat->followChat();
        EXPECT_TRUE(table->chatMessages.isDetached()) << "line " << i;
    }
    EXPECT_EQ(chat->chatModel()->rowCount(), 0);

    surface->setUpdatesEnabled(true);
    QTRY_COMPARE(chat->chatModel()->rowCount(), 3);
}

// A screen reader finds the tabs as buttons and the list by the tab's name,
// and reads the list's rows.
TEST_F(TableChatTest, AScreenReaderFindsTheTabsAndReadsTheRows)
{
    auto chat = panel();
    chat->setDealerChat(dealerLines(2));
    chat->setChatMessages(messages(1));
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(surface.get());
    ASSERT_TRUE(canvas);
    const auto find = [&](QAccessible::Role role, const QString& name) -> QAccessibleInterface* {
        for (int i = 0; i < canvas->childCount(); ++i)
            if (QAccessibleInterface* child = canvas->child(i); child && child->role() == role &&
                                                                 child->text(QAccessible::Name) == name)
                return child;
        return nullptr;
    };
    // The tabs are page tabs, the one shown selected.
    QAccessibleInterface* historyTab = find(QAccessible::PageTab, tessaly::LocalizationKeys::history());
    QAccessibleInterface* chatTab = find(QAccessible::PageTab, tessaly::LocalizationKeys::chat());
    ASSERT_TRUE(historyTab && chatTab);
    EXPECT_TRUE(historyTab->state().selectable && historyTab->state().selected);
    EXPECT_TRUE(chatTab->state().selectable);
    EXPECT_FALSE(chatTab->state().selected);
    QAccessibleInterface* history = find(QAccessible::List, tessaly::LocalizationKeys::readerHistoryList());
    ASSERT_TRUE(history);
    EXPECT_EQ(history->text(QAccessible::Value), QStringList({chat->dealerModel()->lines().at(0).readerText(),
                                                              chat->dealerModel()->lines().at(1).readerText()})
                                                     .join(u'\n'));
    EXPECT_EQ(history->rect(), chat->listItem()->rect().toRect().translated(surface->mapToGlobal(QPoint(0, 0))));

    clickItem(*chat->topHeaderView()->name2Label());
    EXPECT_TRUE(chatTab->state().selected);
    EXPECT_FALSE(historyTab->state().selected);
    QAccessibleInterface* chatList = find(QAccessible::List, tessaly::LocalizationKeys::readerChatList());
    ASSERT_TRUE(chatList);
    EXPECT_EQ(chatList->text(QAccessible::Value), QStringLiteral("Ada: line 0"));
    EXPECT_FALSE(find(QAccessible::List, tessaly::LocalizationKeys::readerHistoryList()));
}

// Each line is a row of the list to a screen reader, as a list view's rows
// are: its text (a card by its name, in the player's language), its sender,
// in view or scrolled away, the list's count the number of its lines.
TEST_F(TableChatTest, AScreenReaderReadsEachLineAsARowOfTheList)
{
    auto chat = panel();
    QList<DealerChatItem> lines = dealerLines(30);
    const tessaly::GameStatus flop(tessaly::GameStatusType::Flop,
                                   tessaly::JsonReader(QJsonObject{{"IdTable", tableId},
                                                                   {"Cards", QJsonArray{card(14, 3), card(10, 0)}}}));
    lines.append(DealerChatItem::boardCards(flop));
    chat->setDealerChat(lines);
    QAccessibleInterface* list = surface->accessibleItem(chat->listItem());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->childCount(), 31);
    QAccessibleInterface* last = list->child(30);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->role(), QAccessible::ListItem);
    EXPECT_TRUE(last->text(QAccessible::Name).endsWith(QStringLiteral("Ace of spades 10 of hearts")))
        << last->text(QAccessible::Name).toStdString();
    EXPECT_EQ(last->text(QAccessible::Description), tessaly::LocalizationKeys::dealerGame());
    EXPECT_FALSE(last->state().invisible) << "the list shows its end";
    EXPECT_TRUE(list->child(0)->state().offscreen) << "scrolled away";
    EXPECT_EQ(list->indexOfChild(last), 30);
    // A line gone from the start: the same row is one place higher.
    lines.removeFirst();
    chat->setDealerChat(lines);
    EXPECT_EQ(list->childCount(), 30);
    EXPECT_EQ(list->indexOfChild(last), 29);
}

// Tab goes from the tabs to the lines the tab shows, and on to the field on
// the chat tab. In the list the keyboard starts on the newest line and the
// keys walk the lines one at a time, each shown whole in view and read as
// the focus: one item a line, with its text, and nothing else under the
// list (no hidden copy of a line).
TEST_F(TableChatTest, TheListTakesTheKeyboardAndTheKeysWalkItsLines)
{
    auto chat = panel();
    chat->setDealerChat(dealerLines(30));
    chat->setChatMessages(messages(3));
    ChatListItem* list = chat->listItem();
    ChatHeaderView* header = chat->topHeaderView();
    surface->activateWindow();
    surface->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface->hasFocus(); }));
    ASSERT_EQ(surface->focusedItem(), header->nameLabel());
    QTest::keyClick(surface.get(), Qt::Key_Tab);
    ASSERT_EQ(surface->focusedItem(), header->name2Label());
    QTest::keyClick(surface.get(), Qt::Key_Tab);
    ASSERT_EQ(surface->focusedItem(), list) << "Tab reaches the lines after the tabs";
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(surface.get());
    QAccessibleInterface* reader = surface->accessibleItem(list);
    ASSERT_TRUE(canvas && reader);
    EXPECT_TRUE(reader->state().focusable);

    const auto lineText = [&](int row) { return chat->dealerModel()->lines().at(row).readerText(); };
    const int last = 29;
    const int page = list->pageStep() / list->singleStep();
    ASSERT_GT(page, 1);
    struct Step {
        const char* what;
        Qt::Key key;
        int row;
    };
    const Step steps[] = {
        {"in, on the newest line", Qt::Key_unknown, last},
        {"Up", Qt::Key_Up, last - 1},
        {"Page Up", Qt::Key_PageUp, last - 1 - page},
        {"Home", Qt::Key_Home, 0},
        {"Up at the first", Qt::Key_Up, 0},
        {"Down", Qt::Key_Down, 1},
        {"Page Down", Qt::Key_PageDown, 1 + page},
        {"End", Qt::Key_End, last},
        {"Down at the last", Qt::Key_Down, last},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.key != Qt::Key_unknown)
            QTest::keyClick(surface.get(), step.key);
        EXPECT_EQ(surface->focusedItem(), list) << "the keys stay in the list";
        EXPECT_EQ(list->currentRow(), step.row);
        EXPECT_TRUE(list->rowsRect().contains(list->rowRect(step.row))) << "shown whole";
        QAccessibleInterface* focused = canvas->focusChild();
        ASSERT_TRUE(focused);
        EXPECT_EQ(focused->role(), QAccessible::ListItem);
        EXPECT_EQ(focused->text(QAccessible::Name), lineText(step.row));
        EXPECT_TRUE(focused->state().focused && focused->state().selected);
        EXPECT_EQ(focused->parent(), reader);
        EXPECT_EQ(reader->focusChild(), focused);
    }

    // One item a line, each with its own line's text, and no line read twice
    // anywhere under the surface.
    ASSERT_EQ(reader->childCount(), 30);
    QStringList lines;
    for (int row = 0; row < reader->childCount(); ++row) {
        EXPECT_EQ(reader->child(row)->text(QAccessible::Name), lineText(row));
        lines << lineText(row);
    }
    QStringList heard;
    for (QAccessibleInterface* item : readerDescendants(canvas))
        if (lines.contains(item->text(QAccessible::Name)))
            heard << item->text(QAccessible::Name);
    EXPECT_EQ(heard, lines);

    // A line that comes leaves the keyboard on the line it was moved to.
    QTest::keyClick(surface.get(), Qt::Key_Home);
    chat->setDealerChat(dealerLines(31));
    EXPECT_EQ(list->currentRow(), 0);

    // The chat tab's lines start again at their newest; Tab goes on to the
    // field, Shift+Tab back to the lines.
    QTest::keyClick(surface.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(surface->focusedItem(), header->name2Label());
    QTest::keyClick(surface.get(), Qt::Key_Space);
    ASSERT_EQ(chat->stateIndex(), ChatView::chatTab);
    QTest::keyClick(surface.get(), Qt::Key_Tab);
    ASSERT_EQ(surface->focusedItem(), list);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(canvas->focusChild()->text(QAccessible::Name), QStringLiteral("Ada: line 2"));
    QTest::keyClick(surface.get(), Qt::Key_Up);
    EXPECT_EQ(canvas->focusChild()->text(QAccessible::Name), QStringLiteral("Ada: line 1"));
    QTest::keyClick(surface.get(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), chat->typeHereTF());
    QTest::keyClick(chat->typeHereTF(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(surface->hasFocus());
    EXPECT_EQ(surface->focusedItem(), list);
}

// On the accessibility bus a reader hears each line the keyboard comes to
// as the focus, and not the list round it first.
TEST_F(TableChatTest, RulingAReaderHearsEachLineTheKeyboardComesTo)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    auto chat = panel();
    chat->setDealerChat(dealerLines(5));
    ChatListItem* list = chat->listItem();
    const auto lineText = [&](int row) { return chat->dealerModel()->lines().at(row).readerText(); };
    QApplication::setActiveWindow(surface.get());
    surface->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface->hasFocus(); }));
    QTest::keyClick(surface.get(), Qt::Key_Tab);
    ReaderEvents reader;
    QTest::keyClick(surface.get(), Qt::Key_Tab);
    ASSERT_EQ(surface->focusedItem(), list);
    EXPECT_EQ(reader.names(QAccessible::Focus), QStringList{lineText(4)}) << reader.all().join(u'|').toStdString();
    for (const auto& [key, row] : {std::pair{Qt::Key_Up, 3}, std::pair{Qt::Key_Home, 0}, std::pair{Qt::Key_End, 4}}) {
        reader.clear();
        QTest::keyClick(surface.get(), key);
        EXPECT_EQ(reader.names(QAccessible::Focus), QStringList{lineText(row)}) << reader.all().join(u'|').toStdString();
    }
}

// The lines that come to the tab shown are told to a screen reader, as the
// list view's model changes were; the other tab's are not, its list unseen.
TEST_F(TableChatTest, AScreenReaderIsToldOfTheLinesThatComeToTheTabShown)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    auto chat = panel();
    ReaderEvents reader;
    chat->setDealerChat(dealerLines(2));
    chat->setChatMessages(messages(1));
    chat->setDealerChat(dealerLines(3));
    const QString history = tessaly::LocalizationKeys::readerHistoryList();
    EXPECT_EQ(reader.names(QAccessible::VisibleDataChanged), (QStringList{history, history}))
        << reader.all().join(QStringLiteral(" | ")).toStdString();
    // Each new line as a row added, as the list's model tells it.
    EXPECT_EQ(reader.names(QAccessible::ObjectCreated).size(), 3) << reader.all().join(QStringLiteral(" | ")).toStdString();

    clickItem(*chat->topHeaderView()->name2Label());
    reader.clear();
    chat->setChatMessages(messages(2));
    chat->setDealerChat(dealerLines(4));
    EXPECT_EQ(reader.names(QAccessible::VisibleDataChanged), QStringList{tessaly::LocalizationKeys::readerChatList()})
        << reader.all().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(reader.names(QAccessible::ObjectCreated), QStringList{QStringLiteral("Ada: line 1")});
}

TEST_F(TableChatTest, SenderColoursFollowTheSeats)
{
    ChatLinesModel model(tableId);
    const ChatLine seated = ChatLine::fromMessage(message(1, 22, QStringLiteral("Bo"), QStringLiteral("hi")));
    const ChatLine gone = ChatLine::fromMessage(message(2, 99, QStringLiteral("Cy"), QStringLiteral("bye")));
    EXPECT_EQ(model.senderColor(seated), DealerChatItem::colorForPlayerIndex(2));
    EXPECT_EQ(model.senderColor(gone), QColor(Qt::gray));

    ChatLine dealerGone = ChatLine::fromDealerItem(DealerChatItem(QStringLiteral("Cy"), {}, 99));
    EXPECT_EQ(model.senderColor(dealerGone), DealerChatItem::tableEventColor());
    const ChatLine game = ChatLine::fromDealerItem(DealerChatItem::endOfHand());
    EXPECT_EQ(model.senderColor(game), DealerChatItem::tableEventColor());

    // A table no longer open: the fallback colours.
    ChatLinesModel closed(tableId + 1);
    EXPECT_EQ(closed.senderColor(seated), QColor(Qt::gray));
}

TEST_F(TableChatTest, RowsShowTextAsWrittenAndWrapLongLines)
{
    const ChatLine markup = ChatLine::fromMessage(message(1, 21, QStringLiteral("Ada"), QStringLiteral("<b>hi</b> &amp;")));
    const auto doc = ChatLineDelegate::document(markup, Qt::red, 13, 300, 1.0);
    EXPECT_EQ(doc->toPlainText(), tessaly::testing::shown("Ada") + ": " + tessaly::testing::shown("<b>hi</b> &amp;"));
    // A sender or a text with direction controls reads as written, and
    // cannot turn the other round.
    const ChatLine spoofed = ChatLine::fromMessage(
        message(4, 21, QStringLiteral("abc\u202Egnp.exe"), QStringLiteral("\u2067hi\u200F all")));
    EXPECT_EQ(ChatLineDelegate::document(spoofed, Qt::red, 13, 300, 1.0)->toPlainText(),
              tessaly::testing::shown("abc\u25CCgnp.exe") + ": " + tessaly::testing::shown("hi all"));
    EXPECT_EQ(spoofed.plainText(), tessaly::testing::shown("abc\u25CCgnp.exe") + ": " + tessaly::testing::shown("hi all"));

    // A separator line has no sender and so no prefix.
    const ChatLine separator = ChatLine::fromDealerItem(DealerChatItem::newHandSeparator());
    EXPECT_EQ(ChatLineDelegate::document(separator, Qt::red, 13, 300, 1.0)->toPlainText(),
              QStringLiteral("===== NEW HAND ====="));

    const ChatLine shortLine = ChatLine::fromMessage(message(2, 21, QStringLiteral("Ada"), QStringLiteral("gg")));
    const ChatLine longLine = ChatLine::fromMessage(
        message(3, 21, QStringLiteral("Ada"), QStringLiteral("a rather long message that cannot fit on one line of a "
                                                             "narrow chat panel and must go on to further lines")));
    const int one = ChatLineDelegate::rowHeight(shortLine, 10, 250);
    const int many = ChatLineDelegate::rowHeight(longLine, 10, 250);
    EXPECT_GT(many, 2 * (one - 6));
    // A dealer row is never lower than 24 points, and grows with its text.
    EXPECT_EQ(ChatLineDelegate::rowHeight(separator, 10, 250), ChatLineDelegate::dealerRowHeight);
    ChatLine longDealer = longLine;
    longDealer.isDealerLine = true;
    EXPECT_GT(ChatLineDelegate::rowHeight(longDealer, 10, 250), ChatLineDelegate::dealerRowHeight);
}

// A row of text alone is laid out without a document, as the document lays
// out its one paragraph: the same height and the same pixels, whatever its
// direction, its wrapping and its senders' marks; a row with pictures is the
// document itself.
TEST_F(TableChatTest, ARowOfTextIsDrawnAsItsDocumentDrawsIt)
{
    const auto dealer = [](const QString& sender, const QString& text, const QColor& colour) {
        tessaly::StyledText styled;
        styled.append(text, tessaly::StyledText::Style{QStringLiteral("Arial"), 12, colour});
        return ChatLine::fromDealerItem(DealerChatItem(sender, styled, 21));
    };
    const QList<std::pair<const char*, ChatLine>> lines{
        {"a player's short line", ChatLine::fromMessage(message(1, 21, QStringLiteral("Ada"), QStringLiteral("gg")))},
        {"a line wrapped at its words",
         ChatLine::fromMessage(message(2, 21, QStringLiteral("Ada"),
                                       QStringLiteral("a rather long message that cannot fit on one line of a narrow "
                                                      "chat panel and must go on to further lines")))},
        {"a word longer than the line",
         ChatLine::fromMessage(message(3, 21, QStringLiteral("Ada"), QString(120, u'w')))},
        {"a right-to-left sender", ChatLine::fromMessage(message(4, 21, QStringLiteral("אבי"), QStringLiteral("hi all")))},
        {"a right-to-left line",
         ChatLine::fromMessage(message(5, 21, QStringLiteral("Ada"), QStringLiteral("שלום לכולם, מה שלומכם היום")))},
        {"direction marks", ChatLine::fromMessage(message(6, 21, QStringLiteral("abc\u202Egnp.exe"),
                                                          QStringLiteral("\u2067hi\u200F all")))},
        {"a dealer's line in its colours", dealer(QStringLiteral("Bo"), QStringLiteral("called 2.00 €"), Qt::yellow)},
        {"the separator", ChatLine::fromDealerItem(DealerChatItem::newHandSeparator())},
        {"the game's line", ChatLine::fromDealerItem(DealerChatItem::handStarted(1234567))},
    };
    const QFont bold = tessaly::Fonts::customBoldFont(13);
    const QFont regular = tessaly::Fonts::customFont(13);
    const QColor background = tessaly::Colors::greyDarkBg();
    for (const auto& [name, line] : lines) {
        for (const qreal width : {250.0, 364.0}) {
            for (const qreal ratio : {1.0, 2.0}) {
                const ChatLineDelegate::RowText text(line, Qt::cyan, bold, regular, width, ratio);
                EXPECT_FALSE(text.isDocument()) << name;
                const auto document = ChatLineDelegate::document(line, Qt::cyan, bold, regular, width, ratio);
                const qreal height = document->documentLayout()->documentSize().height();
                EXPECT_EQ(text.height(), height) << name << " at " << width << " x" << ratio;
                const QSize row(int(width) + 6, int(std::ceil(height)) + 6);
                EXPECT_EQ(ChatLineDelegate::picture(text, row, ratio, background).toImage(),
                          ChatLineDelegate::picture(*document, row, ratio, background).toImage())
                    << name << " at " << width << " x" << ratio;
            }
        }
    }

    // A dealer's line that ends in cards keeps its document.
    tessaly::StyledText cards;
    cards.append(QStringLiteral("shows "));
    cards.appendImage(QStringLiteral("s14_1"), DealerChatItem::cardImageHeight);
    EXPECT_TRUE(ChatLineDelegate::RowText(ChatLine::fromDealerItem(DealerChatItem(QStringLiteral("Bo"), cards, 22)),
                                          Qt::cyan, bold, regular, 300, 1)
                    .isDocument());
}

// Rows alike (the end of each hand, the separator, a player's "checked."
// hand after hand) are laid out once while they keep coming: each hand's
// own start is laid out, the lines it shares with the hands before are not.
TEST_F(TableChatTest, RowsAlikeAreLaidOutOnce)
{
    auto chat = panel();
    const ChatLineDelegate& delegate = chat->delegate();
    QList<DealerChatItem> lines;
    for (int hand = 0; hand < 6; ++hand)
        lines << DealerChatItem::handStarted(100 + hand) << DealerChatItem::endOfHand()
              << DealerChatItem::newHandSeparator();
    const int before = delegate.layouts();
    chat->setDealerChat(lines);
    painted(*chat);
    // The rows outgrow the list: it measures them at its whole width, then
    // beside the scroll bar.
    ASSERT_GT(chat->listItem()->maximumOffset(), 0);
    EXPECT_EQ(delegate.layouts() - before, 2 * (6 + 2)) << "each text once at each width, of " << lines.size() << " rows";

    // Following the list line by line: no more.
    auto again = panel();
    const int laidOut = again->delegate().layouts();
    for (qsizetype shown = 1; shown <= lines.size(); ++shown) {
        again->setDealerChat(lines.mid(0, shown));
        painted(*again);
    }
    EXPECT_LE(again->delegate().layouts() - laidOut, 2 * (6 + 2));
}

// Each raw name a line comes from shows in the chat's row, and in its
// speaker's bubble to a screen reader, other than the plain name it could
// pass for, with the marks the row shows.
TEST_F(TableChatTest, RulingLookAlikeSendersShowDifferentlyInTheChat)
{
    for (const tessaly::testing::LookAlikeName& name : tessaly::testing::lookAlikeNames()) {
        SCOPED_TRACE(name.what);
        const ChatLine sent = ChatLine::fromMessage(message(1, 21, name.sent, QStringLiteral("gg")));
        const ChatLine plain = ChatLine::fromMessage(message(2, 22, name.plain, QStringLiteral("gg")));
        EXPECT_NE(sent.plainText(), plain.plainText());
        EXPECT_NE(ChatLineDelegate::document(sent, Qt::red, 13, 300, 1.0)->toPlainText(),
                  ChatLineDelegate::document(plain, Qt::red, 13, 300, 1.0)->toPlainText());
        ChatBubble sentBubble;
        sentBubble.setMessage(QStringLiteral("gg"), 21, name.sent);
        ChatBubble plainBubble;
        plainBubble.setMessage(QStringLiteral("gg"), 22, name.plain);
        EXPECT_NE(sentBubble.accessibleName(), plainBubble.accessibleName());
        EXPECT_TRUE(sentBubble.accessibleName().contains(tessaly::plainServerText(name.sent)))
            << qPrintable(sentBubble.accessibleName());
    }
}

TEST_F(TableChatTest, ANewListMovesTheRowsThatStay)
{
    ChatLinesModel model(tableId);
    const auto checker = checkModel(&model);
    QList<ChatLine> lines;
    for (const DealerChatItem& item : dealerLines(5))
        lines.append(ChatLine::fromDealerItem(item));
    model.setLines(lines);

    int measured = 0;
    const auto measure = [&measured](const ChatLine&) { return ++measured; };
    for (int row = 0; row < 5; ++row)
        model.rowHeight(row, 300, 13, measure);
    EXPECT_EQ(measured, 5);

    // The oldest line drops and two arrive: no reset, heights kept.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QList<ChatLine> next = lines.mid(1);
    next.append(ChatLine::fromDealerItem(DealerChatItem::endOfHand()));
    next.append(ChatLine::fromDealerItem(DealerChatItem::newHandSeparator()));
    model.setLines(next);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    ASSERT_EQ(model.rowCount(), 6);
    for (int row = 0; row < 6; ++row)
        model.rowHeight(row, 300, 13, measure);
    EXPECT_EQ(measured, 7) << "only the two new rows are measured";

    // Another width measures again; another list altogether replaces them.
    model.rowHeight(0, 250, 13, measure);
    EXPECT_EQ(measured, 8);
    model.setLines({ChatLine::fromDealerItem(DealerChatItem::handStarted(1))});
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0).data().toString(), tessaly::testing::shown("Game") + ": Hand started. (#1)");
    model.rowHeight(0, 250, 13, measure);
    EXPECT_EQ(measured, 9);
}

TEST_F(TableChatTest, DealerLinesFollowTheTablesList)
{
    // The engine's own list: lines added one at a time, the oldest dropped
    // past 500, cleared when a replay starts.
    QList<DealerChatItem>& held = table->dealerChatMessages;
    ChatLinesModel model(tableId);
    const auto checker = checkModel(&model);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    const auto shows = [&model](const QList<DealerChatItem>& items) {
        if (model.rowCount() != items.size())
            return false;
        for (qsizetype i = 0; i < items.size(); ++i)
            if (!(*model.lineAt(int(i)) == ChatLine::fromDealerItem(items.at(i))))
                return false;
        return true;
    };

    for (int hand = 0; hand < 500; ++hand)
        table->addDealerChatItem(DealerChatItem::handStarted(hand));
    model.setDealerItems(held);
    ASSERT_TRUE(shows(held));
    int measured = 0;
    const auto measure = [&measured](const ChatLine&) { return ++measured; };
    for (int row = 0; row < 500; ++row)
        model.rowHeight(row, 300, 13, measure);
    inserted.clear();

    // Full: each new line drops the oldest; repeated lines (a separator a
    // hand) are no reason to start over.
    for (const DealerChatItem& item : {DealerChatItem::newHandSeparator(), DealerChatItem::endOfHand(),
                                       DealerChatItem::newHandSeparator()}) {
        table->addDealerChatItem(item);
        model.setDealerItems(held);
        ASSERT_TRUE(shows(held));
    }
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(removed.count(), 3);
    EXPECT_EQ(inserted.count(), 3);
    for (int row = 0; row < 500; ++row)
        model.rowHeight(row, 300, 13, measure);
    EXPECT_EQ(measured, 503) << "only the new rows are measured";

    // Several lines between two updates, the same copies given again, and
    // a trim the model never saw line by line.
    table->addDealerChatItem(DealerChatItem::handStarted(600));
    table->addDealerChatItem(DealerChatItem::endOfHand());
    model.setDealerItems(held);
    model.setDealerItems(held);
    EXPECT_TRUE(shows(held));
    held.remove(0, 450);
    model.setDealerItems(held);
    EXPECT_TRUE(shows(held));
    EXPECT_EQ(resets.count(), 0);

    // Cleared, then new lines; a list that is no continuation at all (a
    // replay's own lines) replaces them.
    held.clear();
    model.setDealerItems(held);
    EXPECT_EQ(model.rowCount(), 0);
    held = {DealerChatItem::handStarted(600), DealerChatItem::endOfHand()};
    model.setDealerItems(held);
    EXPECT_TRUE(shows(held));
    held = {DealerChatItem::handStarted(7), DealerChatItem::handStarted(600)};
    model.setDealerItems(held);
    EXPECT_TRUE(shows(held));
}

TEST_F(TableChatTest, RowsAreDrawnOnceAndCopiedAtEveryLaterPaint)
{
    auto chat = panel();
    const ChatLinesModel* model = chat->dealerModel();
    chat->setDealerChat(dealerLines(30));
    const QImage first = painted(*chat);
    const int shown = rowsInView(*chat);
    ASSERT_GT(shown, 3);
    EXPECT_EQ(model->picturesDrawn(), shown);

    const ChatLineDelegate* delegate = &chat->delegate();
    const int laidOut = delegate->layouts();

    // Nothing changed: the same pixels, nothing laid out or drawn again.
    for (int paint = 0; paint < 3; ++paint)
        EXPECT_EQ(painted(*chat), first) << paint;
    EXPECT_EQ(model->picturesDrawn(), shown);
    EXPECT_EQ(delegate->layouts(), laidOut);

    // A new line scrolls every row in view: only the new one is laid out,
    // once for its height and its picture, and drawn.
    chat->setDealerChat(dealerLines(31));
    const QImage next = painted(*chat);
    EXPECT_NE(next, first);
    EXPECT_EQ(model->picturesDrawn(), shown + 1);
    EXPECT_EQ(delegate->layouts(), laidOut + 1);
    EXPECT_EQ(painted(*chat), next);
    EXPECT_EQ(model->picturesDrawn(), shown + 1);
    EXPECT_EQ(delegate->layouts(), laidOut + 1);

    // What changes how every row looks draws the rows in view again.
    const QList<std::pair<const char*, std::function<void()>>> changes{
        {"another width", [&] { chat->setGeometry(QRect(place.topLeft(), QSize(340, 190))); }},
        {"the fonts looked up again", [&] { chat->applyWidth(340); }},
        {"another text size", [&] { chat->applyWidth(290); }},
        {"right to left", [] { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }},
        {"left to right", [] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }},
        {"another language", [&] { chat->localize(); }},
    };
    for (const auto& [name, change] : changes) {
        const int drawn = model->picturesDrawn();
        change();
        painted(*chat);
        EXPECT_EQ(model->picturesDrawn() - drawn, rowsInView(*chat)) << name;
        painted(*chat);
        EXPECT_EQ(model->picturesDrawn() - drawn, rowsInView(*chat)) << name << ", painted again";
    }

    // A player who sits down colours their rows anew: those are drawn again.
    const int drawn = model->picturesDrawn();
    QList<DealerChatItem> lines = dealerLines(31);
    lines.append(DealerChatItem(QStringLiteral("Cy"), {}, 23));
    chat->setDealerChat(lines);
    painted(*chat);
    EXPECT_EQ(model->picturesDrawn(), drawn + 1);
    table->info = snapshot(tableId, QJsonArray{seat(me, "me", 10000), seat(21, "Ada", 5000), seat(22, "Bo", 5000),
                                               seat(23, "Cy", 5000)});
    painted(*chat);
    EXPECT_EQ(model->picturesDrawn(), drawn + 2);
}


// A new line repaints the list's place, never the window round it (at the
// end, only itself, and the bar where its handle moved: the rows in view
// move as pixels), and what the window shows there is the list drawn whole.
TEST_F(TableChatTest, ANewLineRepaintsOnlyTheList)
{
    auto chat = panel();
    const ChatListItem* list = chat->listItem();
    const auto lines = [](int first, int count) {
        QList<DealerChatItem> list;
        for (int i = first; i < first + count; ++i)
            list.append(i % 3 ? DealerChatItem::handStarted(1000 + i) : DealerChatItem::endOfHand());
        return list;
    };
    const QRect shownPlace = list->rect().toRect();
    // What the window shows where the list is, beside the list drawn whole.
    const auto onScreen = [&] {
        QApplication::processEvents();
        const QPoint at = surface->mapTo(surface->window(), shownPlace.topLeft());
        return QGuiApplication::primaryScreen()
            ->grabWindow(surface->window()->winId(), at.x(), at.y(), shownPlace.width(), shownPlace.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto drawnWhole = [&] { return surface->grab(shownPlace).toImage().convertToFormat(QImage::Format_RGB32); };
    chat->setDealerChat(lines(0, 60));
    ASSERT_EQ(onScreen(), drawnWhole());
    // Its edges' antialiased pixels round it included.
    const QRect reach = shownPlace.adjusted(-1, -1, 1, 1);

    struct Case {
        const char* name;
        // The lines held before: the first that many.
        int had;
        // The lines given then.
        int first, count;
        // Lines given without a paint between them, as a table catching up.
        int more = 0;
        // Read higher up when they come.
        bool readHigher = false;
    };
    const Case cases[] = {
        {"a line", 60, 0, 61},
        {"two lines at once", 60, 0, 62},
        {"a line, the oldest dropped", 60, 1, 60},
        {"three lines, one at a time", 60, 1, 60, 2},
        {"a line to a short list, its handle shrinking", 9, 0, 10},
        {"a line, read higher up", 60, 0, 61, 0, true},
    };
    for (const Case& c : cases) {
        chat->setDealerChat(lines(0, c.had));
        if (c.readHigher)
            chat->listItem()->setOffset(list->maximumOffset() / 2);
        onScreen();
        const QRect barPlace = list->scrollBarRect();
        ASSERT_FALSE(barPlace.isEmpty()) << c.name << ": the rows outgrow the list";
        const QImage barBefore = surface->grab(barPlace).toImage();
        PaintedArea everywhere(surface.get());
        PaintedArea inList(surface.get(), reach);
        chat->setDealerChat(lines(c.first, c.count));
        for (int more = 1; more <= c.more; ++more)
            chat->setDealerChat(lines(c.first, c.count + more));
        const QImage shown = onScreen();
        const qint64 painted = everywhere.area;
        EXPECT_TRUE(list->showsEnd()) << c.name << ": a new line takes the list to its end";
        EXPECT_GT(everywhere.area, 0) << c.name;
        EXPECT_EQ(everywhere.area, inList.area) << c.name;
        EXPECT_EQ(shown, drawnWhole()) << c.name;
        if (c.readHigher)
            continue;
        // At the end, the rows in view move as pixels: only the new lines
        // are drawn, and the bar only where its handle moved.
        ASSERT_EQ(list->scrollBarRect(), barPlace) << c.name;
        const int rows = chat->dealerModel()->rowCount();
        int addedHeight = 0;
        for (int row = rows - (c.first + c.count + c.more - c.had); row < rows; ++row)
            addedHeight += list->rowRect(row).height();
        const bool barMoved = surface->grab(barPlace).toImage() != barBefore;
        const qint64 bound =
            qint64(list->lineWidth()) * addedHeight + (barMoved ? qint64(barPlace.width()) * barPlace.height() : 0);
        EXPECT_LE(painted, bound) << c.name << (barMoved ? ", its handle moved" : ", its handle stayed");
    }
}

TEST_F(TableChatTest, RowPicturesStayBoundedAndGoWithTheirRows)
{
    auto chat = panel();
    const ChatLinesModel* model = chat->dealerModel();
    ChatListItem* list = chat->listItem();
    QList<DealerChatItem>& held = table->dealerChatMessages;
    for (int hand = 0; hand < 500; ++hand)
        table->addDealerChatItem(DealerChatItem::handStarted(hand));
    chat->setDealerChat(held);

    // Read from the first line to the last, then lines come as at a table,
    // the oldest dropped past 500.
    const QRect area = list->rect().toRect();
    const qsizetype budgetKiB = 2 * area.width() * (area.height() + 64) * 4 / 1024;
    qsizetype mostKept = 0;
    for (int value = 0; value <= list->maximumOffset(); value += area.height() / 2) {
        list->setOffset(value);
        painted(*chat);
        mostKept = std::max(mostKept, model->picturesKept());
        ASSERT_LE(model->picturesKeptKiB(), budgetKiB) << value;
    }
    list->scrollToEnd();
    for (int hand = 0; hand < 100; ++hand) {
        table->addDealerChatItem(hand % 2 ? DealerChatItem::endOfHand() : DealerChatItem::newHandSeparator());
        chat->setDealerChat(held);
        painted(*chat);
        mostKept = std::max(mostKept, model->picturesKept());
        ASSERT_LE(model->picturesKeptKiB(), budgetKiB) << hand;
    }
    EXPECT_EQ(chat->dealerModel()->rowCount(), 500);
    EXPECT_LE(mostKept, 4 * rowsInView(*chat)) << "of 500 rows";

    // The rows that go take their pictures along; so does the tab hidden.
    EXPECT_GT(model->picturesKept(), 0);
    held.remove(0, 490);
    chat->setDealerChat(held);
    ASSERT_EQ(model->rowCount(), 10);
    const int kept = int(model->picturesKept());
    held.clear();
    chat->setDealerChat(held);
    ASSERT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->picturesKept(), 0) << kept << " were kept";
    chat->setDealerChat(dealerLines(30));
    painted(*chat);
    EXPECT_GT(model->picturesKept(), 0);
    clickItem(*chat->topHeaderView()->name2Label());
    EXPECT_EQ(model->picturesKept(), 0);
}

} // namespace
} // namespace varnel::testing
