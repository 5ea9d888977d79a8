// The betting bar against the scripted server: its controls for the user's
// turn, the bids its buttons send, the typed amount, the bet value announced
// by its manager and the fade, and the pre-action strip arming a decision
// that the table manager plays on the user's turn.
#include "app/controls/AnimationFrames.h"
#include "app/controls/ButtonItem.h"
#include "app/controls/FadePicture.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/PaintedItem.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/TextItem.h"
#include "app/controls/ViewAnimation.h"
#include "app/table/BetButtonItem.h"
#include "app/table/BettingView.h"
#include "app/table/FoldCardsCV.h"
#include "app/table/PokerSlider.h"
#include "app/table/PreBetButton.h"
#include "app/table/PreBettingView.h"
#include "engine/connection/Card.h"
#include "engine/connection/FramesBehind.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/lobby/LimitType.h"
#include "engine/lobby/Player.h"
#include "engine/table/BetManager.h"
#include "engine/table/GameStatus.h"
#include "tests/engine/table/HandFlowFixture.h"
#include "tests/support/widgets/ItemClicks.h"
#include "tests/support/widgets/PaintedArea.h"
#include "tests/support/widgets/ReaderEvents.h"
#include "tests/support/TurnTokens.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

namespace varnel {
namespace {

using tessaly::LocalizationKeys;
using tessaly::PreAction;
using tessaly::TableManager;

class BettingBarTest : public tessaly::testing::ConnectedHandFlowFixture {
protected:
    void SetUp() override
    {
        ConnectedHandFlowFixture::SetUp();
        table = openTable();
        TableManager::shared().handleInfo(snapshot(
            tableId, QJsonArray{seat(me, "Me", 100000), seat(8, "Bob", 100000), seat(9, "Cy", 100000)}));
    }
    void TearDown() override
    {
        barHost.reset();
        strip.reset();
        canvas.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConnectedHandFlowFixture::TearDown();
    }

    // A bar over the whole of a surface of its size, in a window of its own
    // that holds the surface and the amount field.
    BettingView& makeBar()
    {
        barHost = std::make_unique<QWidget>();
        barHost->resize(320, 173);
        barSurface = new ItemCanvas(barHost.get());
        barSurface->setGeometry(barHost->rect());
        barHost->show();
        bar = new BettingView(*barSurface, *barHost);
        bar->setTableID(tableId);
        bar->setupBetManager();
        bar->setGeometry(QRect(0, 0, 320, 173));
        bar->show();
        return *bar;
    }

    // minimumBet, minimumRaise, maximumRaise; balance, already bet, pot, highest bet.
    void myTurn(qint64 minimumBet, qint64 minimumRaise, qint64 maximumRaise, qint64 balance = 100000,
                qint64 alreadyBet = 0, qint64 pot = 150, qint64 highestBet = 100)
    {
        TableManager::shared().handlePlayerTurnChange(
            turn(me, minimumBet, minimumRaise, maximumRaise, balance, alreadyBet, pot, highestBet));
        bar->reloadState();
    }

    void typeAmount(const QString& text)
    {
        QApplication::setActiveWindow(barHost.get());
        bar->amountTextField()->setFocus();
        bar->amountTextField()->selectAll();
        QTest::keyClicks(bar->amountTextField(), text);
    }

    // A bar in a window of the test's, hidden between turns, over the
    // table surface that paints its controls, which spans the window.
    BettingView* barIn(QWidget& host) const
    {
        host.resize(400, 250);
        auto* surface = new ItemCanvas(&host);
        surface->setGeometry(host.rect());
        auto* view = new BettingView(*surface, host);
        view->setTableID(tableId);
        view->setupBetManager();
        view->setGeometry(QRect(40, 40, 320, 173));
        view->hide();
        return view;
    }

    // The user's turn at a bar in a window of the test's.
    void myTurnAt(BettingView& view)
    {
        TableManager::shared().handlePlayerTurnChange(turn(me, 100, 200, 100000, 100000, 0, 150, 100));
        view.reloadState();
        ASSERT_TRUE(view.isActive());
    }

    static QString text(QWidget* widget) { return static_cast<QAbstractButton*>(widget)->text(); }

    // A shown strip on a surface of the test's, where a window of that size
    // places it.
    PreBettingView& makeStrip()
    {
        canvas = std::make_unique<ItemCanvas>();
        canvas->resize(340, 60);
        strip = std::make_unique<PreBettingView>(*canvas);
        strip->setGeometry(QRect(10, 5, 320, 50));
        strip->show();
        return *strip;
    }

    // The pointer moved over a surface, straight to it: another window may
    // lie under the pointer.
    static void moveOn(ItemCanvas& surface, const QPointF& at, Qt::MouseButtons held = Qt::NoButton)
    {
        QMouseEvent move(QEvent::MouseMove, at, surface.mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&surface, &move);
    }

    // A box pressed as the player does: a click at its place on the surface.
    void click(PreBetButton* box) const
    {
        QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, box->rect().center().toPoint());
    }

    std::shared_ptr<tessaly::ActiveTableModel> table;
    // The window of makeBar's bar; it holds the surface, the bar and its
    // field.
    std::unique_ptr<QWidget> barHost;
    ItemCanvas* barSurface = nullptr;
    BettingView* bar = nullptr;
    std::unique_ptr<ItemCanvas> canvas;
    std::unique_ptr<PreBettingView> strip;
};

TEST_F(BettingBarTest, FoldCallAndRaiseSendBidsWithTheirExactTexts)
{
    makeBar();
    myTurn(100, 200, 100000);
    EXPECT_TRUE(bar->isActive());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->callButton()->text(), LocalizationKeys::call() + QStringLiteral("\n1.00 $"));
    EXPECT_EQ(bar->betButton()->text(), LocalizationKeys::raise() + QStringLiteral("\n2.00 $"));
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("2.00")) << "the manager's refresh: the minimum raise";
    EXPECT_EQ(bar->slider()->value(), 0);
    EXPECT_TRUE(bar->betButtonA()->isVisible());
    EXPECT_FALSE(bar->betButton()->accessibleName().isEmpty());

    // One decision a turn: each goes out on a turn of its own.
    testing::clickItem(*bar->foldButton());
    myTurn(100, 200, 100000);
    testing::clickItem(*bar->callButton());
    myTurn(100, 200, 100000);
    testing::clickItem(*bar->plusButton());
    testing::clickItem(*bar->betButton());
    // Plus steps one blind (50) up from the minimum raise.
    EXPECT_EQ(bids(3), (QStringList{bidText(tableId, -1, 1233), bidText(tableId, 100, 1233),
                                    bidText(tableId, 250, 1233)}));
}

TEST_F(BettingBarTest, KeyboardShortcutsAndReturnInTheAmountField)
{
    makeBar();
    myTurn(100, 200, 100000);
    QApplication::setActiveWindow(barHost.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(barHost.get()));
    barSurface->setFocus();
    QTest::keyClick(barSurface, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, 100, 1233)});
    myTurn(100, 200, 100000);
    typeAmount(QStringLiteral("5"));
    QTest::keyClick(bar->amountTextField(), Qt::Key_Return);
    myTurn(100, 200, 100000);
    barSurface->setFocus();
    QTest::keyClick(barSurface, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(bids(3), (QStringList{bidText(tableId, 100, 1233), bidText(tableId, 500, 1233),
                                    bidText(tableId, -1, 1233)}));
}

