// The chat panel of a table window: its two tabs, sending what is typed,
// the lists and their scrolling, and how a row is drawn and measured.
#include "app/controls/Button.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/table/ChatHeaderView.h"
#include "app/table/ChatLineDelegate.h"
#include "app/table/ChatLinesModel.h"
#include "app/table/ChatView.h"
#include "engine/connection/Message.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/table/DealerChatItem.h"
#include "tests/app/table/TablesideFixture.h"
#include "tests/support/ShownText.h"
#include "tests/support/widgets/ModelChecks.h"
#include "tests/support/widgets/PaintedArea.h"

#include <QApplication>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextDocument>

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

    // A panel of the medium size class, shown.
    std::unique_ptr<ChatView> panel()
    {
        auto chat = std::make_unique<ChatView>(tableId);
        requests.watch(*chat);
        chat->resize(370, 190);
        chat->show();
        chat->applyWidth(370);
        return chat;
    }

    // The rows the list shows now, and a paint of them.
    static int rowsInView(const ChatView& chat)
    {
        const QListView* list = chat.tableView();
        int shown = 0;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            shown += list->visualRect(list->model()->index(row, 0)).intersects(list->viewport()->rect()) ? 1 : 0;
        return shown;
    }
    static QImage painted(const ChatView& chat)
    {
        QApplication::processEvents();
        return chat.tableView()->viewport()->grab().toImage();
    }

    std::shared_ptr<tessaly::ActiveTableModel> table;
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
    chat->topHeaderView()->name2Label()->click();
    ASSERT_EQ(chat->stateIndex(), ChatView::chatTab);
    CoolEditableTextField* field = chat->typeHereTF();
    ASSERT_TRUE(field->isVisible());
    EXPECT_EQ(field->height(), 32);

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

// The field's hint follows a change of language; the line being typed stays.
TEST_F(TableChatTest, AChangeOfLanguageKeepsTheLineBeingTyped)
{
    auto chat = panel();
    chat->topHeaderView()->name2Label()->click();
    CoolEditableTextField* field = chat->typeHereTF();
    QTest::keyClicks(field, QStringLiteral("gl hf"));
    const QString englishHint = field->placeholderText();
    for (const QString code : {QStringLiteral("de"), QStringLiteral("en")}) {
        SCOPED_TRACE(code.toStdString());
        tessaly::Settings::shared().setLanguage(code);
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        EXPECT_EQ(field->placeholderText(), tessaly::LocalizationKeys::typeHere());
        EXPECT_EQ(field->placeholderText() == englishHint, code == QStringLiteral("en"));
        EXPECT_EQ(field->text(), QStringLiteral("gl hf"));
    }
}

TEST_F(TableChatTest, TheChatTabNeedsTheSiteSettingsSwitch)
{
    for (const bool enabled : {false, true}) {
        enableTableChat(enabled);
        ChatHeaderView header;
        header.resize(370, 30);
        EXPECT_EQ(header.name2Label()->isVisibleTo(&header), enabled);
        EXPECT_EQ(header.separator()->isVisibleTo(&header), enabled);
        EXPECT_TRUE(header.nameLabel()->isVisibleTo(&header));
    }
    // No site settings yet: only the history tab.
    tessaly::UserManager::shared().setting.reset();
    ChatHeaderView header;
    EXPECT_FALSE(header.name2Label()->isVisibleTo(&header));
}

TEST_F(TableChatTest, TabsColourTheirTitlesAndKeepTheOffset)
{
    auto chat = panel();
    ChatHeaderView* header = chat->topHeaderView();
    EXPECT_EQ(header->nameLabel()->titleColor(), tessaly::Colors::accentText());
    EXPECT_EQ(header->name2Label()->titleColor(), QColor(Qt::white));
    chat->setDealerChat(dealerLines(60));
    chat->setChatMessages(messages(60));
    QScrollBar* bar = chat->tableView()->verticalScrollBar();
    bar->setValue(100);
    header->name2Label()->click();
    EXPECT_EQ(chat->tableView()->model(), chat->chatModel());
    EXPECT_EQ(header->name2Label()->titleColor(), tessaly::Colors::accentText());
    EXPECT_EQ(header->nameLabel()->titleColor(), QColor(Qt::white));
    EXPECT_EQ(bar->value(), 100) << "a tab change does not scroll";
}

