// The hand-history popup and the hand-id popup: the list from the bus, its
// selection, opening a hand, and typing a hand's number.
#include "app/controls/Button.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/EditableTextField.h"
#include "app/table/EnterAHandIDPopup.h"
#include "app/table/HandHistoryCell.h"
#include "app/table/HandHistoryModel.h"
#include "app/table/HandHistoryView.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "tests/app/table/TablesideFixture.h"
#include "tests/support/widgets/ModelChecks.h"

#include <QJsonArray>
#include <QListView>

#include <limits>

namespace varnel::testing {
namespace {

// Drives the hand-history popup as a user would, with hand lists posted on the notification bus
// and mouse events sent to the list's viewport. What the popup then asks for is read back from the
// recorded requests: opening a hand must give one request of type 401 whose "Value" is the hand's
// number. The later tests turn to the popup for typing a number, which ends in the same request.
// Row helpers work on the list as currently laid out, so a test shows the popup and posts hands
// before it clicks.
class HandHistoryTest : public TablesideViewFixture<HandHistoryView> {
protected:
    static QJsonObject hand(qint64 number, QJsonArray cards = {})
    {
        return {{"HandNumber", number}, {"Variant", 1}, {"Date", "2026-03-03T14:05:00Z"}, {"Cards", cards}};
    }

    // Every hand gets the same two cards, so only the number tells one row from another, and the
    // order given here is the row order the tests count on.
    static QJsonArray hands(std::initializer_list<qint64> numbers)
    {
        QJsonArray list;
        for (qint64 number : numbers)
            list.append(hand(number, QJsonArray{card(14, 0), card(13, 1)}));
        return list;
    }

    void post(const QJsonArray& list)
    {
        tessaly::postNotification(tessaly::NotificationNames::handHistoryReceived, QVariant(list));
    }

    // visualRect answers in viewport coordinates, so both events go to the viewport and not to the
    // list widget. The single click comes first, as in a real double click, and leaves the row
    // pressed before the second event arrives.
    void doubleClickRow(int row)
    {
        QListView* list = popup->table();
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // The row must be scrolled into view: for one outside the visible part the computed centre
    // lies off the viewport and the click selects nothing.
    void clickRow(int row)
    {
        QListView* list = popup->table();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    }
};

TEST_F(HandHistoryTest, DoubleClickOpensThatHandAndHides)
{
    const auto checker = checkModel(popup->histories());
    popup->show(&host);
    post(hands({501, 502, 503}));
    ASSERT_EQ(popup->histories()->rowCount(), 3);
    EXPECT_FALSE(popup->openButton()->isEnabled());
    doubleClickRow(1);
    const QList<QJsonObject> sent = requestsOfType(401);
    // The helper sends a click and then a double click, so exactly one request also shows that the
    // click alone opens nothing.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().value("Value").toInteger(), 502);
    EXPECT_FALSE(popup->isShowing());
}

TEST_F(HandHistoryTest, OpenFollowsTheSelection)
{
    popup->show(&host);
    post(hands({501, 502, 503}));
    clickRow(2);
    EXPECT_EQ(popup->selectedRow(), 2);
    EXPECT_TRUE(popup->openButton()->isEnabled());
    clickRow(0);
    EXPECT_EQ(popup->selectedRow(), 0);

    // A new list forgets the selection: Open cannot replay another hand.
    post(hands({601, 602}));
    // Neither 601 nor 602 was in the old list, so the selected hand 501 has no row to move to and
    // the selection falls back to -1.
    EXPECT_EQ(popup->selectedRow(), -1);
    EXPECT_FALSE(popup->openButton()->isEnabled());
    EXPECT_TRUE(popup->table()->selectionModel()->selectedRows().isEmpty());
    // A disabled button ignores click(), so the slot is called directly to show that it refuses by
    // itself when no row is selected.
    popup->openTapped();
    EXPECT_TRUE(requestsAfterQuietPeriod(401).isEmpty());

    clickRow(1);
    popup->openButton()->click();
    const QList<QJsonObject> sent = requestsOfType(401);
    ASSERT_EQ(sent.size(), 1);
    // Row 1 was 502 in the first list; 602 proves that the number is taken from the list now
    // shown.
    EXPECT_EQ(sent.first().value("Value").toInteger(), 602);
}

TEST_F(HandHistoryTest, TheSelectedHandStaysSelectedWhenNewHandsArrive)
{
    const auto checker = checkModel(popup->histories());
    popup->show(&host);
    post(hands({501, 502, 503}));
    clickRow(1);
    ASSERT_EQ(popup->selectedRow(), 1);

    // Newer hands come first; the hand moves down and stays the selected one.
    post(hands({505, 504, 503, 502, 501}));
    // Hand 502 was at row 1 and is fourth in the new list, so the selection follows the number and
    // not the row.
    EXPECT_EQ(popup->selectedRow(), 3);
    const QModelIndexList rows = popup->table()->selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().row(), 3);
    // Qt keeps the current index apart from the selection, and keyboard movement starts from it,
    // so both have to move to row 3.
    EXPECT_EQ(popup->table()->currentIndex().row(), 3);
    EXPECT_TRUE(popup->openButton()->isEnabled());
    // The same list again changes nothing.
    post(hands({505, 504, 503, 502, 501}));
    EXPECT_EQ(popup->selectedRow(), 3);