// The keys that press Fold, Call and Raise from anywhere in the window are
// found by a reader: as each button's key binding beside Space, and in its
// description.
TEST_F(BettingBarTest, AReaderFindsTheBarsShortcuts)
{
    makeBar();
    myTurn(100, 200, 100000);
    const std::pair<PaintedItem*, QString> cases[] = {
        {bar->foldButton(), QStringLiteral("Alt+F")},
        {bar->callButton(), QStringLiteral("Alt+C")},
        {bar->betButton(), QStringLiteral("Alt+R")},
    };
    for (const auto& [button, keys] : cases) {
        SCOPED_TRACE(keys.toStdString());
        QAccessibleInterface* reader = barSurface->accessibleItem(button);
        ASSERT_NE(reader, nullptr);
        ASSERT_NE(reader->actionInterface(), nullptr);
        EXPECT_EQ(reader->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                  (QStringList{QStringLiteral("Space"), keys}));
        EXPECT_EQ(reader->text(QAccessible::Description), LocalizationKeys::readerShortcut().arg(keys));
    }
    // The others have no key of their own.
    QAccessibleInterface* plus = barSurface->accessibleItem(bar->plusButton());
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{QStringLiteral("Space")});
    EXPECT_TRUE(plus->text(QAccessible::Description).isEmpty());
}

TEST_F(BettingBarTest, TheUsersTurnTakesTheKeyboardUnlessTheChatHasIt)
{
    // A window with the bar and a chat line beside it.
    QWidget window;
    auto* chat = new QLineEdit(&window);
    auto* surface = new ItemCanvas(&window);
    surface->setGeometry(0, 0, 320, 220);
    surface->lower();
    auto* own = new BettingView(*surface, window);
    own->setTableID(tableId);
    own->setupBetManager();
    own->setGeometry(QRect(0, 40, 320, 173));
    window.resize(320, 220);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The game window takes the first focus from the chat when it shows.
    chat->clearFocus();
    const auto turnOfMine = [&](qint64 minimumBet, qint64 minimumRaise, qint64 maximumRaise) {
        TableManager::shared().handlePlayerTurnChange(turn(me, minimumBet, minimumRaise, maximumRaise, 100000, 0, 150, 100));
        own->reloadState();
    };

    // The turn comes: the amount is in the field, selected, so typing
    // replaces it and Return raises.
    turnOfMine(100, 200, 100000);
    EXPECT_EQ(QApplication::focusWidget(), own->amountTextField());
    EXPECT_EQ(own->amountTextField()->selectedText(), QStringLiteral("2.00"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    EXPECT_EQ(own->betButton()->text(), LocalizationKeys::raise() + QStringLiteral("\n3.00 $"));

    // The next turn's amount replaces what the field still held.
    turnOfMine(100, 400, 100000);
    EXPECT_EQ(own->amountTextField()->text(), QStringLiteral("4.00"));
    EXPECT_EQ(own->amountTextField()->selectedText(), QStringLiteral("4.00"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, 500, 1233)});

    // Typing in the chat keeps the keyboard there.
    chat->setFocus();
    turnOfMine(100, 200, 100000);
    EXPECT_EQ(QApplication::focusWidget(), chat);
    EXPECT_EQ(own->amountTextField()->text(), QStringLiteral("2.00"));

    // No amount to choose: the call button has it.
    own->amountTextField()->setFocus();
    turnOfMine(-1, 0, 700);
    EXPECT_EQ(QApplication::focusWidget(), surface);
    EXPECT_EQ(surface->focusedItem(), own->callButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(bids(2).last(), bidText(tableId, 700, 1233));
}

TEST_F(BettingBarTest, TypedAmountsEnableTheBetButtonOnlyWhenValid)
{
    makeBar();
    myTurn(100, 100, 5000, 9000);
    tessaly::BetManager& manager = *bar->manager();

    typeAmount(QStringLiteral("1,5"));
    EXPECT_TRUE(bar->betButton()->isEnabled());
    EXPECT_TRUE(bar->validTextAmount());
    EXPECT_EQ(manager.currentBetValue(), 150);
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("1,5")) << "a focused field keeps what was typed";
    EXPECT_EQ(bar->betButton()->text(), LocalizationKeys::raise() + QStringLiteral("\n1.50 $"));

    typeAmount(QStringLiteral("1.555"));
    EXPECT_FALSE(bar->betButton()->isEnabled());
    EXPECT_FALSE(bar->validTextAmount());
    EXPECT_EQ(manager.currentBetValue(), 155) << "the last valid amount typed; the invalid one never becomes the bet";
    QTest::keyClick(bar->amountTextField(), Qt::Key_Return);

    typeAmount(QStringLiteral("1,555"));
    EXPECT_FALSE(bar->betButton()->isEnabled()) << "one thousand five hundred and more, while typed";
    bar->amountTextField()->clearFocus();
    EXPECT_TRUE(bar->betButton()->isEnabled());
    EXPECT_EQ(manager.currentBetValue(), 5000) << "as typing ends: the maximum raise";
    EXPECT_EQ(bar->slider()->value(), 100);

    // A maximum raise of the whole stack: typing the stack, or more, is refused.
    myTurn(100, 100, 9000, 9000);
    typeAmount(QStringLiteral("90"));
    EXPECT_FALSE(bar->betButton()->isEnabled()) << "the whole balance";
    typeAmount(QStringLiteral("1,555"));
    EXPECT_FALSE(bar->betButton()->isEnabled()) << "capped onto the whole balance";
    EXPECT_EQ(bids(0), QStringList{}) << "Return with an invalid amount sent nothing";
    EXPECT_TRUE(bidsAfterQuietPeriod().isEmpty());
}

// Ruled: at every key's end the field reads the amount the bet button reads
// and Return sends, or an amount the button is off for. What the player
// types stays as typed, so that he can finish typing: a number above the
// largest raise or below the smallest, and what is on the way to a number,
// leave the button off until typing ends, where they read as the largest or
// the smallest raise (or the button's amount), and that Return sends
// nothing yet.
TEST_F(BettingBarTest, RulingTheFieldReadsTheAmountTheButtonSends)
{
    makeBar();
    table->summary->limit = tessaly::rawValue(tessaly::LimitType::potLimit);
    // 0.20 to call into 0.30: a pot-limit raise goes from 0.40 to 0.70.
    myTurn(20, 40, 100000, 100000, 0, 70);
    typeAmount(QStringLiteral("5.00"));
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("5.00")) << "as typed";
    EXPECT_FALSE(bar->betButton()->isEnabled());
    // Above the largest raise: Return shows the largest raise, sends nothing
    // and says why; the next Return sends what the field now reads.
    QTest::keyClick(bar->amountTextField(), Qt::Key_Return);
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("0.70"));
    EXPECT_EQ(bar->betButton()->text(), LocalizationKeys::raise() + QStringLiteral("\n0.70 $"));
    EXPECT_TRUE(bar->betButton()->isEnabled());
    ASSERT_TRUE(bar->notSentNotice()->isVisible());
    EXPECT_EQ(bar->notSentNotice()->text(),
              QStringLiteral("The largest raise is 0.70 $: the field now reads it, Enter bets it."));
    EXPECT_TRUE(bidsAfterQuietPeriod().isEmpty());
    QTest::keyClick(bar->amountTextField(), Qt::Key_Return);
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, 70, 1233)});

    struct Keys {
        const char* typed;
        const char* field;
        bool betOn;
    };
    myTurn(20, 40, 100000, 100000, 0, 70);
    for (const Keys& keys : {Keys{"1", "1", false}, Keys{"0.7", "0.7", true}, Keys{"0.70", "0.70", true},
                             Keys{"0.705", "0.705", false}, Keys{"0.9", "0.9", false}, Keys{"0.", "0.", false},
                             Keys{".", ".", false}, Keys{"0.3", "0.3", false}, Keys{"0.555", "0.555", false},
                             Keys{"0,5", "0,5", true}, Keys{"0.60", "0.60", true}}) {
        SCOPED_TRACE(keys.typed);
        typeAmount(QString::fromLatin1(keys.typed));
        EXPECT_EQ(bar->amountTextField()->text(), QString::fromLatin1(keys.field));
        EXPECT_EQ(bar->betButton()->isEnabled(), keys.betOn);
    }
    EXPECT_EQ(bar->betButton()->text(), LocalizationKeys::raise() + QStringLiteral("\n0.60 $"))
        << "the last amount the field read as a bet";

    // Below the smallest raise: Return shows the smallest raise, sends
    // nothing and says why; the next Return sends what the field now reads.
    EXPECT_FALSE(bar->notSentNotice()->isVisible());
    typeAmount(QStringLiteral("0.3"));
    QTest::keyClick(bar->amountTextField(), Qt::Key_Return);
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("0.40"));
    EXPECT_EQ(bar->betButton()->text(), LocalizationKeys::raise() + QStringLiteral("\n0.40 $"));
    EXPECT_TRUE(bar->betButton()->isEnabled());
    ASSERT_TRUE(bar->notSentNotice()->isVisible());
    EXPECT_EQ(bar->notSentNotice()->text(),
              QStringLiteral("The smallest raise is 0.40 $: the field now reads it, Enter bets it."));
    // Ruled: a change of language turned the line into the one for a
    // decision the connection could not take. It says the same in the new
    // words.
    tessaly::Settings::shared().setLanguage(QStringLiteral("de"));
    tessaly::postNotification(tessaly::NotificationNames::languageChange);
    EXPECT_EQ(bar->notSentNotice()->text(),
              QStringLiteral("Die kleinste Erhöhung ist 0.40 $: Der Betrag lautet jetzt so, Enter setzt ihn."));
    tessaly::Settings::shared().setLanguage(QStringLiteral("en"));
    tessaly::postNotification(tessaly::NotificationNames::languageChange);
    EXPECT_EQ(bidsAfterQuietPeriod().size(), 1);
    QTest::keyClick(bar->amountTextField(), Qt::Key_Return);
    EXPECT_EQ(bids(2).last(), bidText(tableId, 40, 1233));
    EXPECT_FALSE(bar->notSentNotice()->isVisible()) << "the bet went";

    // Letters are refused as they are typed; the keyboard leaving the field
    // ends typing too: a text that is no amount reads as the button's amount.
    myTurn(20, 40, 100000, 100000, 0, 70);
    typeAmount(QStringLiteral("0.6x"));
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("0.6"));
    EXPECT_TRUE(bar->betButton()->isEnabled());
    typeAmount(QStringLiteral("abc"));
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("0.6"));
    typeAmount(QStringLiteral("."));
    EXPECT_FALSE(bar->betButton()->isEnabled());
    bar->amountTextField()->clearFocus();
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("0.60"));
    EXPECT_TRUE(bar->betButton()->isEnabled());
    typeAmount(QStringLiteral("0.1"));
    bar->amountTextField()->clearFocus();
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("0.40"));
    EXPECT_EQ(bar->manager()->currentBetValue(), 40);
}

