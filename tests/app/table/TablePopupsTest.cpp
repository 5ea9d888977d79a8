// The table's popups and panels against the scripted server: the buy-in
// popup (limits, typed amounts, confirm, close and countdown), the waiting
// list, the dealer tips, the tournament details box and the draw-game
// buttons; and the call-to-action button and slider they share.
#include "app/controls/Button.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/ButtonItem.h"
#include "app/controls/CanvasMessagePopup.h"
#include "app/controls/CanvasPopup.h"
#include "app/controls/ImageCache.h"
#include "app/controls/ImageItem.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/TextItem.h"
#include "app/table/BetButton.h"
#include "app/table/BetButtonItem.h"
#include "app/table/BuyChipsPopup.h"
#include "app/table/DealerOptionView.h"
#include "app/table/DealerPopupView.h"
#include "app/table/PlayerNotePopupView.h"
#include "app/table/PokerSlider.h"
#include "app/table/SurfaceLayer.h"
#include "app/table/TableExtraDetailView.h"
#include "app/table/TableRequests.h"
#include "app/table/TripleDrawActionDelegate.h"
#include "app/table/TripleDrawButtonContainer.h"
#include "app/table/WaitingListRequest.h"
#include "app/table/WaitingListView.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/lobby/TournamentPrize.h"
#include "tests/app/game/PaintRecorder.h"
#include "tests/engine/table/HandFlowFixture.h"
#include "tests/support/AllSent.h"
#include "tests/support/RequestTextParser.h"
#include "tests/support/widgets/ItemClicks.h"
#include "tests/support/widgets/NativeScrollBar.h"
#include "tests/support/widgets/PaintedArea.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace varnel {
namespace {

using tessaly::LocalizationKeys;
using tessaly::TableManager;
using tessaly::testing::RequestTextParser;

class TablePopupsTest : public tessaly::testing::ConnectedHandFlowFixture {
protected:
    // Sends what the popups ask for, as their window's controller does.
    TableRequests tableRequests;

    void TearDown() override
    {
        buyIn.reset();
        dealer.reset();
        host.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConnectedHandFlowFixture::TearDown();
    }

    // A cash table of dollars (×100), small blind 50, buy-in 20 to 2000 big
    // blinds ($10 to $2,000), the user seated with money, $5,000 available.
    void seatedWith(qint64 money, QJsonObject extra = {{"TakeSeatMin", 10}, {"TakeSeatMax", 2000}})
    {
        table = openTable(tableId, extra);
        TableManager::shared().handleInfo(snapshot(tableId, QJsonArray{seat(me, "Me", money), seat(8, "Bob", 1000)}));
        tessaly::UserManager::shared().setAvailableHundredths(2, 500000);
        host = std::make_unique<QWidget>();
        host->resize(700, 500);
        tableSurface = new ItemCanvas(host.get());
        tableSurface->setGeometry(host->rect());
        host->show();
    }
    // The table window's popups on the host's surface, owned here and gone
    // before it, as the window's controls own theirs.
    BuyChipsPopup& makeBuyIn()
    {
        buyIn = std::make_unique<BuyChipsPopup>(*tableSurface, SurfaceLayer::popups);
        tableRequests.watch(*buyIn);
        return *buyIn;
    }
    DealerPopupView& makeDealer()
    {
        dealer = std::make_unique<DealerPopupView>(*tableSurface, SurfaceLayer::popups);
        tableRequests.watch(*dealer);
        return *dealer;
    }

    // A window of the test's, of the felt's colour.
    static void feltWindow(QWidget& window)
    {
        window.resize(200, 80);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(20, 60, 40));
        window.setPalette(palette);
    }
    // Such a window with a surface spanning it; the draw pair, shown, lies
    // on that surface in its corner.
    static ItemCanvas* surfaceIn(QWidget& window)
    {
        feltWindow(window);
        auto* surface = new ItemCanvas(&window);
        surface->setGeometry(window.rect());
        return surface;
    }
    static void showPair(TripleDrawButtonContainer& pair, QWidget& window)
    {
        pair.setGeometry(QRect(20, 10, 160, 60));
        pair.show();
        window.show();
    }

    // The requests of a type the server got, parsed.
    QList<QJsonObject> requests(qint64 type, int waitFor = 0)
    {
        if (waitFor > 0)
            server.waitForReceived(waitFor, 3000);
        else
            EXPECT_TRUE(tessaly::testing::allSentArrived(server));
        QList<QJsonObject> found;
        for (const QString& text : server.received()) {
            const auto parsed = RequestTextParser::parse(text);
            if (parsed.ok && parsed.type() == type)
                found << parsed.fields;
        }
        return found;
    }

    void type(BuyChipsPopup& popup, const QString& text)
    {
        popup.amountField()->clear();
        QTest::keyClicks(popup.amountField(), text);
    }

    std::shared_ptr<tessaly::ActiveTableModel> table;
    std::unique_ptr<QWidget> host;
    ItemCanvas* tableSurface = nullptr;
    std::unique_ptr<BuyChipsPopup> buyIn;
    std::unique_ptr<DealerPopupView> dealer;
};

TEST_F(TablePopupsTest, BuyInTextsAreFilteredAndReadExactly)
{
    EXPECT_EQ(BuyChipsPopup::filterTyped(QStringLiteral("1,2a3.5")), QStringLiteral("123.5"));
    struct Row {
        const char* text;
        std::optional<qint64> units;
    };
    const Row rows[] = {{"12.34", 1234}, {"1,000", 100000}, {"12.349", 1234}, {"1.2.3", std::nullopt},
                        {"0", std::nullopt}, {"0.001", std::nullopt}, {"", std::nullopt},
                        {"99999999999999999999", std::nullopt}};
    for (const Row& row : rows)
        EXPECT_EQ(BuyChipsPopup::confirmedUnits(QString::fromLatin1(row.text), 100), row.units) << row.text;
}

TEST_F(TablePopupsTest, ConfirmBuysTheTypedAmountInUnits)
{
    seatedWith(0);
    BuyChipsPopup& popup = makeBuyIn();
    ASSERT_TRUE(popup.open(tableId, 30));
    EXPECT_TRUE(popup.isShown());
    EXPECT_EQ(popup.tickTockLabel()->text(), QStringLiteral("30"));
    EXPECT_EQ(popup.minButton()->text(), LocalizationKeys::min() + QStringLiteral(": 10.00"));
    EXPECT_EQ(popup.maxButton()->text(), LocalizationKeys::max() + QStringLiteral(": 2,000.00"));
    EXPECT_TRUE(popup.minButton()->isEnabled());
    EXPECT_FALSE(popup.open(tableId, 30)) << "open already";

    type(popup, QStringLiteral("1,2a3.5"));
    EXPECT_EQ(popup.amountField()->text(), QStringLiteral("123.5"));
    EXPECT_TRUE(popup.confirmButton()->isEnabled());
    type(popup, QStringLiteral("12.34"));
    testing::clickItem(*popup.confirmButton());
    const QList<QJsonObject> buys = requests(12, 1);
    ASSERT_EQ(buys.size(), 1);
    EXPECT_EQ(buys.first().value("Value2").toInteger(), 1234);
    EXPECT_EQ(buys.first().value("IdTable").toInteger(), tableId);
    EXPECT_FALSE(buys.first().contains("IdTournament"));
    EXPECT_FALSE(popup.isShown());
    EXPECT_TRUE(requests(11).isEmpty()) << "a confirmed buy-in keeps the seat";
}