    popup->openButton()->click();
    const QList<QJsonObject> sent = requestsOfType(401);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().value("Value").toInteger(), 502);
}

TEST_F(HandHistoryTest, AnEmptyOrMissingListOpensNothing)
{
    popup->show(&host);
    post(QJsonArray{});
    EXPECT_EQ(popup->histories()->rowCount(), 0);
    EXPECT_FALSE(popup->openButton()->isEnabled());
    QTest::mouseDClick(popup->table()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(requestsAfterQuietPeriod(401).isEmpty());
    EXPECT_TRUE(popup->isShowing());

    // One row is loaded first so that the two unusable replies below have something to leave
    // untouched.
    post(hands({7}));
    // A reply without a list, or with entries that are no hands.
    tessaly::postNotification(tessaly::NotificationNames::handHistoryReceived);
    tessaly::postNotification(tessaly::NotificationNames::handHistoryReceived, QVariant(QStringLiteral("Hands")));
    EXPECT_EQ(popup->histories()->rowCount(), 1);
    // An array does replace the list, but its entries 3 and null are skipped. The count stays 1 as
    // before, so only the number 8 shows that hand 7 is gone.
    post(QJsonArray{3, hand(8), QJsonValue::Null});
    ASSERT_EQ(popup->histories()->rowCount(), 1);
    EXPECT_EQ(popup->histories()->rowAt(0)->handNumber, 8);
}

TEST_F(HandHistoryTest, RowsReadNumberVariantAndDate)
{
    post(QJsonArray{hand(1234)});
    const tessaly::HandHistory* history = popup->histories()->rowAt(0);
    ASSERT_NE(history, nullptr);
    const QStringList lines = HandHistoryModel::rowText(*history).split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0), QStringLiteral("1234,"));
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(", ")));
    EXPECT_EQ(lines.at(2), history->dateToShow());
    // The strip: each card 18 to the right of the one before, 4 below its top.
    EXPECT_EQ(HandHistoryCell::stripLayout().itemRect(0, 50), QRectF(4.75, 4, 19, 38));
    // Two steps of 18 from the first card's 4.75 give 40.75.
    EXPECT_EQ(HandHistoryCell::stripLayout().itemRect(2, 50), QRectF(40.75, 4, 19, 38));
    // The box is inset by 7 on every side: 230 - 14 = 216 and 74 - 14 = 60.
    EXPECT_EQ(HandHistoryCell::boxRect(QRect(0, 0, 230, 74)), QRect(7, 7, 216, 60));
}