TEST_F(BettingBarTest, AnnouncedBetValuesOfThisTableOnly)
{
    makeBar();
    myTurn(100, 200, 1000);
    typeAmount(QStringLiteral("3"));
    // A value announced while the player types moves the slider and the
    // title but leaves the field as typed.
    bar->manager()->setCurrentBetValue(600);
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("3"));
    EXPECT_EQ(bar->betButton()->text(), LocalizationKeys::raise() + QStringLiteral("\n6.00 $"));
    EXPECT_EQ(bar->slider()->value(), 50);

    bar->amountTextField()->clearFocus();
    tessaly::BetManager other;
    other.tableID = tableId + 1;
    other.setCurrentBetValue(900);
    EXPECT_EQ(bar->betButton()->text(), LocalizationKeys::raise() + QStringLiteral("\n6.00 $"));
    EXPECT_EQ(bar->slider()->value(), 50);

    // Controls that end editing: the field follows the manager again.
    testing::clickItem(*bar->minusButton());
    EXPECT_EQ(bar->manager()->currentBetValue(), 550);
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("5.50"));
    bar->slider()->setValue(100);
    EXPECT_EQ(bar->manager()->currentBetValue(), 1000);
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("10.00"));
}

TEST_F(BettingBarTest, PresetsFollowTheRoundAndSetTheirAmounts)
{
    makeBar();
    table->summary->gameStatus = std::make_shared<tessaly::GameStatus>(tessaly::GameStatusType::preFlop, tessaly::JsonReader());
    myTurn(100, 200, 100000, 100000, 0, 1000);
    ASSERT_TRUE(table->showBlindButtons());
    EXPECT_EQ(bar->betButtonA()->text(), QStringLiteral("2BB"));
    testing::clickItem(*bar->betButtonB());
    EXPECT_EQ(bar->manager()->currentBetValue(), 300);

    table->hadRaiseThisRound = true;
    myTurn(100, 200, 100000, 100000, 0, 1000);
    EXPECT_EQ(bar->betButtonA()->text(), QStringLiteral("1/2"));
    EXPECT_EQ(bar->betButtonB()->text(), LocalizationKeys::pot());
    testing::clickItem(*bar->betButtonA());
    EXPECT_EQ(bar->manager()->currentBetValue(), 500);
    testing::clickItem(*bar->maxButton());
    EXPECT_EQ(bar->manager()->currentBetValue(), 100000);
}

TEST_F(BettingBarTest, OnlyTheUsersUnplayedTurnShowsTheBar)
{
    makeBar();
    myTurn(-1, 0, 700);
    EXPECT_EQ(bar->callButton()->text(), LocalizationKeys::allIn());
    EXPECT_FALSE(bar->betButton()->isVisible());
    EXPECT_FALSE(bar->amountTextField()->isVisible());
    testing::clickItem(*bar->callButton());
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, 700, 1233)});
    bar->reloadState();
    EXPECT_TRUE(bar->isActive()) << "the decision sent shows until the server's next turn";
    EXPECT_EQ(bar->sentButton(), bar->callButton());

    myTurn(100, 0, 900);
    EXPECT_TRUE(bar->betButton()->isVisible());
    EXPECT_EQ(bar->betButton()->text(), LocalizationKeys::allIn());
    testing::clickItem(*bar->betButton());
    EXPECT_EQ(bids(2).last(), bidText(tableId, 900, 1233)) << "the maximum raise the refresh made the bet";

    TableManager::shared().handlePlayerTurnChange(turn(8, 100, 200, 1000, 1000, 0, 150, 100));
    bar->reloadState();
    EXPECT_FALSE(bar->isActive());
    EXPECT_FALSE(bar->isVisible()) << "hidden as it starts to fade out";
}