// Ruled: the limits read "Min: 10" / "Max: 2000" beside a field of "200.00"
// and a balance of "5,000.00 $": one money format throughout.
TEST_F(TablePopupsTest, RulingTheLimitsReadAsTheFieldAndTheBalance)
{
    seatedWith(0);
    BuyChipsPopup& popup = makeBuyIn();
    ASSERT_TRUE(popup.open(tableId, 30));
    EXPECT_EQ(popup.maxButton()->text(), LocalizationKeys::max() + QStringLiteral(": 2,000.00"));
    EXPECT_EQ(popup.descLabel()->text(), LocalizationKeys::available() + QStringLiteral(": 5,000.00 $"));
    testing::clickItem(*popup.maxButton());
    EXPECT_EQ(popup.amountField()->text(), QStringLiteral("2,000.00")) << "the field as the limit reads";
    testing::clickItem(*popup.minButton());
    EXPECT_EQ(popup.amountField()->text(), QStringLiteral("10.00"));
    testing::clickItem(*popup.maxButton());
    testing::clickItem(*popup.confirmButton());
    const QList<QJsonObject> buys = requests(12, 1);
    ASSERT_EQ(buys.size(), 1);
    EXPECT_EQ(buys.first().value("Value2").toInteger(), 200000);
}

TEST_F(TablePopupsTest, ConfirmRefusesWhatCannotBeBought)
{
    seatedWith(0);
    BuyChipsPopup& popup = makeBuyIn();
    ASSERT_TRUE(popup.open(tableId, 30));
    type(popup, QStringLiteral("1000"));
    ASSERT_TRUE(popup.confirmButton()->isEnabled());
    // "1.2.3" leaves the manager's earlier verdict; confirm reads it again.
    type(popup, QStringLiteral("1000.2.3"));
    EXPECT_FALSE(popup.confirmButton()->isEnabled());
    popup.confirm();
    type(popup, QStringLiteral("3000"));
    EXPECT_FALSE(popup.confirmButton()->isEnabled()) << "above the maximum";
    popup.confirm();
    EXPECT_TRUE(popup.isShown());
    EXPECT_TRUE(requests(12).isEmpty());

    type(popup, QStringLiteral("1000"));
    popup.confirm();
    const QList<QJsonObject> buys = requests(12, 1);
    ASSERT_EQ(buys.size(), 1);
    EXPECT_EQ(buys.first().value("Value2").toInteger(), 100000);
}

TEST_F(TablePopupsTest, ABuyInBelowOneDollarCanBeConfirmedAtAMicroStakesTable)
{
    // Small blind $0.01: the buy-in runs from $0.20 to $2.00.
    seatedWith(0, {{"Blind", 1}, {"TakeSeatMin", 10}, {"TakeSeatMax", 100}});
    BuyChipsPopup& popup = makeBuyIn();
    ASSERT_TRUE(popup.open(tableId, 30));
    type(popup, QStringLiteral("0.50"));
    EXPECT_TRUE(popup.confirmButton()->isEnabled());
    type(popup, QStringLiteral("0.10"));
    EXPECT_FALSE(popup.confirmButton()->isEnabled()) << "below the minimum";
    type(popup, QStringLiteral("0.50"));
    testing::clickItem(*popup.confirmButton());
    const QList<QJsonObject> buys = requests(12, 1);
    ASSERT_EQ(buys.size(), 1);
    EXPECT_EQ(buys.first().value("Value2").toInteger(), 50);
    EXPECT_FALSE(popup.isShown());
}

TEST_F(TablePopupsTest, ClosingWithNothingOnTheTableLeavesTheSeat)
{
    seatedWith(0);
    BuyChipsPopup& popup = makeBuyIn();
    ASSERT_TRUE(popup.open(tableId, 30));
    testing::clickItem(*popup.closeButton());
    const QList<QJsonObject> statuses = requests(11, 1);
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_EQ(statuses.first().value("Value2").toString(), QStringLiteral("7"));
    EXPECT_FALSE(popup.isShown());
    server.clearReceived();

    // With chips on the table closing sends nothing; nor does Escape.
    TableManager::shared().handleInfo(snapshot(tableId, QJsonArray{seat(me, "Me", 5000)}));
    ASSERT_TRUE(popup.open(tableId, 30));
    popup.close();
    EXPECT_TRUE(requests(11).isEmpty());
}

TEST_F(TablePopupsTest, TheCountdownClosesWithoutSending)
{
    seatedWith(0);
    BuyChipsPopup& popup = makeBuyIn();
    EXPECT_FALSE(popup.open(tableId, 0)) << "no time to buy";
    EXPECT_FALSE(popup.open(tableId, -3));
    EXPECT_FALSE(popup.isShown());
    ASSERT_TRUE(popup.open(tableId, 2));
    clock().advance(1000);
    EXPECT_EQ(popup.tickTockLabel()->text(), QStringLiteral("1"));
    EXPECT_TRUE(popup.isShown());
    clock().advance(1000);
    EXPECT_FALSE(popup.isShown());
    clock().advance(5000);
    EXPECT_TRUE(server.received().isEmpty());
    EXPECT_TRUE(popup.open(tableId, 30)) << "it opens again";
}

// The popup over the table, painted by its canvas: the table under the
// veil takes no click and no Tab, which go round the popup's buttons and its
// amount field; Return confirms from the field, Escape closes it.
TEST_F(TablePopupsTest, TheBuyInKeepsThePointerAndTheKeyboardFromTheTable)
{
    seatedWith(0);
    class Under : public PaintedItem {
    public:
        void paint(QPainter&) const override {}
    };
    Under* under = tableSurface->add(std::make_unique<Under>());
    under->setRect(QRectF(0, 0, 100, 100));
    int underPressed = 0;
    under->setPressAction([&underPressed] { ++underPressed; });
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    tableSurface->setFocus();
    tableSurface->setFocusedItem(under);

    BuyChipsPopup& popup = makeBuyIn();
    ASSERT_TRUE(popup.open(tableId, 30));
    EXPECT_TRUE(tableSurface->isModal());
    clock().advance(CanvasPopup::fadeMs);
    ASSERT_TRUE(popup.amountField()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), popup.amountField()) << "the field takes the keyboard as it shows";
    EXPECT_EQ(popup.amountField()->selectedText(), popup.amountField()->text()) << "to be typed over";

    QTest::mouseClick(tableSurface, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(underPressed, 0);
    // From the field round the popup alone, the field between the limits
    // and confirm.
    popup.amountField()->setFocus();
    QList<const void*> reached;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        reached << (focused == tableSurface ? static_cast<const void*>(tableSurface->focusedItem())
                                            : static_cast<const void*>(focused));
    }
    const QList<const void*> round{popup.confirmButton(), popup.closeButton(), popup.minButton(),
                                   popup.maxButton(), popup.amountField()};
    EXPECT_EQ(reached, round);

    // Return from the field confirms what it holds.
    popup.amountField()->setFocus();
    popup.amountField()->setText(QStringLiteral("100"));
    QTest::keyClick(popup.amountField(), Qt::Key_Return);
    const QList<QJsonObject> buys = requests(12, 1);
    ASSERT_EQ(buys.size(), 1);
    EXPECT_EQ(buys.first().value("Value2").toInteger(), 10000);
    EXPECT_FALSE(popup.isShowing());
    EXPECT_FALSE(tableSurface->isModal());
    EXPECT_FALSE(popup.amountField()->isVisible()) << "the field goes with the box";
    clock().advance(CanvasPopup::fadeMs);
    QTest::mouseClick(tableSurface, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(underPressed, 1) << "faded out, the table takes the pointer again";

    // Escape from the field closes as the close button does.
    server.clearReceived();
    ASSERT_TRUE(popup.open(tableId, 30));
    clock().advance(CanvasPopup::fadeMs);
    QTest::keyClick(popup.amountField(), Qt::Key_Escape);
    EXPECT_FALSE(popup.isShowing());
    ASSERT_EQ(requests(11, 1).size(), 1) << "nothing on the table: the seat is left";
}