// The list ends above the buttons: scrolled to its end, its last row shows
// whole and clear of Open, at the lobby's size and at others.
TEST_F(HandHistoryTest, TheListEndsAboveTheButtonsAtEverySize)
{
    for (const QSizeF size : {QSizeF(234, 400), QSizeF(234, 300), QSizeF(320, 560)}) {
        const std::string at = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString();
        HandHistoryView view(size);
        view.show(&host);
        // Loaded directly instead of over the bus, so the hands go to this local view alone.
        view.loadHistory(QVariant(hands({601, 602, 603, 604, 605, 606, 607, 608, 609})));
        QListView* list = view.table();
        for (const Button* button : {view.openButton(), view.closeButton(), view.searchButton()})
            EXPECT_FALSE(list->geometry().intersects(button->geometry()))
                << at << ": " << button->text().toStdString();
        // QListView may put its layout off until later; forcing it here gives the scroll bar its
        // full range before the jump to the end.
        list->doItemsLayout();
        list->scrollToBottom();
        const QModelIndex last = view.histories()->index(view.histories()->rowCount() - 1, 0);
        // The row's rectangle is in viewport coordinates, while the list and the buttons are
        // measured in the container, so it is moved there before comparing.
        const QRect row = list->visualRect(last).translated(list->viewport()->mapTo(view.containerView(), QPoint()));
        EXPECT_TRUE(list->geometry().contains(row)) << at;
        EXPECT_LT(row.bottom(), view.openButton()->geometry().top()) << at;
    }
}

TEST_F(HandHistoryTest, TheHandIdButtonOpensTheEntryAboveTheList)
{
    popup->show(&host);
    popup->searchButton()->click();
    EnterAHandIDPopup* entry = popup->enterAHandIdPopup();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isShowing());
    // The entry is a child of the host, a sibling of the list popup, and siblings later in the
    // children list are drawn on top.
    EXPECT_EQ(entry->parentWidget(), &host);
    EXPECT_TRUE(popup->isShowing());
    EXPECT_GT(host.children().indexOf(entry), host.children().indexOf(popup.get())) << "above the list";
}

TEST_F(HandHistoryTest, HandIdsParseAsPositiveDecimalNumbers)
{
    // Twenty nines and 9223372036854775808 both overflow qint64, the latter by one. A leading plus
    // and leading zeros are accepted, but surrounding spaces are not trimmed, and the last case
    // shows that digits outside ASCII are refused.
    const QList<std::pair<QString, std::optional<qint64>>> cases{
        {QString(), std::nullopt},
        {QStringLiteral("12a"), std::nullopt},
        {QStringLiteral(" 12"), std::nullopt},
        {QStringLiteral("12 "), std::nullopt},
        {QString(20, u'9'), std::nullopt},
        {QStringLiteral("+12"), 12},
        {QStringLiteral("-5"), std::nullopt},
        {QStringLiteral("0"), std::nullopt},
        {QStringLiteral("+"), std::nullopt},
        {QStringLiteral("007"), 7},
        {QStringLiteral("9223372036854775807"), std::numeric_limits<qint64>::max()},
        {QStringLiteral("9223372036854775808"), std::nullopt},
        {QStringLiteral("١٢"), std::nullopt},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(EnterAHandIDPopup::parseHandId(text), number) << text.toStdString();
}

TEST_F(HandHistoryTest, StartSendsAGoodNumberAndRefusesOthers)
{
    EnterAHandIDPopup entry;
    // This entry is made by the test itself, so its requests have to be watched explicitly.
    requests.watch(entry);
    entry.show(&host);
    EditableTextField* field = entry.handIdTextfield();

    QTest::keyClicks(field, QStringLiteral("12a"));
    entry.startButton()->click();
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts.back().title, tessaly::LocalizationKeys::error());
    // Clearing the refused text matters for the next step: the digits typed below would otherwise
    // be appended to "12a".
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(entry.isShowing());
    EXPECT_TRUE(requestsAfterQuietPeriod(401).isEmpty());

    QTest::keyClicks(field, QStringLiteral("123456"));
    // Return in the field does the work of the start button.
    QTest::keyClick(field, Qt::Key_Return);
    const QList<QJsonObject> sent = requestsOfType(401);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().value("Value").toInteger(), 123456);
    EXPECT_FALSE(entry.isShowing());
    EXPECT_TRUE(field->text().isEmpty());

    // Cancel keeps what was typed for the next showing.
    clock().advance(1000);
    entry.show(&host);
    QTest::keyClicks(field, QStringLiteral("99"));
    entry.cancelButton()->click();
    EXPECT_FALSE(entry.isShowing());
    EXPECT_EQ(field->text(), QStringLiteral("99"));
}

} // namespace
} // namespace varnel::testing