// Ruled: a slow server left the bar live after a click, and each further
// click, shortcut or Return sent another decision for the same turn (the
// server played them on the next streets). Once one goes out the bar shows
// it as sent and sends nothing more until the server's next turn.
TEST_F(BettingBarTest, RulingOneDecisionATurnUntilTheServerAnswers)
{
    makeBar();
    myTurn(100, 200, 100000);
    QApplication::setActiveWindow(barHost.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(barHost.get()));
    testing::clickItem(*bar->callButton());
    EXPECT_EQ(bar->sentButton(), bar->callButton());
    EXPECT_TRUE(bar->callButton()->hovered()) << "lit";
    for (PaintedItem* control : bar->items())
        EXPECT_FALSE(control->isEnabled()) << control->accessibleName().toStdString();
    EXPECT_FALSE(bar->amountTextField()->isEnabled());

    testing::clickItem(*bar->callButton());
    testing::clickItem(*bar->betButton());
    testing::clickItem(*bar->foldButton());
    QTest::keyClick(barSurface, Qt::Key_C, Qt::AltModifier);
    QTest::keyClick(barSurface, Qt::Key_R, Qt::AltModifier);
    QTest::keyClick(bar->amountTextField(), Qt::Key_Return);
    bar->manager()->callAction(tessaly::testing::tokenAt(*bar->manager()->tableID));
    bar->manager()->foldAction(tessaly::testing::tokenAt(*bar->manager()->tableID));
    bar->setHoveredPoint(bar->foldButton()->rect().center());
    EXPECT_TRUE(bar->callButton()->hovered()) << "the pointer moving on leaves the sent decision lit";
    EXPECT_FALSE(bar->foldButton()->hovered());
    // A table event that leaves the turn as it was keeps the bar as sent.
    bar->reloadState();
    EXPECT_TRUE(bar->isActive());
    EXPECT_EQ(bar->sentButton(), bar->callButton());
    EXPECT_EQ(bidsAfterQuietPeriod(), QStringList{bidText(tableId, 100, 1233)});

    // The server's next turn for the player: the bar is live again, nothing lit.
    myTurn(0, 200, 100000);
    EXPECT_EQ(bar->sentButton(), nullptr);
    EXPECT_FALSE(bar->callButton()->hovered());
    EXPECT_TRUE(bar->amountTextField()->isEnabled());
    EXPECT_TRUE(bar->betButton()->isEnabled());
    // A fold confirmed after its question counts as the turn's decision too.
    tessaly::Settings::shared().saveWarnWhenFoldingTo(true);
    testing::clickItem(*bar->foldButton());
    EXPECT_EQ(bar->sentButton(), nullptr) << "asked, not sent";
    ASSERT_EQ(alerts->alerts.size(), 1u);
    alerts->pressOk();
    EXPECT_EQ(bar->sentButton(), bar->foldButton());
    testing::clickItem(*bar->callButton());
    EXPECT_EQ(bidsAfterQuietPeriod(), (QStringList{bidText(tableId, 100, 1233), bidText(tableId, -1, 1233)}));

    // Another player's turn: the bar fades out, dark.
    TableManager::shared().handlePlayerTurnChange(turn(8, 100, 200, 1000, 1000, 0, 150, 100));
    bar->reloadState();
    EXPECT_FALSE(bar->isActive());
    EXPECT_FALSE(bar->foldButton()->hovered());
}

// A pre-action played when the turn comes is that turn's decision: nothing
// from the bar follows it.
TEST_F(BettingBarTest, RulingAnArmedPreActionIsTheTurnsOneDecision)
{
    makeBar();
    TableManager::shared().handlePlayerTurnChange(turn(8, 40, 80, 1000, 1000, 0, 60, 40));
    table->playerTurn->setPreActionStatus(PreAction::fold);
    table->playerTurn->preActionMoneyBalance = 40;
    TableManager::shared().handlePlayerTurnChange(turn(me, 40, 80, 1000, 1000, 0, 60, 40));
    bar->reloadState();
    bar->manager()->callAction(tessaly::testing::tokenAt(*bar->manager()->tableID));
    bar->manager()->setCurrentBetValue(500);
    bar->manager()->betAction(tessaly::testing::tokenAt(*bar->manager()->tableID));
    EXPECT_EQ(bidsAfterQuietPeriod(), QStringList{bidText(tableId, -1, 1233)});
}

TEST_F(BettingBarTest, ALitButtonGoesDarkWhenTheBarHides)
{
    makeBar();
    myTurn(100, 200, 100000);
    bar->setHoveredPoint(bar->foldButton()->rect().center());
    ASSERT_TRUE(bar->foldButton()->hovered());
    // The bar hides with the pointer still over Fold: no leave comes.
    TableManager::shared().handlePlayerTurnChange(turn(8, 100, 200, 1000, 1000, 0, 150, 100));
    bar->reloadState();
    clock().advance(BettingView::fadeMs);
    ASSERT_FALSE(bar->isVisible());
    EXPECT_FALSE(bar->foldButton()->hovered());
    EXPECT_EQ(bar->hoveredCell(), nullptr);
    myTurn(100, 200, 100000);
    EXPECT_FALSE(bar->foldButton()->hovered()) << "shown again with the pointer elsewhere";
}

// The "Folded" hand shares the bar's place: it was drawn over the half-faded
// bar; it shows once the bar has faded out. Nothing of it is drawn while the
// bar or its fading picture is: the window shows there what it shows
// without the hand.
TEST_F(BettingBarTest, TheFoldedHandShowsOnceTheBarHasFadedOut)
{
    QWidget host;
    BettingView* view = barIn(host);
    FoldCardsCV folded(*view->canvas());
    // At the bar's lower right corner, as in the window.
    const QRect bar = view->geometry();
    const QRect place(bar.right() + 1 - 220, bar.bottom() + 1 - 100, 220, 100);
    folded.setPlace(place);
    folded.showAfter(view);
    host.show();
    const auto shown = [&] { return host.grab(place).toImage(); };
    tessaly::Player* user = table->info->myPlayer();
    user->cards = tessaly::CardList{
        std::make_shared<tessaly::Card>(tessaly::CardType::hearts, tessaly::CardNumberType::Ace, false, false),
        std::make_shared<tessaly::Card>(tessaly::CardType::clubs, tessaly::CardNumberType(10), false, false)};
    // The user folds at his turn and the turn passes on; the bar fades out.
    const auto foldAndPass = [&](bool handShown) {
        myTurnAt(*view);
        clock().advance(BettingView::fadeMs);
        testing::clickItem(*view->foldButton());
        user->hasFolded = handShown;
        folded.update(table.get());
        EXPECT_FALSE(folded.isVisible()) << "the fold shows as sent in the bar";
        TableManager::shared().handlePlayerTurnChange(turn(8, 100, 200, 1000, 1000, 0, 150, 100));
        view->reloadState();
        folded.update(table.get());
        clock().advance(BettingView::fadeMs / 2);
        EXPECT_FALSE(folded.isVisible()) << "the bar half faded";
    };

    foldAndPass(false);
    const QImage halfFaded = shown();
    clock().advance(BettingView::fadeMs);
    const QImage faded = shown();

    foldAndPass(true);
    EXPECT_EQ(shown(), halfFaded) << "nothing of the hand over the half-faded bar";
    clock().advance(BettingView::fadeMs);
    ASSERT_FALSE(view->isVisible());
    EXPECT_TRUE(folded.isVisible());
    EXPECT_NE(shown(), faded) << "the hand drawn once the bar has faded out";

    // The bar back while the hand is still folded: the hand gives way at once.
    myTurnAt(*view);
    EXPECT_FALSE(folded.isVisible());
    // The next hand's turn: the bar is back, the folded hand is not drawn over it.
    user->hasFolded = false;
    folded.update(table.get());
    EXPECT_FALSE(folded.isVisible());
}