// A screen reader reads the popup as a dialog named as it was, its buttons
// by their titles and the countdown by a name that carries the seconds (a
// reader reads a label's name, not its value); a second of the countdown
// repaints its line and
// nothing of the table, and a fade draws the box as one picture.
TEST_F(TablePopupsTest, TheBuyInReadsAsBeforeAndATickRepaintsItsLineOnly)
{
    seatedWith(0);
    BuyChipsPopup& popup = makeBuyIn();
    ASSERT_TRUE(popup.open(tableId, 30));
    ASSERT_TRUE(popup.isFading());
    for (const PaintedItem* item : {static_cast<PaintedItem*>(popup.minButton()), static_cast<PaintedItem*>(popup.tickTockLabel()),
                                    popup.boxItem()})
        EXPECT_FALSE(item->isPainted());
    EXPECT_FALSE(popup.amountField()->isVisible()) << "drawn in the fade's picture";
    clock().advance(CanvasPopup::fadeMs);
    QCoreApplication::processEvents();

    const auto read = [&](const PaintedItem* item) {
        QAccessibleInterface* reader = tableSurface->accessibleItem(const_cast<PaintedItem*>(item));
        return reader ? std::make_tuple(reader->text(QAccessible::Name), reader->role(), reader->text(QAccessible::Value))
                      : std::make_tuple(QString(), QAccessible::NoRole, QString());
    };
    EXPECT_EQ(read(popup.boxItem()), std::make_tuple(LocalizationKeys::buy(), QAccessible::Dialog, QString()));
    EXPECT_EQ(std::get<0>(read(popup.minButton())), LocalizationKeys::min() + QStringLiteral(": 10.00"));
    EXPECT_EQ(std::get<1>(read(popup.minButton())), QAccessible::Button);
    EXPECT_EQ(std::get<0>(read(popup.closeButton())), QStringLiteral("Close"));
    EXPECT_EQ(read(popup.tickTockLabel()),
              std::make_tuple(QStringLiteral("Seconds left: 30"), QAccessible::StaticText, QStringLiteral("30")));

    testing::PaintRecorder painted(tableSurface);
    clock().advance(1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(read(popup.tickTockLabel()),
              std::make_tuple(QStringLiteral("Seconds left: 29"), QAccessible::StaticText, QStringLiteral("29")));
    ASSERT_GT(painted.paints, 0);
    const QRect line = popup.tickTockLabel()->rect().toAlignedRect().adjusted(-1, -1, 1, 1);
    EXPECT_TRUE(QRegion(line).contains(painted.painted.boundingRect()))
        << "repainted past the seconds: " << painted.painted.boundingRect().width() << "x"
        << painted.painted.boundingRect().height();
}

// A reader entering the buy-in's dialog finds its controls in it, the
// amount field among them, and none of them beside it among the table's.
TEST_F(TablePopupsTest, TheBuyInsControlsAreReadInsideItsDialog)
{
    seatedWith(0);
    BuyChipsPopup& popup = makeBuyIn();
    ASSERT_TRUE(popup.open(tableId, 30));
    clock().advance(CanvasPopup::fadeMs);
    QCoreApplication::processEvents();

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(tableSurface);
    QAccessibleInterface* dialog = tableSurface->accessibleItem(popup.boxItem());
    ASSERT_TRUE(table && dialog);
    ASSERT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->parent(), table);
    EXPECT_GE(table->indexOfChild(dialog), 0);
    EXPECT_EQ(table->child(table->indexOfChild(dialog)), dialog);

    struct Control {
        QAccessibleInterface* reader;
        QAccessible::Role role;
        QString name;
    };
    const auto item = [&](PaintedItem* control) { return tableSurface->accessibleItem(control); };
    const QList<Control> controls = {
        {item(popup.titleLabel()), QAccessible::StaticText, LocalizationKeys::buy()},
        {item(popup.descLabel()), QAccessible::StaticText, popup.descLabel()->accessibleName()},
        {item(popup.minButton()), QAccessible::Button, LocalizationKeys::min() + QStringLiteral(": 10.00")},
        {item(popup.maxButton()), QAccessible::Button, LocalizationKeys::max() + QStringLiteral(": 2,000.00")},
        {item(popup.confirmButton()), QAccessible::Button, LocalizationKeys::confirm()},
        {item(popup.tickTockLabel()), QAccessible::StaticText, QStringLiteral("Seconds left: 30")},
        {item(popup.closeButton()), QAccessible::Button, QStringLiteral("Close")},
        {QAccessible::queryAccessibleInterface(popup.amountField()), QAccessible::EditableText, LocalizationKeys::buyIn()},
    };
    ASSERT_EQ(dialog->childCount(), controls.size());
    for (int i = 0; i < controls.size(); ++i) {
        const Control& control = controls.at(i);
        ASSERT_TRUE(control.reader) << i;
        EXPECT_EQ(dialog->child(i), control.reader) << control.name.toStdString();
        EXPECT_EQ(dialog->indexOfChild(control.reader), i) << control.name.toStdString();
        EXPECT_EQ(control.reader->parent(), dialog) << control.name.toStdString();
        EXPECT_EQ(control.reader->role(), control.role) << control.name.toStdString();
        EXPECT_EQ(control.reader->text(QAccessible::Name), control.name);
        EXPECT_EQ(table->indexOfChild(control.reader), -1) << "beside the dialog: " << control.name.toStdString();
    }
    for (int i = 0; i < table->childCount(); ++i) {
        EXPECT_EQ(table->indexOfChild(table->child(i)), i);
        EXPECT_EQ(table->child(i)->parent(), table);
    }

    // The field reads and takes its amount as a line edit does.
    QAccessibleInterface* field = controls.last().reader;
    EXPECT_EQ(field->text(QAccessible::Value), popup.amountField()->text());
    ASSERT_TRUE(field->textInterface() && field->editableTextInterface());
    EXPECT_EQ(field->textInterface()->characterCount(), popup.amountField()->text().size());
    field->editableTextInterface()->replaceText(0, field->textInterface()->characterCount(), QStringLiteral("25"));
    EXPECT_EQ(popup.amountField()->text(), QStringLiteral("25"));
    EXPECT_TRUE(field->state().editable);

    // Where the field lies a reader finds the dialog, and the field in it.
    const QPoint inField = popup.amountField()->mapToGlobal(popup.amountField()->rect().center());
    EXPECT_EQ(table->childAt(inField.x(), inField.y()), dialog);
    EXPECT_EQ(dialog->childAt(inField.x(), inField.y()), field);
    const QPoint onClose = tableSurface->mapToGlobal(popup.closeButton()->rect().center().toPoint());
    EXPECT_EQ(dialog->childAt(onClose.x(), onClose.y()), controls.at(6).reader);
}