TEST_F(TableChatTest, ANewLineScrollsOnlyTheTabShown)
{
    auto chat = panel();
    QScrollBar* bar = chat->tableView()->verticalScrollBar();
    chat->setDealerChat(dealerLines(60));
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    // History shown: chat messages do not move it.
    bar->setValue(0);
    chat->setChatMessages(messages(60));
    EXPECT_EQ(bar->value(), 0);
    // Its own new line takes it to the end.
    chat->setDealerChat(dealerLines(61));
    EXPECT_EQ(bar->value(), bar->maximum());

    // Chat shown: dealer lines do not move it.
    chat->topHeaderView()->name2Label()->click();
    bar->setValue(0);
    chat->setDealerChat(dealerLines(62));
    EXPECT_EQ(bar->value(), 0);
    chat->setChatMessages(messages(61));
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(TableChatTest, WhileItsWindowIsCoveredTheListWaitsAndThenShowsTheNewestLinesAtItsEnd)
{
    auto chat = panel();
    chat->setDealerChat(dealerLines(3));
    chat->setUpdatesEnabled(false);
    chat->setDealerChat(dealerLines(30));
    chat->setDealerChat(dealerLines(60));
    chat->setChatMessages(messages(2));
    EXPECT_EQ(chat->dealerModel()->rowCount(), 3) << "nothing measured or laid out while nobody sees it";
    EXPECT_EQ(chat->chatModel()->rowCount(), 0);

    chat->setUpdatesEnabled(true);
    QTRY_COMPARE(chat->dealerModel()->rowCount(), 60);
    EXPECT_EQ(chat->chatModel()->rowCount(), 2);
    QScrollBar* bar = chat->tableView()->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

// A covered window kept a share of the table's dealer chat until it painted
// again, so that every new line copied the whole list to append to it.
TEST_F(TableChatTest, ACoveredWindowHoldsNoShareOfTheTablesDealerChat)
{
    auto chat = panel();
    chat->setUpdatesEnabled(false);
    for (int i = 0; i < 3; ++i) {
        table->addDealerChatItem(DealerChatItem(QStringLiteral("Ada"), {}, 21));
        chat->followDealerChat();
        EXPECT_TRUE(table->dealerChatMessages.isDetached()) << "line " << i;
    }
    EXPECT_EQ(chat->dealerModel()->rowCount(), 0);

    chat->setUpdatesEnabled(true);
    QTRY_COMPARE(chat->dealerModel()->rowCount(), 3);
}

TEST_F(TableChatTest, ACoveredWindowHoldsNoShareOfTheTablesPlayersChat)
{
    auto chat = panel();
    chat->setUpdatesEnabled(false);
    for (int i = 0; i < 3; ++i) {
        table->addChatMessage(message(i + 1, 21, QStringLiteral("Ada"), QStringLiteral("gl")));
        chat->followChat();
        EXPECT_TRUE(table->chatMessages.isDetached()) << "line " << i;
    }
    EXPECT_EQ(chat->chatModel()->rowCount(), 0);

    chat->setUpdatesEnabled(true);
    QTRY_COMPARE(chat->chatModel()->rowCount(), 3);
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

    const auto* delegate = qobject_cast<const ChatLineDelegate*>(chat->tableView()->itemDelegate());
    ASSERT_TRUE(delegate);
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
        {"another width", [&] { chat->resize(340, 190); }},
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


TEST_F(TableChatTest, ANewLineAtTheEndMovesTheRowsAndDrawsOnlyItself)
{
    auto chat = panel();
    QListView* list = chat->tableView();
    QWidget* port = list->viewport();
    const auto lines = [](int first, int count) {
        QList<DealerChatItem> list;
        for (int i = first; i < first + count; ++i)
            list.append(i % 3 ? DealerChatItem::handStarted(1000 + i) : DealerChatItem::endOfHand());
        return list;
    };
    // What the window shows where the list is, beside the list drawn whole.
    const auto onScreen = [&] {
        QApplication::processEvents();
        const QPoint at = port->mapTo(port->window(), QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(port->window()->winId(), at.x(), at.y(), port->width(), port->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto drawnWhole = [&] { return port->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    chat->setDealerChat(lines(0, 60));
    ASSERT_EQ(onScreen(), drawnWhole());
    const qint64 whole = qint64(port->width()) * port->height();

    struct Case {
        const char* name;
        int first, count;
        // Lines given without a paint between them, as a table catching up.
        int more = 0;
    };
    const Case cases[] = {
        {"a line", 0, 61},
        {"two lines at once", 0, 63},
        {"a line, the oldest dropped", 2, 62},
        {"three lines, one at a time", 2, 63, 2},
    };
    int shownEnd = 60;
    for (const Case& c : cases) {
        PaintedArea painted(port);
        chat->setDealerChat(lines(c.first, c.count));
        for (int more = 1; more <= c.more; ++more)
            chat->setDealerChat(lines(c.first, c.count + more));
        const QImage shown = onScreen();
        // Before the list is drawn whole to compare.
        const qint64 area = painted.area;
        EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum()) << c.name;
        EXPECT_EQ(shown, drawnWhole()) << c.name;
        // Only the new lines are drawn.
        const int end = c.first + c.count + c.more;
        int added = 0;
        for (int row = list->model()->rowCount() - (end - shownEnd); row < list->model()->rowCount(); ++row)
            added += list->visualRect(list->model()->index(row, 0)).height();
        shownEnd = end;
        EXPECT_GT(area, 0) << c.name;
        EXPECT_LE(area, qint64(port->width()) * added) << c.name;
        EXPECT_LT(area, whole / 2) << c.name;
    }

    // Read higher up, a new line takes the list to its end, drawn whole.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
    onScreen();
    chat->setDealerChat(lines(2, 64));
    EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    EXPECT_EQ(onScreen(), drawnWhole());
}

TEST_F(TableChatTest, TheScrollBarIsDrawnAgainOnlyWhenItsHandleMoves)
{
    auto chat = panel();
    QScrollBar* bar = chat->tableView()->verticalScrollBar();
    const auto from = [](int first, int count) {
        QList<DealerChatItem> list;
        for (int i = first; i < first + count; ++i)
            list.append(DealerChatItem::handStarted(1000 + i));
        return list;
    };
    chat->setDealerChat(from(0, 500));
    QApplication::processEvents();
    PaintedArea painted(bar);

    // A long list at its end: the oldest line goes and two come. The range
    // grows, the handle stays drawn where it is.
    const int range = bar->maximum();
    chat->setDealerChat(from(1, 501));
    QApplication::processEvents();
    ASSERT_GT(bar->maximum(), range);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(painted.area, 0);

    // Read higher up, the handle moves and is drawn there.
    bar->setValue(bar->maximum() / 2);
    QApplication::processEvents();
    EXPECT_GT(painted.area, 0);
}

TEST_F(TableChatTest, RowPicturesStayBoundedAndGoWithTheirRows)
{
    auto chat = panel();
    const ChatLinesModel* model = chat->dealerModel();
    QListView* list = chat->tableView();
    QList<DealerChatItem>& held = table->dealerChatMessages;
    for (int hand = 0; hand < 500; ++hand)
        table->addDealerChatItem(DealerChatItem::handStarted(hand));
    chat->setDealerChat(held);

    // Read from the first line to the last, then lines come as at a table,
    // the oldest dropped past 500.
    const qsizetype budgetKiB = 2 * list->width() * (list->height() + 64) * 4 / 1024;
    qsizetype mostKept = 0;
    for (int value = 0; value <= list->verticalScrollBar()->maximum(); value += list->height() / 2) {
        list->verticalScrollBar()->setValue(value);
        painted(*chat);
        mostKept = std::max(mostKept, model->picturesKept());
        ASSERT_LE(model->picturesKeptKiB(), budgetKiB) << value;
    }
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
    chat->topHeaderView()->name2Label()->click();
    EXPECT_EQ(model->picturesKept(), 0);
}

} // namespace
} // namespace varnel::testing