// Ruled: the field shows what will be sent. A typed amount above the
// pot-limit cap stayed in the field while the button raised to the cap. The
// button is off while the field reads it; as typing ends (the keyboard going
// elsewhere, Return, Alt+R) it reads as the cap, and that Return or Alt+R
// sends nothing yet.
TEST_F(BettingBarTest, RulingAnAmountTypedAboveThePotLimitReadsAsTheCapAsTypingEnds)
{
    table->summary->limit = 2;
    makeBar();
    myTurn(20, 40, 1000, 1000, 0, 70, 20);
    QApplication::setActiveWindow(barHost.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(barHost.get()));
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"the keyboard elsewhere", [&] { bar->amountTextField()->clearFocus(); }},
        {"Return", [&] { QTest::keyClick(bar->amountTextField(), Qt::Key_Return); }},
        {"Alt+R", [&] { QTest::keyClick(bar->amountTextField(), Qt::Key_R, Qt::AltModifier); }},
    };
    for (const auto& [ending, end] : endings) {
        SCOPED_TRACE(ending);
        typeAmount(QStringLiteral("1.50"));
        EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("1.50")) << "as typed";
        EXPECT_FALSE(bar->betButton()->isEnabled());
        end();
        EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("0.70"));
        EXPECT_EQ(bar->betButton()->text(), LocalizationKeys::raise() + QStringLiteral("\n0.70 $"));
        EXPECT_TRUE(bar->betButton()->isEnabled());
    }
    EXPECT_TRUE(bidsAfterQuietPeriod().isEmpty());
    QTest::keyClick(bar->amountTextField(), Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, 70, 1233)});
}

// A typed amount the bar rewrites as typing ends is not changed silently:
// a reader hears the amount it reads now and why, once, in the player's
// language; an amount kept as typed is not told.
TEST_F(BettingBarTest, RulingAnAmountChangedAsTypingEndsIsToldToAReader)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    table->summary->limit = 2;
    makeBar();
    myTurn(20, 40, 1000, 1000, 0, 70, 20);
    struct Case {
        const char* language;
        const char* typed;
        bool byReturn;
        const char* heard;
    };
    const Case cases[] = {
        {"en", "1.50", true, "Bet changed to 0.70 $: the most allowed."},
        {"en", "1.50", false, "Bet changed to 0.70 $: the most allowed."},
        {"en", "0.1", true, "Bet changed to 0.40 $: the least allowed."},
        {"en", "0.1", false, "Bet changed to 0.40 $: the least allowed."},
        {"de", "9", true, "Einsatz auf 0.70 $ geändert: der höchste erlaubte."},
        {"ru", "0.2", false, "Ставка изменена на 0.40 $: минимально допустимая."},
        {"en", "0.50", false, nullptr},
        {"en", "0.50", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.typed + (c.byReturn ? " Return" : " elsewhere"));
        tessaly::Settings::shared().setLanguage(QString::fromLatin1(c.language));
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        testing::ReaderEvents reader;
        typeAmount(QString::fromLatin1(c.typed));
        clock().advance(0);
        EXPECT_EQ(reader.spoken(), QStringList{}) << "nothing while he types";
        if (c.byReturn)
            QTest::keyClick(bar->amountTextField(), Qt::Key_Return);
        else
            bar->amountTextField()->clearFocus();
        clock().advance(0);
        EXPECT_EQ(reader.spoken(), c.heard ? QStringList{QString::fromUtf8(c.heard)} : QStringList{});
    }
    tessaly::Settings::shared().setLanguage(QStringLiteral("en"));
    tessaly::postNotification(tessaly::NotificationNames::languageChange);
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, 50, 1233)}) << "only the amount kept as typed went";
}

// Ruled: a turn whose maximum raise is -1 started the bar at -1; Raise
// folded and a typed 12.00 became -1. It starts at the minimum raise and
// raises to the amount typed.
TEST_F(BettingBarTest, RulingATurnWithoutAMaximumStartsAtTheMinimumAndBetsTheTypedAmount)
{
    makeBar();
    myTurn(0, 200, -1, 5000);
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("2.00"));
    EXPECT_EQ(bar->betButton()->text(), LocalizationKeys::bet() + QStringLiteral("\n2.00 $"));
    typeAmount(QStringLiteral("12"));
    EXPECT_TRUE(bar->betButton()->isEnabled());
    QTest::keyClick(bar->amountTextField(), Qt::Key_Return);
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, 1200, 1233)});
}

// A fade drew the bar's controls afresh at every frame; it draws them once
// into a picture and fades that, and draws them again when what they show
// changes.
TEST_F(BettingBarTest, AFadeDrawsTheControlsOnceUntilTheyChange)
{
    QWidget host;
    // Hidden between turns, the bar fades in on the player's turn.
    BettingView* view = barIn(host);
    host.show();
    myTurnAt(*view);
    clock().advance(BettingView::fadeMs / 2);
    const FadePicture* fade = view->fade();
    ASSERT_TRUE(fade && fade->isFading());
    ASSERT_GT(fade->opacity(), 0.0);
    ASSERT_LT(fade->opacity(), 1.0);

    const auto repaint = [&] {
        host.repaint();
        QCoreApplication::processEvents();
    };
    const int before = view->picturesTaken();
    repaint();
    EXPECT_EQ(view->picturesTaken(), before + 1) << "the first frame takes the picture";
    repaint();
    repaint();
    EXPECT_EQ(view->picturesTaken(), before + 1) << "the picture taken at the first frame fades over the bar";

    testing::clickItem(*view->plusButton());
    repaint();
    EXPECT_EQ(view->picturesTaken(), before + 2) << "a raised bet is drawn into the picture";
    repaint();
    EXPECT_EQ(view->picturesTaken(), before + 2);
    clock().advance(BettingView::fadeMs);
    EXPECT_FALSE(fade->isDrawn()) << "faded in, the surface draws the bar's controls";
    EXPECT_TRUE(view->callButton()->isPainted());
    EXPECT_TRUE(view->isVisible());

    TableManager::shared().handlePlayerTurnChange(turn(8, 100, 200, 1000, 1000, 0, 150, 100));
    view->reloadState();
    ASSERT_FALSE(view->isActive());
    EXPECT_DOUBLE_EQ(fade->opacity(), 1.0) << "the fade out starts from the shown bar";
}

// A frame of a fade repaints only the rows where the bar's picture draws:
// the gaps between its rows of controls stay as they were. A bar changed
// mid-fade is taken again at the next paint, and the frame after it shows it
// exactly as drawn afresh, with nothing left of the picture before.
TEST_F(BettingBarTest, AFadeFrameRepaintsOnlyWhereTheBarDraws)
{
    QWidget host;
    BettingView* view = barIn(host);
    ItemCanvas* surface = view->canvas();
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    myTurnAt(*view);
    QApplication::processEvents();
    const FadePicture* fade = view->fade();
    ASSERT_TRUE(fade && fade->isFadingIn());
    const QRect bar = view->geometry();
    const qint64 whole = qint64(bar.width()) * bar.height();
    const auto onScreen = [&] {
        QApplication::processEvents();
        const QPoint at = surface->mapTo(&host, bar.topLeft());
        return QGuiApplication::primaryScreen()
            ->grabWindow(host.winId(), at.x(), at.y(), bar.width(), bar.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto drawnAfresh = [&] { return host.grab(bar).toImage().convertToFormat(QImage::Format_RGB32); };

    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"a frame", [] {}},
        {"a frame after a raised bet", [&] { testing::clickItem(*view->plusButton()); }},
        {"the frame after it", [] {}},
    };
    for (const Step& step : steps) {
        const QImage before = onScreen();
        step.change();
        QApplication::processEvents();
        testing::PaintedArea painted(surface, bar);
        clock().advance(AnimationFrames::frameMs);
        const QImage shown = onScreen();
        // Before the bar is drawn afresh to compare.
        const qint64 area = painted.area;
        ASSERT_TRUE(fade->isFadingIn()) << step.name;
        EXPECT_NE(shown, before) << step.name << ": the fade moved on";
        EXPECT_EQ(shown, drawnAfresh()) << step.name;
        EXPECT_GT(area, 0) << step.name;
        EXPECT_LT(area, whole * 9 / 10) << step.name << ": the gaps between the rows stay";
    }
}