TEST_F(TablePopupsTest, LimitButtonsFollowTheBalanceAndTheMaximum)
{
    seatedWith(0, {{"TakeSeatMin", 20}, {"TakeSeatMax", 100}});
    tessaly::UserManager::shared().setAvailableHundredths(2, 1000);
    BuyChipsPopup& popup = makeBuyIn();
    ASSERT_TRUE(popup.open(tableId, 30));
    EXPECT_EQ(popup.minButton()->text(), LocalizationKeys::min() + QStringLiteral(": 20.00"));
    EXPECT_FALSE(popup.minButton()->isEnabled()) << "$20 with $10 available";
    EXPECT_FALSE(popup.confirmButton()->isEnabled());
    EXPECT_EQ(popup.maxButton()->text(), LocalizationKeys::max() + QStringLiteral(": 10.00"));

    // A stack at the table maximum leaves nothing to add.
    TableManager::shared().handleInfo(snapshot(tableId, QJsonArray{seat(me, "Me", 10000)}));
    popup.updateLimits();
    EXPECT_EQ(popup.maxButton()->text(), QStringLiteral("N/A"));
    EXPECT_FALSE(popup.maxButton()->isEnabled());
}

// The button shows what the server's list says, never what was asked: a
// join or leave waits for the list that confirms it by the exact name (one
// request however many clicks), or is released after 15 s without one.
TEST_F(TablePopupsTest, RulingTheWaitingListJoinsAndLeavesByExactNameAsTheServerConfirms)
{
    seatedWith(1000);
    tessaly::UserManager::shared().setCurrentUser(
        tessaly::User(tessaly::JsonReader(QJsonObject{{"Id", me}, {"Username", "me"}})));
    EXPECT_TRUE(WaitingListView::isWaiting({"me"}, "me"));
    EXPECT_FALSE(WaitingListView::isWaiting({"meme", "Me"}, "me"));
    EXPECT_FALSE(WaitingListView::isWaiting({""}, ""));

    ItemCanvas canvas;
    WaitingListView list(canvas);
    tableRequests.watch(list);
    list.setListArray({"ann", "meme"});
    list.joinToggle();
    list.reloadList();
    EXPECT_TRUE(list.joinLeaveButton()->text().isEmpty() || list.joinLeaveButton()->text() == LocalizationKeys::join())
        << "no table id: nothing happens";
    EXPECT_TRUE(list.names()->names().isEmpty());
    EXPECT_FALSE(list.requestPending());

    list.setCurrentTableID(tableId);
    list.reloadList();
    EXPECT_EQ(list.joinLeaveButton()->text(), LocalizationKeys::join());
    EXPECT_EQ(list.names()->names(), (QStringList{"ann", "meme"}));
    const bool offered = table->showWaitingList();
    EXPECT_EQ(list.joinLeaveButton()->isEnabled(), offered);

    list.joinToggle();
    list.joinToggle();
    EXPECT_EQ(list.joinLeaveButton()->text(), LocalizationKeys::join()) << "the server has not said so yet";
    EXPECT_TRUE(list.requestPending());
    EXPECT_FALSE(list.joinLeaveButton()->isEnabled());
    // Another player's name that only looks like the user's confirms nothing.
    list.setListArray({"ann", "Me", "meme"});
    list.reloadList();
    EXPECT_EQ(list.joinLeaveButton()->text(), LocalizationKeys::join());
    EXPECT_TRUE(list.requestPending());
    list.setListArray({"ann", "Me", "meme", "me"});
    list.reloadList();
    EXPECT_EQ(list.joinLeaveButton()->text(), LocalizationKeys::leave());
    EXPECT_FALSE(list.requestPending());
    EXPECT_EQ(list.joinLeaveButton()->isEnabled(), offered);
    EXPECT_EQ(list.names()->names(), (QStringList{"ann", "Me", "meme", "me"}));

    // The leave goes unanswered: released after a few seconds, saying so,
    // still on the list.
    list.joinToggle();
    EXPECT_EQ(list.joinLeaveButton()->text(), LocalizationKeys::leave());
    EXPECT_TRUE(list.requestPending());
    EXPECT_FALSE(list.joinLeaveButton()->isEnabled());
    clock().advance(WaitingListRequest::releaseMs - 1);
    EXPECT_TRUE(list.requestPending());
    EXPECT_TRUE(canvas.findChildren<OstrelMessagePopup*>().isEmpty());
    clock().advance(1);
    EXPECT_FALSE(list.requestPending());
    ASSERT_EQ(canvas.findChildren<OstrelMessagePopup*>().size(), 1);
    EXPECT_TRUE(canvas.findChildren<OstrelMessagePopup*>().first()->mainLabel()->text().contains(LocalizationKeys::noAnswer()));
    EXPECT_EQ(list.joinLeaveButton()->isEnabled(), offered);
    EXPECT_EQ(list.joinLeaveButton()->text(), LocalizationKeys::leave());
    const QList<QJsonObject> sent = requests(21, 2);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.at(0).value("Value2").toInteger(), 1);
    EXPECT_EQ(sent.at(1).value("Value2").toInteger(), 0);

    list.toggleShown();
    list.toggleShown();
    EXPECT_TRUE(list.isShown());
}

// The words a popup painted by the canvas shows and names: its dialog's
// name, each of its shown items' name and text or title, its fields' names.
QStringList popupWords(const CanvasPopup& popup, const ItemCanvas& canvas)
{
    QStringList words{popup.boxItem()->accessibleName()};
    for (const PaintedItem* item : canvas.stacked()) {
        if (item->accessibleParent() != popup.boxItem() || !item->isVisible())
            continue;
        words << item->accessibleName();
        if (const auto* text = dynamic_cast<const TextItem*>(item))
            words << text->text();
        if (const auto* button = dynamic_cast<const ButtonItem*>(item))
            words << button->text();
    }
    for (const QPointer<QWidget>& field : popup.fields())
        if (field)
            words << field->accessibleName();
    return words;
}

void chooseLanguage(const QString& code)
{
    tessaly::Settings::shared().setLanguage(code);
    tessaly::postNotification(tessaly::NotificationNames::languageChange);
}

// A popup made with its table and open across a change of language reads
// as the same popup opened in the language chosen: its title, buttons,
// limits, balance, countdown's name and field's name alike.
TEST_F(TablePopupsTest, APopupOpenAcrossASwitchReadsAsOneOpenedInTheLanguageChosen)
{
    seatedWith(0);
    table->dealerStatus = tessaly::DealerStatus(tessaly::JsonReader(QJsonObject{{"Value2", 500}, {"Value3", 0}}));
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CanvasPopup>(ItemCanvas&)> open;
    };
    const Case cases[] = {
        {"buy-in",
         [this](ItemCanvas& on) {
             auto popup = std::make_unique<BuyChipsPopup>(on, SurfaceLayer::popups);
             EXPECT_TRUE(popup->open(tableId, 30));
             return std::unique_ptr<CanvasPopup>(std::move(popup));
         }},
        {"dealer",
         [this](ItemCanvas& on) {
             auto popup = std::make_unique<DealerPopupView>(on, SurfaceLayer::popups);
             popup->setTableID(tableId);
             popup->updateOptions();
             popup->show();
             return std::unique_ptr<CanvasPopup>(std::move(popup));
         }},
        {"player note",
         [](ItemCanvas& on) {
             auto popup = std::make_unique<PlayerNotePopupView>(on, SurfaceLayer::popups);
             popup->setPlayer(tessaly::Player(tessaly::JsonReader(QJsonObject{{"Id", 42}, {"Name", "Ada"}})));
             popup->show();
             return std::unique_ptr<CanvasPopup>(std::move(popup));
         }},
        {"notice",
         [](ItemCanvas& on) {
             auto popup = std::make_unique<CanvasMessagePopup>(on, SurfaceLayer::popups);
             popup->present(QStringLiteral("\u2068Ada\u2069"), QStringLiteral("\u2068Oak\u2069"));
             return std::unique_ptr<CanvasPopup>(std::move(popup));
         }},
    };
    const auto shown = [this](const Case& c) {
        std::unique_ptr<CanvasPopup> popup = c.open(*tableSurface);
        clock().advance(CanvasPopup::fadeMs);
        QCoreApplication::processEvents();
        EXPECT_TRUE(popup->isShowing() && !popup->isFading());
        return popup;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chooseLanguage(QStringLiteral("en"));
        std::unique_ptr<CanvasPopup> open = shown(c);
        const QStringList english = popupWords(*open, *tableSurface);
        chooseLanguage(QStringLiteral("es"));
        const QStringList switched = popupWords(*open, *tableSurface);
        open.reset();
        const std::unique_ptr<CanvasPopup> fresh = shown(c);
        EXPECT_EQ(switched, popupWords(*fresh, *tableSurface));
        EXPECT_NE(switched, english) << "the case shows no words of the language";
    }
    chooseLanguage(QStringLiteral("en"));
}

// A change of language words the panel again: its caption, the list's name
// and the button, which still says what the list says of the player.
TEST_F(TablePopupsTest, TheWaitingListIsWordedAgainInTheLanguageChosen)
{
    seatedWith(1000);
    tessaly::UserManager::shared().setCurrentUser(
        tessaly::User(tessaly::JsonReader(QJsonObject{{"Id", me}, {"Username", "me"}})));
    ItemCanvas canvas;
    WaitingListView list(canvas);
    list.setCurrentTableID(tableId);
    list.setListArray({"ann", "me"});
    list.reloadList();
    const QString englishLeave = list.joinLeaveButton()->text();
    for (const QString code : {QStringLiteral("de"), QStringLiteral("en")}) {
        SCOPED_TRACE(code.toStdString());
        tessaly::Settings::shared().setLanguage(code);
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        EXPECT_EQ(list.joinLeaveButton()->text(), LocalizationKeys::leave());
        EXPECT_EQ(list.joinLeaveButton()->text() == englishLeave, code == QStringLiteral("en"));
        EXPECT_EQ(list.names()->accessibleName(), LocalizationKeys::waitingList());
        EXPECT_EQ(list.caption()->text(), LocalizationKeys::waitingList());
    }
}

// The panel painted by a surface, on a full table the user does not play
// at, the user's name given and two players waiting.
class WaitingPanelTest : public TablePopupsTest {
protected:
    static constexpr QRect panel{200, 100, 200, 200};

    void SetUp() override
    {
        TablePopupsTest::SetUp();
        table = openTable(tableId, {{"MaxPlayers", 2}});
        TableManager::shared().handleInfo(snapshot(tableId, QJsonArray{seat(21, "Ann", 1000), seat(22, "Bob", 1000)}));
        tessaly::UserManager::shared().setCurrentUser(
            tessaly::User(tessaly::JsonReader(QJsonObject{{"Id", me}, {"Username", "me"}})));
        window = std::make_unique<QWidget>();
        surface = surfaceIn(*window);
        window->resize(400, 300);
        surface->setGeometry(window->rect());
        list = std::make_unique<WaitingListView>(*surface);
        tableRequests.watch(*list);
        list->setGeometry(panel);
        list->show();
        list->setCurrentTableID(tableId);
        list->setListArray({"ann", "bob"});
        list->reloadList();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        list.reset();
        window.reset();
        TablePopupsTest::TearDown();
    }
    // What a screen reader lists of the surface, in its order.
    QStringList readerLines() const
    {
        QStringList lines;
        for (PaintedItem* item : surface->accessibleItems()) {
            const QAccessibleInterface* reader = surface->accessibleItem(item);
            lines << QString::number(int(reader->role())) + u' ' + reader->text(QAccessible::Name);
        }
        return lines;
    }

    std::unique_ptr<QWidget> window;
    ItemCanvas* surface = nullptr;
    std::unique_ptr<WaitingListView> list;
};

// The caption, the list by the caption's name with a row per name, and the
// two buttons, as their widgets were read; collapsed, only the head is.
TEST_F(WaitingPanelTest, AScreenReaderReadsTheCaptionTheListItsRowsAndTheButtons)
{
    ASSERT_TRUE(table->showWaitingList());
    const auto line = [](QAccessible::Role role, const QString& name) { return QString::number(int(role)) + u' ' + name; };
    const QString caption = LocalizationKeys::waitingList();
    const QString collapse = QStringLiteral("Collapse the waiting list");
    EXPECT_EQ(readerLines(), (QStringList{line(QAccessible::StaticText, caption), line(QAccessible::List, caption),
                                          line(QAccessible::Button, LocalizationKeys::join()),
                                          line(QAccessible::Button, collapse), line(QAccessible::ListItem, "ann"),
                                          line(QAccessible::ListItem, "bob")}));
    // A shorter list leaves no row behind.
    list->setListArray({"bob"});
    list->reloadList();
    EXPECT_FALSE(readerLines().contains(line(QAccessible::ListItem, "ann")));
    EXPECT_TRUE(readerLines().contains(line(QAccessible::ListItem, "bob")));
    testing::clickItem(*list->exitButton());
    EXPECT_EQ(readerLines(), (QStringList{line(QAccessible::StaticText, caption), line(QAccessible::Button, collapse)}));
}

// Join, then leave, by each way a player has: the pointer, Space or Return
// with the focus on the button (Tab comes to it first), a screen reader's
// press. Each sends one request, and the button waits for the list that
// confirms it.
TEST_F(WaitingPanelTest, TheJoinButtonIsPressedByPointerKeysAndScreenReader)
{
    ASSERT_TRUE(table->showWaitingList());
    ButtonItem* join = list->joinLeaveButton();
    const auto key = [&](Qt::Key pressed) {
        return [this, pressed] {
            surface->clearFocus();
            surface->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(surface->focusedItem(), list->joinLeaveButton());
            QTest::keyClick(surface, pressed);
        };
    };
    const std::pair<const char*, std::function<void()>> presses[] = {
        {"pointer", [&] { testing::clickItem(*join); }},
        {"space", key(Qt::Key_Space)},
        {"return", key(Qt::Key_Return)},
        {"reader", [&] { surface->accessibleItem(join)->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); }},
    };
    int sent = 0;
    for (const auto& [how, press] : presses) {
        SCOPED_TRACE(how);
        const bool waiting = list->listArray().contains("me");
        ASSERT_TRUE(join->isEnabled());
        press();
        ++sent;
        EXPECT_TRUE(list->requestPending());
        EXPECT_FALSE(join->isEnabled());
        const QList<QJsonObject> joins = requests(21);
        ASSERT_EQ(joins.size(), sent);
        EXPECT_EQ(joins.last().value("Value2").toInteger(), waiting ? 0 : 1);
        list->setListArray(waiting ? QStringList{"ann", "bob"} : QStringList{"ann", "bob", "me"});
        list->reloadList();
        EXPECT_FALSE(list->requestPending());
        EXPECT_TRUE(join->isEnabled());
        EXPECT_EQ(join->text(), waiting ? LocalizationKeys::join() : LocalizationKeys::leave());
    }
}