// Ruled: the bar fading out was drawn over the pre-action strip that shows
// in its place as the turn passes on, and caught mid-fade its buttons showed
// through the strip's boxes; each frame of the fade also drew the whole bar
// again. The table surface draws the bar's fading picture under the strip's
// boxes, and the bar's controls are not drawn while it fades.
TEST_F(BettingBarTest, RulingTheStripShownAsTheBarFadesOutLiesWholeOverIt)
{
    QWidget host;
    BettingView* view = barIn(host);
    const QRect barPlace = view->geometry();
    // The table surface under the bar, as in the window, with the strip over
    // the lower part of the bar.
    ItemCanvas* surface = view->canvas();
    surface->setAutoFillBackground(true);
    QPalette palette = surface->palette();
    palette.setColor(QPalette::Window, QColor(0x1b, 0x5e, 0x20));
    surface->setPalette(palette);
    surface->lower();
    PreBettingView boxes(*surface);
    boxes.setGeometry(QRect(barPlace.left(), barPlace.bottom() + 1 - 52, barPlace.width(), 52));
    host.show();
    myTurnAt(*view);
    clock().advance(BettingView::fadeMs);
    ASSERT_TRUE(view->isVisible());
    const QImage shown = host.grab().toImage();

    TableManager::shared().handlePlayerTurnChange(turn(8, 100, 200, 1000, 1000, 0, 150, 100));
    view->reloadState();
    boxes.show();
    const int taken = view->picturesTaken();
    FadePicture* fade = view->fade();
    ASSERT_TRUE(fade && fade->isFading());
    EXPECT_TRUE(fade->isDrawn());
    clock().advance(BettingView::fadeMs / 2);
    QApplication::processEvents();
    const QImage midFade = host.grab().toImage();
    clock().advance(BettingView::fadeMs);
    QApplication::processEvents();
    const QImage gone = host.grab().toImage();
    EXPECT_EQ(view->picturesTaken(), taken) << "the fade draws its picture, not the bar";
    for (PaintedItem* item : view->items())
        EXPECT_FALSE(item->isVisible()) << "the bar's controls are not drawn as it fades";
    EXPECT_FALSE(fade->isDrawn());

    // The boxes' bodies (inside their rounded ends and their soft edges).
    for (PreBetButton* box : {boxes.foldBox(), boxes.checkCallBox(), boxes.callAnyBox()}) {
        const QRect place = box->rect().toRect();
        const int end = place.height() / 2;
        const QRect body = place.adjusted(end, place.height() / 6, -end, -place.height() / 6);
        EXPECT_EQ(midFade.copy(body), gone.copy(body)) << "nothing of the bar over the boxes";
    }
    const QRect above(barPlace.left(), barPlace.top(), barPlace.width(), boxes.geometry().top() - barPlace.top());
    EXPECT_NE(midFade.copy(above), gone.copy(above)) << "the bar's top half fades";
    EXPECT_NE(midFade.copy(above), shown.copy(above)) << "half faded";

    // Overtaken mid-fade by the player's next turn: the fade jumps to its
    // end, and the bar is back whole at once.
    myTurnAt(*view);
    clock().advance(BettingView::fadeMs);
    TableManager::shared().handlePlayerTurnChange(turn(8, 100, 200, 1000, 1000, 0, 150, 100));
    view->reloadState();
    clock().advance(BettingView::fadeMs / 2);
    ASSERT_TRUE(fade->isDrawn());
    boxes.hide();
    myTurnAt(*view);
    EXPECT_FALSE(fade->isDrawn());
    EXPECT_TRUE(view->isVisible());
    QApplication::processEvents();
    // The buttons over the amount field (whose caret blinks by the clock).
    const QRect buttons(above.topLeft(), QSize(above.width(), view->amountTextField()->y() - barPlace.top()));
    EXPECT_EQ(host.grab().toImage().copy(buttons), shown.copy(buttons));
}

// Ruled: the bar shown and hidden again within a fade (a turn that passed on
// at once, a table catching up) faded back from where the fade had got to,
// drawing frames of a bar that was already gone. A fade that overtakes one
// under way jumps to its end, as does one while the client is behind its
// server, and one under way when it falls behind.
TEST_F(BettingBarTest, RulingAnOvertakenFadeJumpsToItsEndAndDrawsNothingFurther)
{
    QWidget host;
    BettingView* view = barIn(host);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const auto otherTurn = [&] {
        TableManager::shared().handlePlayerTurnChange(turn(8, 100, 200, 1000, 1000, 0, 150, 100));
        view->reloadState();
        ASSERT_FALSE(view->isActive());
    };
    // Frames of the clock, each drawn.
    const auto play = [this](int ms) {
        for (int at = 0; at < ms; at += AnimationFrames::frameMs) {
            clock().advance(AnimationFrames::frameMs);
            QApplication::processEvents();
        }
    };

    myTurnAt(*view);
    play(BettingView::fadeMs / 3);
    FadePicture* fade = view->fade();
    ASSERT_TRUE(fade && fade->isFading());
    otherTurn();
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(fade->isFading());
    EXPECT_FALSE(fade->isDrawn());
    int taken = view->picturesTaken();
    play(BettingView::fadeMs);
    EXPECT_EQ(view->picturesTaken(), taken) << "hidden while fading in, the bar is gone at once";

    myTurnAt(*view);
    play(BettingView::fadeMs + AnimationFrames::frameMs);
    ASSERT_FALSE(fade->isFading());
    otherTurn();
    play(BettingView::fadeMs / 3);
    ASSERT_TRUE(fade->isFading()) << "a bar faded in whole fades out";
    myTurnAt(*view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(fade->isFading());
    EXPECT_FALSE(fade->isDrawn());
    EXPECT_TRUE(view->callButton()->isPainted());
    taken = view->picturesTaken();
    play(BettingView::fadeMs);
    EXPECT_EQ(view->picturesTaken(), taken) << "shown again while fading out, the bar is there at once";

    otherTurn();
    tessaly::FramesBehind::shared().set(true);
    EXPECT_FALSE(fade->isDrawn()) << "falling behind ends the fade under way";
    myTurnAt(*view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(fade->isDrawn()) << "behind, the bar shows without a fade";
    taken = view->picturesTaken();
    play(BettingView::fadeMs);
    EXPECT_EQ(view->picturesTaken(), taken);
    tessaly::FramesBehind::shared().set(false);
}

// Fading in, the bar is one picture the table surface draws with an
// opacity, no widget over it; its controls are there at once for the
// pointer, the keyboard and a screen reader while the picture fades, and
// the amount field shows at once, over the picture.
TEST_F(BettingBarTest, TheSurfaceDrawsTheBarFadingInAndItsControlsTakeInputAtOnce)
{
    QWidget host;
    BettingView* view = barIn(host);
    ItemCanvas* surface = view->canvas();
    surface->setAutoFillBackground(true);
    QPalette palette = surface->palette();
    palette.setColor(QPalette::Window, QColor(0x1b, 0x5e, 0x20));
    surface->setPalette(palette);
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    myTurnAt(*view);
    clock().advance(BettingView::fadeMs);
    QApplication::processEvents();
    const QImage shown = host.grab().toImage();
    TableManager::shared().handlePlayerTurnChange(turn(8, 100, 200, 1000, 1000, 0, 150, 100));
    view->reloadState();
    clock().advance(BettingView::fadeMs);

    myTurnAt(*view);
    clock().advance(BettingView::fadeMs / 3);
    QApplication::processEvents();
    FadePicture* fade = view->fade();
    ASSERT_TRUE(fade->isFadingIn());
    for (PaintedItem* item : view->items())
        EXPECT_FALSE(item->isPainted()) << "the picture stands for " << item->accessibleName().toStdString();
    const QImage midFade = host.grab().toImage();
    for (PaintedItem* item : {static_cast<PaintedItem*>(view->callButton()), static_cast<PaintedItem*>(view->slider())}) {
        const QRect place = item->rect().toRect();
        EXPECT_NE(midFade.copy(place), shown.copy(place)) << item->accessibleName().toStdString() << " half faded in";
    }
    EXPECT_TRUE(view->amountTextField()->isVisible());
    EXPECT_TRUE(view->amountTextField()->hasFocus());

    // The pointer and a screen reader reach the controls under the picture.
    EXPECT_EQ(surface->itemAt(view->plusButton()->rect().center()), view->plusButton());
    testing::clickItem(*view->plusButton());
    EXPECT_EQ(view->manager()->currentBetValue(), 250);
    QAccessibleInterface* call = surface->accessibleItem(view->callButton());
    ASSERT_NE(call, nullptr);
    EXPECT_FALSE(call->state().invisible);
    ASSERT_NE(call->actionInterface(), nullptr);
    call->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, 100, 1233)});

    clock().advance(BettingView::fadeMs);
    EXPECT_FALSE(fade->isDrawn());
    for (PaintedItem* item : view->items())
        EXPECT_TRUE(item->isPainted()) << "faded in, the surface draws " << item->accessibleName().toStdString();
}