// A new list repaints the names' place only, and the same list nothing;
// the panel's other parts and the table under it are not painted again.
TEST_F(WaitingPanelTest, ANewListRepaintsOnlyTheNames)
{
    QTest::qWait(20);
    const QRect names = list->names()->rect().toAlignedRect().adjusted(-1, -1, 1, 1);
    testing::PaintedArea inside(surface, names);
    testing::PaintedArea all(surface);
    list->setListArray({"ann", "bob"});
    list->reloadList();
    QTest::qWait(20);
    EXPECT_EQ(all.area, 0) << "the same list";
    list->setListArray({"ann", "cyd"});
    list->reloadList();
    QTest::qWait(20);
    EXPECT_GT(inside.area, 0);
    EXPECT_EQ(all.area, inside.area);
}

// Longer than its place, the list shows three whole rows and scrolls by
// whole rows under the wheel (the desktop's lines a notch), never past its
// end, with its rows read where they show; a shorter list takes it back.
TEST_F(WaitingPanelTest, ALongListScrollsByRowsUnderTheWheel)
{
    WaitingListView::Names* names = list->names();
    ASSERT_EQ(names->wholeRows(), 3);
    EXPECT_FALSE(names->overflows());
    list->setListArray({"ann", "bob", "cyd", "dan", "eve", "fay", "gus"});
    list->reloadList();
    ASSERT_TRUE(names->overflows());
    const QPoint over = names->rect().center().toPoint();
    const auto wheel = [&](int delta) {
        QWheelEvent event(over, surface->mapToGlobal(over), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &event);
    };
    const int lines = QApplication::wheelScrollLines();
    wheel(-120);
    EXPECT_EQ(names->firstRow(), std::min(lines, 4));
    wheel(-120);
    EXPECT_EQ(names->firstRow(), 4) << "the last row shows whole at the bottom";
    EXPECT_EQ(names->rowRect(4).top(), names->rect().top());
    EXPECT_TRUE(names->rowRect(0).isEmpty());
    wheel(120);
    EXPECT_EQ(names->firstRow(), std::max(0, 4 - lines));
    list->setListArray({"ann", "bob"});
    list->reloadList();
    EXPECT_EQ(names->firstRow(), 0);
    EXPECT_FALSE(names->overflows());
}

// The scroll bar of a long list is drawn as a scroll bar widget draws
// itself, in the list's state; its handle held and moved, and its groove
// pressed, scroll the list by rows.
TEST_F(WaitingPanelTest, TheScrollBarIsDrawnAsAWidgetsAndTakesTheMouse)
{
    WaitingListView::Names* names = list->names();
    EXPECT_TRUE(names->scrollBarRect().isEmpty());
    list->setListArray({"ann", "bob", "cyd", "dan", "eve", "fay", "gus"});
    list->reloadList();
    const QRect bar = names->scrollBarRect();
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_EQ(bar.right(), names->rect().toRect().right());
    EXPECT_EQ(names->rowRect(0).toRect().right(), bar.left() - 1) << "the rows give the bar its side";
    const auto drawnAs = [&](int first) {
        // Over the panel's background, which the style's bar covers; the
        // pointer off it, where it lights no part (a move elsewhere each
        // time: one to where the pointer is already is no move).
        QTest::mouseMove(surface, names->rect().toRect().topLeft() + QPoint(2, 2 + first));
        const testing::NativeScrollBar native =
            testing::nativeScrollBar(surface, bar.size(), 4, first, 1, names->wholeRows(), Qt::black);
        QApplication::processEvents();
        EXPECT_EQ(surface->grab(bar).toImage().convertToFormat(QImage::Format_RGB32), native.picture)
            << "at row " << first;
        return native.handle.translated(bar.topLeft());
    };
    const QRect handle = drawnAs(0);
    QTest::mousePress(surface, Qt::LeftButton, {}, handle.center());
    QTest::mouseMove(surface, handle.center() + QPoint(0, bar.height()));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, handle.center() + QPoint(0, bar.height()));
    EXPECT_EQ(names->firstRow(), 4) << "the handle at the bottom shows the last row";
    const QRect atEnd = drawnAs(4);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(atEnd.center().x(), atEnd.top() - 2));
    EXPECT_EQ(names->firstRow(), 1) << "the groove over the handle pages up";
    drawnAs(1);
    EXPECT_NE(surface->focusedItem(), names) << "the list takes no focus";
}

// Short or long, the names and the panel round them keep the mouse and the
// wheel from what lies under them on the surface, as the panel's widget over
// the table did; collapsed, they are no longer there to.
TEST_F(WaitingPanelTest, TheNamesKeepThePointerFromWhatLiesUnderThem)
{
    class Under final : public PaintedItem {
    public:
        int wheels = 0;
        bool wheeled(QWheelEvent&) override { return ++wheels > 0; }
        void paint(QPainter&) const override {}
    };
    WaitingListView::Names* names = list->names();
    Under* under = surface->add(std::make_unique<Under>());
    int presses = 0;
    under->setPressAction([&] { ++presses; });
    under->setRect(list->caption()->rect().united(names->rect()));
    under->setZ(SurfaceLayer::waitingList - 1);
    const QPoint over = names->rowRect(0).center().toPoint();
    const QPoint overCaption = list->caption()->rect().center().toPoint();
    const auto wheel = [&] {
        QWheelEvent event(over, surface->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &event);
    };
    const QStringList lists[] = {{"ann", "bob"}, {"ann", "bob", "cyd", "dan", "eve", "fay", "gus"}};
    for (const QStringList& names : lists) {
        SCOPED_TRACE(names.join(u' ').toStdString());
        list->setListArray(names);
        list->reloadList();
        QTest::mouseClick(surface, Qt::LeftButton, {}, over);
        QTest::mouseClick(surface, Qt::LeftButton, {}, overCaption);
        wheel();
        EXPECT_EQ(presses, 0);
        EXPECT_EQ(under->wheels, 0);
    }
    EXPECT_EQ(names->firstRow(), std::min(QApplication::wheelScrollLines(), 4)) << "the long list took the wheel";
    EXPECT_NE(surface->focusedItem(), names);

    testing::clickItem(*list->exitButton());
    ASSERT_FALSE(names->isVisible());
    // The window lowers a collapsed panel to its head.
    list->setGeometry(panel.translated(0, panel.height() - 44));
    QTest::mouseClick(surface, Qt::LeftButton, {}, over);
    wheel();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(under->wheels, 1);
}

// A list of thousands from the server puts on the surface a reader's row for
// each name in view only (and the one cut at the bottom), not one a name,
// and still scrolls to its last name; the list reads every name.
TEST_F(WaitingPanelTest, AHugeListAddsOnlyTheRowsInView)
{
    WaitingListView::Names* names = list->names();
    ASSERT_EQ(names->wholeRows(), 3);
    const std::size_t items = surface->stacked().size();
    QStringList many;
    for (int i = 0; i < 20000; ++i)
        many << QStringLiteral("player%1").arg(i);
    list->setListArray(many);
    list->reloadList();
    EXPECT_LE(surface->stacked().size() - items, std::size_t(names->wholeRows() + 1));
    const auto rowsRead = [&] {
        QStringList read;
        for (PaintedItem* item : surface->accessibleItems())
            if (item->accessibleRole() == QAccessible::ListItem)
                read << item->accessibleName();
        return read;
    };
    EXPECT_EQ(rowsRead(), (QStringList{"player0", "player1", "player2", "player3"}));

    names->scrollTo(int(many.size()));
    EXPECT_EQ(names->firstRow(), int(many.size()) - 3);
    EXPECT_EQ(names->rowRect(int(many.size()) - 1).height(), WaitingListView::rowHeight) << "the last name whole";
    EXPECT_EQ(rowsRead(), (QStringList{"player19997", "player19998", "player19999"}));
    for (PaintedItem* item : surface->accessibleItems())
        if (item->accessibleRole() == QAccessible::ListItem)
            EXPECT_EQ(item->rect(), names->rowRect(many.indexOf(item->accessibleName())));
    EXPECT_EQ(surface->accessibleItem(names)->text(QAccessible::Value), many.join(u'\n'));
    EXPECT_LE(surface->stacked().size() - items, std::size_t(names->wholeRows() + 1));
}