TEST_F(BettingBarTest, HoverFollowsTheFramesEvenOfHiddenButtons)
{
    makeBar();
    myTurn(-1, 0, 700);
    ASSERT_FALSE(bar->betButtonA()->isVisible());
    bar->setHoveredPoint(bar->betButtonA()->rect().center());
    EXPECT_EQ(bar->hoveredCell(), bar->betButtonA());
    EXPECT_TRUE(bar->betButtonA()->hovered());
    bar->setHoveredPoint(bar->callButton()->rect().center());
    EXPECT_FALSE(bar->betButtonA()->hovered());
    EXPECT_TRUE(bar->callButton()->hovered());
    bar->setHoveredPoint(std::nullopt);
    EXPECT_EQ(bar->hoveredCell(), nullptr);
    EXPECT_FALSE(bar->callButton()->hovered());
}

// The pointer resting on a button lights it, as the bar's own hover does.
TEST_F(BettingBarTest, ThePointerOnTheSurfaceLightsTheButtonUnderIt)
{
    makeBar();
    myTurn(100, 200, 100000);
    moveOn(*barSurface, bar->foldButton()->rect().center());
    EXPECT_TRUE(bar->foldButton()->hovered());
    EXPECT_EQ(bar->hoveredCell(), bar->foldButton());
    moveOn(*barSurface, bar->callButton()->rect().center());
    EXPECT_FALSE(bar->foldButton()->hovered());
    EXPECT_EQ(bar->hoveredCell(), bar->callButton());
}

// The slider painted by the surface takes what the slider widget took: the
// knob dragged to a place of the range, and Home and End.
TEST_F(BettingBarTest, TheSliderTakesTheDragAndHomeAndEnd)
{
    makeBar();
    myTurn(100, 200, 10200);
    PokerSlider* slider = bar->slider();
    ItemCanvas* surface = barSurface;
    const QRectF track = slider->rect();
    const int middle = qRound(track.center().y());
    const auto x = [&](double fraction) { return qRound(track.left() + 4 + fraction * (track.width() - 8)); };

    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(x(0), middle));
    moveOn(*surface, QPoint(x(0.5), middle), Qt::LeftButton);
    EXPECT_EQ(slider->value(), 50);
    moveOn(*surface, QPoint(x(1.2), middle), Qt::LeftButton);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(x(1.2), middle));
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(bar->manager()->currentBetValue(), 10200);
    EXPECT_EQ(bar->amountTextField()->text(), QStringLiteral("102.00"));

    surface->setFocusedItem(slider);
    surface->setFocus();
    QTest::keyClick(surface, Qt::Key_Home);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(bar->manager()->currentBetValue(), 200) << "the smallest raise";
    QTest::keyClick(surface, Qt::Key_End);
    EXPECT_EQ(bar->manager()->currentBetValue(), 10200) << "the largest raise";
}

// Every other move of the slider is a number of the bet's own steps, those
// of minus and plus (a blind, 50): the arrows one, Page Up and Down a tenth
// of the range, a wheel notch as many as a slider widget scrolls lines
// (a wheel turning in parts of a notch adds them up), a click held on the
// track a page at once and more while held. At a narrow range, where a step is a large part of the
// slider, it moves and stays as well as at a wide one.
TEST_F(BettingBarTest, RulingTheSliderMovesTheBetByItsOwnStepsAtAnyRange)
{
    makeBar();
    struct Range {
        const char* what;
        bool potLimit;
        qint64 upper;
        qint64 pot;
    };
    const Range ranges[] = {{"2.00 to 102.00", false, 10200, 150}, {"pot limit, 2.00 to 3.50", true, 100000, 350}};
    const int lines = QApplication::wheelScrollLines();
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.what);
        table->summary->limit = tessaly::rawValue(range.potLimit ? tessaly::LimitType::potLimit : tessaly::LimitType::noLimit);
        myTurn(100, 200, range.upper, 100000, 0, range.pot);
        const qint64 upper = range.potLimit ? range.pot : range.upper;
        const qint64 page = std::max<qint64>(1, (upper - 200) / 50 / 10);
        const auto moved = [&](qint64 from, qint64 steps) { return std::clamp<qint64>(from + 50 * steps, 200, upper); };
        PokerSlider* slider = bar->slider();
        ItemCanvas* surface = barSurface;
        surface->setFocusedItem(slider);
        surface->setFocus();
        const QPointF over = slider->rect().center();
        const auto wheel = [&](int eighths) {
            QWheelEvent turned(over, surface->mapToGlobal(over), QPoint(), QPoint(0, eighths), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(surface, &turned);
        };
        struct Case {
            const char* what;
            std::function<void()> move;
            qint64 steps;
        };
        const Case cases[] = {
            {"Right", [&] { QTest::keyClick(surface, Qt::Key_Right); }, 1},
            {"Up", [&] { QTest::keyClick(surface, Qt::Key_Up); }, 1},
            {"Left", [&] { QTest::keyClick(surface, Qt::Key_Left); }, -1},
            {"Page Up", [&] { QTest::keyClick(surface, Qt::Key_PageUp); }, page},
            {"Page Down", [&] { QTest::keyClick(surface, Qt::Key_PageDown); }, -page},
            {"an eighth of a notch, twice", [&] { wheel(15), wheel(15); }, 2 * 15 * lines / 120},
            {"and once more", [&] { wheel(15); }, 3 * 15 * lines / 120 - 2 * 15 * lines / 120},
            {"a notch down", [&] { wheel(-120); }, -lines},
        };
        qint64 expected = 200;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            c.move();
            flush();
            expected = moved(expected, c.steps);
            EXPECT_EQ(bar->manager()->currentBetValue(), expected);
            EXPECT_EQ(bar->amountTextField()->text(), QString::number(double(expected) / 100, 'f', 2));
            EXPECT_EQ(slider->value(), qRound(100.0 * double(expected - 200) / double(upper - 200)))
                << "the knob shows where the bet went";
        }

        // A click held on the track far right: a page at once, another
        // after half a second, then one every 50 ms until the knob comes
        // under the pointer; let go, nothing more.
        QTest::keyClick(surface, Qt::Key_Home);
        // (Clear of the plus button, which overlaps the slider's frame.)
        const QRectF track = slider->rect();
        const QPoint far(qRound(track.left() + 4 + 0.95 * (track.width() - 8)), qRound(track.center().y()));
        QTest::mousePress(surface, Qt::LeftButton, {}, far);
        EXPECT_EQ(bar->manager()->currentBetValue(), moved(200, page));
        clock().advance(499);
        EXPECT_EQ(bar->manager()->currentBetValue(), moved(200, page));
        clock().advance(1);
        EXPECT_EQ(bar->manager()->currentBetValue(), moved(200, 2 * page));
        clock().advance(50 * 40);
        const qint64 held = bar->manager()->currentBetValue();
        EXPECT_GE(held, std::min(upper, moved(200, 4 * page))) << "it repeats while held";
        EXPECT_GE(held, upper - 50 * page) << "up to the pointer";
        QTest::mouseRelease(surface, Qt::LeftButton, {}, far);
        QTest::keyClick(surface, Qt::Key_Home);
        clock().advance(1000);
        EXPECT_EQ(bar->manager()->currentBetValue(), 200) << "let go, it stays";

        // Plus held a second steps on from 300 ms every 100 ms, and once
        // more as it is let go, as the slider's own steps.
        const QPoint plus = bar->plusButton()->rect().center().toPoint();
        QTest::mousePress(surface, Qt::LeftButton, {}, plus);
        clock().advance(1000);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, plus);
        EXPECT_EQ(bar->manager()->currentBetValue(), moved(200, 9));
    }
}

TEST_F(BettingBarTest, APreActionArmedAt40PlaysOnTheUsersTurn)
{
    makeStrip();
    TableManager::shared().handlePlayerTurnChange(turn(8, 40, 80, 1000, 1000, 0, 60, 40));
    table->info->myPlayer()->moneyBid = 10;
    strip->update(table);
    EXPECT_EQ(strip->checkCallBox()->text(), LocalizationKeys::call().toUpper() + QStringLiteral("\n(0.30)"));
    EXPECT_EQ(strip->foldBox()->text(), LocalizationKeys::fold());

    click(strip->callAnyBox());
    EXPECT_EQ(table->playerTurn->getPreActionStatus(), PreAction::callAny);
    click(strip->checkCallBox());
    EXPECT_FALSE(strip->callAnyBox()->isChecked());
    EXPECT_EQ(table->playerTurn->getPreActionStatus(), PreAction::call);
    EXPECT_EQ(table->playerTurn->getPreActionMoneyBalance(), 40);

    TableManager::shared().handlePlayerTurnChange(turn(me, 40, 80, 1000, 1000, 10, 60, 40));
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, 40, 1233)});
}

TEST_F(BettingBarTest, PreActionBoxesShowAndClearWhatTheTurnHolds)
{
    makeStrip();
    TableManager::shared().handlePlayerTurnChange(turn(8, 0, 80, 1000, 1000, 0, 60, 0));
    strip->update(table);
    EXPECT_EQ(strip->foldBox()->text(), LocalizationKeys::checkNFold());
    EXPECT_EQ(strip->checkCallBox()->text(), LocalizationKeys::check());
    click(strip->foldBox());
    EXPECT_EQ(table->playerTurn->getPreActionStatus(), PreAction::checkFold);
    strip->update(table);
    EXPECT_TRUE(strip->foldBox()->isChecked()) << "shown again from the turn";
    // Space with the focus on the box presses it as a click does.
    ASSERT_EQ(canvas->focusedItem(), strip->foldBox());
    QTest::keyClick(canvas.get(), Qt::Key_Space);
    EXPECT_EQ(table->playerTurn->getPreActionStatus(), PreAction::none);
    EXPECT_EQ(table->playerTurn->getPreActionMoneyBalance(), 0);

    click(strip->checkCallBox());
    EXPECT_EQ(table->playerTurn->getPreActionStatus(), PreAction::check);
    // A bet drops the armed check: the boxes show what the new turn holds,
    // nothing armed, and now a call of 2.00.
    TableManager::shared().handlePlayerTurnChange(turn(9, 200, 400, 1000, 1000, 0, 260, 200));
    strip->update(table);
    EXPECT_EQ(table->playerTurn->getPreActionStatus(), PreAction::none);
    EXPECT_FALSE(strip->checkCallBox()->isChecked());
    EXPECT_FALSE(strip->foldBox()->isChecked());
    EXPECT_FALSE(strip->callAnyBox()->isChecked());
    EXPECT_EQ(strip->checkCallBox()->text(), LocalizationKeys::call().toUpper() + QStringLiteral("\n(2.00)"));
}

TEST_F(BettingBarTest, ArmingRules)
{
    using Box = PreBettingView::Box;
    struct Row {
        Box box;
        bool checked;
        qint64 own, highest;
        PreAction action;
        qint64 level;
    };
    const Row rows[] = {
        {Box::fold, true, 10, 40, PreAction::fold, 40},       {Box::fold, true, 40, 40, PreAction::checkFold, 40},
        {Box::checkCall, true, 10, 40, PreAction::call, 40},  {Box::checkCall, true, 0, 0, PreAction::check, 0},
        {Box::callAny, true, 40, 40, PreAction::callAny, 40}, {Box::callAny, false, 10, 40, PreAction::none, 0},
        {Box::fold, false, 10, 40, PreAction::none, 0},
    };
    for (const Row& row : rows) {
        const PreBettingView::Arming arming = PreBettingView::arm(row.box, row.checked, row.own, row.highest);
        EXPECT_EQ(arming.action, row.action);
        EXPECT_EQ(arming.level, row.level);
    }
    EXPECT_EQ(PreBettingView::boxFor(PreAction::checkFold), Box::fold);
    EXPECT_EQ(PreBettingView::boxFor(PreAction::check), Box::checkCall);
    EXPECT_EQ(PreBettingView::boxFor(PreAction::none), std::nullopt);
}

TEST_F(BettingBarTest, SkinWithoutCallAny)
{
    tessaly::Skin::shared().config().skinName = 120;
    PreBettingView& view = makeStrip();
    EXPECT_FALSE(view.callAnyBox()->isVisible());
    EXPECT_EQ(canvas->itemAt(view.callAnyBox()->rect().center()), nullptr) << "nor pressed where it would be";
    // A click before any table was given only flips the box.
    click(view.foldBox());
    EXPECT_TRUE(view.foldBox()->isChecked());
    EXPECT_EQ(table->playerTurn, nullptr);
}

} // namespace
} // namespace varnel