TEST_F(TablePopupsTest, DealerTipsShowWholeUnitsAndSendTheirPrice)
{
    struct Row {
        qint64 price, multiplier;
        bool strip;
        const char* title;
    };
    const Row rows[] = {{500, 100, true, "Tip 5 To\nStrip Dealer "},
                        {250, 100, false, "Tip 2 To\nReplace Dealer "},
                        {0, 100, true, "That's all for me"},
                        {500, 0, true, "Tip 500 To\nStrip Dealer "}};
    for (const Row& row : rows)
        EXPECT_EQ(DealerPopupView::optionTitle(row.price, row.multiplier, row.strip), QString::fromUtf8(row.title));

    seatedWith(1000);
    DealerPopupView& popup = makeDealer();
    popup.setTableID(tableId);
    popup.updateOptions();
    EXPECT_EQ(popup.option1()->button()->text(), QStringLiteral("That's all for me")) << "no status: unchanged";
    table->dealerStatus = tessaly::DealerStatus(tessaly::JsonReader(QJsonObject{{"Value2", 500}, {"Value3", 0}}));
    popup.updateOptions();
    EXPECT_EQ(popup.option1()->button()->text(), QStringLiteral("Tip 5 To\nStrip Dealer "));
    EXPECT_EQ(popup.option2()->button()->text(), QStringLiteral("That's all for me"));
    popup.show();
    testing::clickItem(*popup.option2()->button());
    EXPECT_FALSE(popup.isShowing());
    EXPECT_TRUE(requests(25).isEmpty()) << "the replace option is not on offer";
    popup.show();
    testing::clickItem(*popup.option1()->button());
    const QList<QJsonObject> tips = requests(24, 1);
    ASSERT_EQ(tips.size(), 1);
    EXPECT_EQ(tips.first().value("Value").toInteger(), 500);
}

// The options are small groups of the popup's items: each preview a square
// over its button, side by side in the box with "OR" between them; the
// pictures come from the cache; Tab goes round the two tips and the close
// button, which lies over the second preview's corner, and a screen reader
// reads the tips by their titles on one line.
TEST_F(TablePopupsTest, TheDealerOptionsArePaintedInTheBox)
{
    seatedWith(1000);
    const QString next = QStringLiteral("http://127.0.0.1:9/d2/4.png");
    QPixmap red(40, 40);
    red.fill(Qt::red);
    ImageCache::shared().store(next, red);
    const QString current = QStringLiteral("http://127.0.0.1:9/d2/3.png");
    QPixmap blue(40, 40);
    blue.fill(Qt::blue);
    ImageCache::shared().store(current, blue);
    table->dealerStatus = tessaly::DealerStatus(
        tessaly::JsonReader(QJsonObject{{"Text", current}, {"Value", 4}, {"Value2", 500}, {"Value3", 0}}));
    ASSERT_EQ(table->dealerStatus->goToNextLevel(), next);
    DealerPopupView& popup = makeDealer();
    popup.setTableID(tableId);
    popup.updateOptions();
    popup.show();
    clock().advance(CanvasPopup::fadeMs);
    QCoreApplication::processEvents();

    const QRect box = popup.box();
    EXPECT_EQ(box.size(), QSize(270, 150));
    for (DealerOptionView* option : {popup.option1(), popup.option2()}) {
        const QRectF preview = option->imageView()->rect();
        EXPECT_EQ(preview.width(), preview.height());
        EXPECT_EQ(option->button()->rect().top(), preview.bottom() + 4);
        EXPECT_TRUE(QRectF(box).contains(preview | option->button()->rect()));
    }
    ASSERT_TRUE(popup.option1()->imageView()->image().has_value());
    EXPECT_EQ(popup.option1()->imageView()->image()->toImage().pixelColor(5, 5), QColor(Qt::red)) << "the next level";
    ASSERT_TRUE(popup.option2()->imageView()->image().has_value());
    EXPECT_EQ(popup.option2()->imageView()->image()->toImage().pixelColor(5, 5), QColor(Qt::blue))
        << "not on offer: the dealer as he is";
    EXPECT_LT(popup.option1()->imageView()->rect().right(), popup.orLabel()->rect().left());
    EXPECT_GT(popup.option2()->imageView()->rect().left(), popup.orLabel()->rect().right());
    const QPointF corner = popup.closeButton()->rect().center();
    EXPECT_EQ(tableSurface->itemAt(corner), popup.closeButton()) << "over the preview";

    QAccessibleInterface* reader = tableSurface->accessibleItem(popup.option1()->button());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Tip 5 To Strip Dealer "));
    EXPECT_EQ(tableSurface->accessibleItem(popup.boxItem())->role(), QAccessible::Dialog);
    EXPECT_EQ(tableSurface->accessibleItem(popup.boxItem())->text(QAccessible::Name), QStringLiteral("Dealer"));

    tableSurface->setFocus();
    QSet<PaintedItem*> reached;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(tableSurface, Qt::Key_Tab);
        reached.insert(tableSurface->focusedItem());
    }
    EXPECT_EQ(reached, (QSet<PaintedItem*>{popup.option1()->button(), popup.option2()->button(), popup.closeButton()}));
    testing::clickItem(*popup.closeButton());
    EXPECT_FALSE(popup.isShowing());
    EXPECT_TRUE(requests(24).isEmpty());
}

TEST_F(TablePopupsTest, TournamentDetailLines)
{
    seatedWith(1000, {{"Type", 4}, {"TournamentCurrency", 2}});
    tessaly::LobbyTable& summary = *table->summary;
    summary.tournamentCurrency = 2;
    summary.nbPlayerRegistered = 9;
    summary.BlindIncreaseIn = 75;
    auto lines = TableExtraDetailView::lines(*table, me);
    EXPECT_EQ(lines.blindIncrease, LocalizationKeys::blindIncrease() + QStringLiteral(": 01:15"));
    EXPECT_EQ(lines.playersIn, QStringLiteral("Players still in:0/9")) << "no tournament information";
    EXPECT_EQ(lines.myPosition, LocalizationKeys::myPosition() + QStringLiteral(": N/A"));
    EXPECT_EQ(lines.firstPrize, QStringLiteral("First Prize: N/A"));

    summary.BlindIncreaseIn = 0;
    summary.tourneyInfo = tessaly::TournamentInfo::fromJson(tessaly::JsonReader(QJsonObject{
        {"Players", QJsonArray{QJsonObject{{"Id", 1}, {"NbChips", 500}}, QJsonObject{{"Id", 2}, {"NbChips", 0}},
                               QJsonObject{{"Id", 3}, {"NbChips", 1}}}},
        {"Prizes", QJsonArray{}}}));
    lines = TableExtraDetailView::lines(*table, me);
    EXPECT_EQ(lines.blindIncrease, QStringLiteral(" ") + LocalizationKeys::blindIncrease() + QStringLiteral(": Next Hand"));
    EXPECT_EQ(lines.playersIn, QStringLiteral("Players still in:2/9"));
    EXPECT_EQ(lines.firstPrize, QStringLiteral("First Prize: N/A")) << "an empty prize list";
    summary.tourneyInfo->prizes = std::vector<tessaly::TournamentPrize>{
        tessaly::TournamentPrize(tessaly::JsonReader(QJsonObject{{"Amount", 150000}}))};
    lines = TableExtraDetailView::lines(*table, me);
    EXPECT_TRUE(lines.firstPrize.startsWith(QStringLiteral("First Prize: 1,500"))) << lines.firstPrize.toStdString();

    struct Break {
        qint64 in, endsIn;
        const char* text;
    };
    for (const Break& b : {Break{0, 0, "Game Break: N/A"}, Break{0, 5, "Game Break: Currently"},
                           Break{0, -1, "Game Break: Next Hand"}, Break{65, 5, "Game Break: 01:05"}}) {
        summary.breakIn = b.in;
        summary.breakEndsIn = b.endsIn;
        EXPECT_EQ(TableExtraDetailView::lines(*table, me).gameBreak, QString::fromLatin1(b.text));
    }

    ItemCanvas surface;
    TableExtraDetailView view(surface);
    view.update(tableId);
    EXPECT_EQ(view.gameBreakLabel()->text(), QStringLiteral("Game Break: 01:05"));
    summary.breakIn = 0;
    view.update(tableId + 1);
    EXPECT_EQ(view.gameBreakLabel()->text(), QStringLiteral("Game Break: 01:05")) << "a table not open";
}

class RecordingDraw : public QObject, public TripleDrawActionDelegate {
public:
    void standPatTapped() override { presses << "stand pat"; }
    void discardTapped() override { presses << "discard"; }
    QStringList presses;
};

// The pair painted by a surface of its window: a click, Space or Return
// with the focus on a button (Tab goes from one to the other), and a screen
// reader's press each reach the delegate while it lives. With no card
// chosen discard is off: none of them presses it, Tab passes it by and a
// screen reader hears it unavailable.
TEST_F(TablePopupsTest, TheDrawPairReachesItsDelegateByPointerKeysAndScreenReaderWhileItLives)
{
    QWidget window;
    ItemCanvas* surface = surfaceIn(window);
    TripleDrawButtonContainer pair(*surface);
    showPair(pair, window);
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    BetButtonItem* standPat = pair.standPatButton();
    BetButtonItem* discard = pair.discardButton();
    EXPECT_EQ(discard->text(), QStringLiteral("Discard 0"));
    auto delegate = std::make_unique<RecordingDraw>();
    pair.setDelegate(delegate.get(), delegate.get());

    const auto reader = [&](BetButtonItem* button) { return surface->accessibleItem(button); };
    const auto focusFirst = [&] {
        surface->clearFocus();
        surface->setFocus(Qt::TabFocusReason);
    };
    struct Way {
        const char* name;
        std::function<void()> standPat;
        std::function<void()> discard;
    };
    const Way ways[] = {
        {"clicks", [&] { testing::clickItem(*standPat); }, [&] { testing::clickItem(*discard); }},
        {"Space, then Tab and Return",
         [&] {
             focusFirst();
             QTest::keyClick(surface, Qt::Key_Space);
         },
         [&] {
             QTest::keyClick(surface, Qt::Key_Tab);
             if (surface->focusedItem() == discard)
                 QTest::keyClick(surface, Qt::Key_Return);
         }},
        {"a screen reader",
         [&] { reader(standPat)->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); },
         [&] { reader(discard)->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); }},
    };

    pair.updateDiscardButton(3);
    EXPECT_EQ(discard->text(), QStringLiteral("Discard 3"));
    ASSERT_NE(reader(discard), nullptr);
    EXPECT_EQ(reader(discard)->text(QAccessible::Name), QStringLiteral("Discard 3"));
    EXPECT_EQ(reader(discard)->role(), QAccessible::Button);
    EXPECT_FALSE(reader(discard)->state().disabled);
    for (const Way& way : ways) {
        delegate->presses.clear();
        way.standPat();
        way.discard();
        EXPECT_EQ(delegate->presses, (QStringList{"stand pat", "discard"})) << way.name;
    }

    pair.updateDiscardButton(0);
    EXPECT_FALSE(discard->isEnabled());
    EXPECT_TRUE(reader(discard)->state().disabled) << "heard unavailable";
    EXPECT_FALSE(reader(standPat)->state().disabled);
    for (const Way& way : ways) {
        delegate->presses.clear();
        way.standPat();
        way.discard();
        EXPECT_EQ(delegate->presses, QStringList{"stand pat"}) << way.name;
        EXPECT_NE(surface->focusedItem(), discard) << way.name;
    }

    pair.updateDiscardButton(1);
    delegate.reset();
    testing::clickItem(*standPat);
    testing::clickItem(*discard);
}

// Painted by the surface, each button of the pair shows what its button
// widget drew in its place, pixel for pixel: the themed picture under the
// title, faded as one picture while there is no card to discard, and unlit
// with the pointer on it.
TEST_F(TablePopupsTest, TheDrawPairLooksAsItsButtonWidgetsDid)
{
    QWidget painted;
    ItemCanvas* surface = surfaceIn(painted);
    TripleDrawButtonContainer pair(*surface);
    showPair(pair, painted);

    struct Case {
        const char* name;
        int discardCount;
        bool discard;
        bool pointerOn;
    };
    const Case cases[] = {
        {"stand pat", 0, false, false},
        {"discard, no card chosen", 0, true, false},
        {"discard 2", 2, true, false},
        {"discard 2 under the pointer", 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pair.updateDiscardButton(c.discardCount);
        BetButtonItem* item = c.discard ? pair.discardButton() : pair.standPatButton();
        const QRect place = item->rect().toRect();
        // The same window with the widget where the item lies.
        QWidget widgets;
        feltWindow(widgets);
        auto* button = new BetButton(&widgets);
        button->setGeometry(place);
        button->setTitle(item->text(), Qt::white, 14);
        button->setEnabled(item->isEnabled());
        widgets.show();
        QApplication::processEvents();

        const QPointF at = c.pointerOn ? item->rect().center() : QPointF(1, 1);
        QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &move);
        ASSERT_EQ(item->isHovered(), c.pointerOn);
        EXPECT_EQ(painted.grab(place).toImage(), widgets.grab(place).toImage());
    }
}

TEST_F(TablePopupsTest, CallToActionLookAndSliderFill)
{
    EXPECT_EQ(BetButton::look(false, false), BetButton::Look::main);
    EXPECT_EQ(BetButton::look(true, false), BetButton::Look::selected);
    EXPECT_EQ(BetButton::look(true, true), BetButton::Look::accent);
    EXPECT_EQ(BetButton::look(false, true), BetButton::Look::accent);
    BetButton button;
    EXPECT_TRUE(button.isEnabled());
    EXPECT_TRUE(button.useTheme());
    EXPECT_FALSE(button.animate());
    button.setHovered(true);
    EXPECT_TRUE(button.hovered());

    EXPECT_DOUBLE_EQ(PokerSlider::filledWidth(0, 0, 100, 108), 0);
    EXPECT_DOUBLE_EQ(PokerSlider::filledWidth(100, 0, 100, 108), 100);
    EXPECT_DOUBLE_EQ(PokerSlider::filledWidth(50, 0, 100, 108), 50);
    EXPECT_DOUBLE_EQ(PokerSlider::filledWidth(7, 7, 7, 108), 0) << "a one-value range divides by nothing";
    EXPECT_DOUBLE_EQ(PokerSlider::filledWidth(500, 0, 100, 108), 100);
}

} // namespace
} // namespace varnel
