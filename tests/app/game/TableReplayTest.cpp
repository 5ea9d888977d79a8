// A recorded hand asked for from a table's previous-hand badge, or picked
// from the lobby's hand-history list, sent by the scripted server, opened in
// the replay window and played through the replayer bar: start, pause, one
// step, play on to the end, and a stop in the middle of a second run.
#include "app/controls/ButtonItem.h"
#include "app/controls/LobbyFeatureButton.h"
#include "app/game/BottomReplayerView.h"
#include "app/game/TableReplayerControls.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/TableQuestions.h"
#include "app/lobby/LobbyTopHeader.h"
#include "app/shell/ContentWindow.h"
#include "app/shell/LobbyPanels.h"
#include "app/shell/PokerRootController.h"
#include "app/shell/WindowRegistry.h"
#include "app/table/ChatHeaderView.h"
#include "app/table/HandHistoryModel.h"
#include "app/table/HandHistoryView.h"
#include "app/table/HandView.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/PokerTableCardsCollection.h"
#include "app/table/TableActionControls.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/Player.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/TableInfo.h"
#include "tests/app/game/TableWindowFixture.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QAccessible>
#include <QApplication>
#include <QListView>
#include <QPointer>

#include <algorithm>

namespace varnel::testing {
namespace {

constexpr qint64 recordedHand = 9119;
constexpr qint64 unknownCodeHand = 9120;
constexpr qint64 noCodeHand = 9121;
constexpr qint64 replayTable = tessaly::TableManager::currentReplayerTableID;

QJsonObject event(const char* name, int type, QJsonObject fields = {})
{
    fields.insert("MsgTypeLog", QString::fromLatin1(name));
    fields.insert("MsgType", type);
    return fields;
}

QJsonObject seated(qint64 id, const char* name, qint64 money, int seat)
{
    QJsonObject data = player(id, QString::fromLatin1(name), money);
    data.insert("Rank", seat);
    return event("InfoPlayer", 9902, {{"PlayerData", data}});
}

QJsonObject card(int number, int suit)
{
    return {{"Number", number}, {"Suit", suit}};
}

// Ten events: the currency, the table, three players, the hand's start, the
// blinds, the flop and the end of the hand.
const QJsonArray replayEvents{
    event("InfoCurrency", 140, {{"Value", 3}}),
    event("InfoTable", 9900),
    seated(21, "Finn", 5000, 0),
    seated(22, "Gus", 6000, 2),
    seated(23, "Hana", 7000, 4),
    event("HandStart", 3, {{"Value", recordedHand}, {"Values", QJsonArray{0, 6}}}),
    event("BidSmallBlind", 12, {{"IdPlayer", 21}, {"Value", 50}, {"Value2", 4950}}),
    event("BidBigBlind", 13, {{"IdPlayer", 22}, {"Value", 100}, {"Value2", 5900}}),
    event("GameStatusChanged", 4, {{"Value", 3}, {"AllCards", QJsonArray{card(14, 0), card(9, 1), card(2, 2)}}}),
    event("EndOfHand", 81),
};
constexpr int eventCount = 10;

// The demo's table server, which also sends the recorded hand when asked.
QByteArray replayScenario(const QJsonArray& replayEvents)
{
    QJsonObject demo = QJsonDocument::fromJson(scenario()).object();
    QJsonArray steps = demo.value("steps").toArray();
    const QJsonObject reply{{"HandNumber", recordedHand}, {"Error", 0}, {"Events", replayEvents}};
    steps.prepend(QJsonObject{{"expect", QJsonObject{{"type", 401}, {"Value", recordedHand}}},
                              {"actions", QJsonArray{QJsonObject{{"response", "HandReplayData"}, {"payload", reply}}}}});
    // Hands the server answers with its events under a result code the
    // client does not know, or with none.
    for (const auto& [hand, code] : {std::pair{unknownCodeHand, QJsonValue(500)}, std::pair{noCodeHand, QJsonValue()}}) {
        QJsonObject refused{{"HandNumber", hand}, {"Events", replayEvents}};
        if (!code.isNull())
            refused.insert("Error", code);
        steps.prepend(QJsonObject{{"expect", QJsonObject{{"type", 401}, {"Value", hand}}},
                                  {"actions", QJsonArray{QJsonObject{{"response", "HandReplayData"}, {"payload", refused}}}},
                                  {"repeat", true}});
    }
    demo.insert("steps", steps);
    return QJsonDocument(demo).toJson();
}

class TableReplayTest : public TableWindowFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        launchAndLogIn(replayScenario(recorded()));
        if (HasFatalFailure())
            return;
        // The recorded hand counts in euros.
        useEuros();
        server.clearReceived();
    }

    virtual QJsonArray recorded() const { return replayEvents; }

    static std::shared_ptr<tessaly::HandReplayData> replay()
    {
        return tessaly::TableManager::shared().currentTableReplayerData;
    }
    GameViewController* replayWindow() const
    {
        for (GameViewController* controller : delegate->windows().pokerControllers())
            if (controller->currentTableID() == replayTable)
                return controller;
        return nullptr;
    }
    // The keyboard's focus in the item's window, walked there by Tab over
    // its canvas's items.
    static void tabTo(PaintedItem& item)
    {
        ItemCanvas* surface = item.canvas();
        ASSERT_NE(surface, nullptr);
        QWidget* window = surface->window();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        surface->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return surface->hasFocus(); }));
        for (int step = 0; step < 40 && surface->hasFocus() && surface->focusedItem() != &item; ++step)
            QTest::keyClick(surface, Qt::Key_Tab);
        ASSERT_EQ(surface->focusedItem(), &item) << "Tab reaches " << item.accessibleName().toStdString();
    }
    // A bar button pressed, each time in the next of the ways a player
    // has: a click, Tab to it and Space or Return, a screen reader's press.
    // Its action runs once the event loop comes back.
    void press(ButtonItem* button)
    {
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        ItemCanvas* surface = button->canvas();
        ASSERT_NE(surface, nullptr);
        const int way = presses_++ % 4;
        if (way == 0) {
            clickItem(*button);
        } else if (way < 3) {
            tabTo(*button);
            if (::testing::Test::HasFatalFailure())
                return;
            QTest::keyClick(surface, way == 1 ? Qt::Key_Space : Qt::Key_Return);
        } else {
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(surface);
            ASSERT_NE(reader, nullptr);
            QAccessibleInterface* read = nullptr;
            for (int i = 0; i < reader->childCount() && !read; ++i)
                if (QAccessibleInterface* child = reader->child(i);
                    child && child->role() == QAccessible::Button && child->text(QAccessible::Name) == button->text())
                    read = child;
            ASSERT_NE(read, nullptr) << "read by its title " << button->text().toStdString();
            read->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QCoreApplication::processEvents();
    }
    // The replay's timed steps, one after another.
    void steps(int count)
    {
        for (int i = 0; i < count; ++i)
            clock().advance(tessaly::HandReplayData::stepIntervalMs);
        QCoreApplication::processEvents();
    }
    int presses_ = 0;

    static void expectTitles(BottomReplayerView* bar, bool playing, bool paused)
    {
        const BottomReplayerView::Titles titles = BottomReplayerView::titles(playing, paused);
        EXPECT_EQ(bar->stopBtn()->text(), titles.stop);
        EXPECT_EQ(bar->pauseBtn()->text(), titles.pause);
        EXPECT_EQ(bar->pauseBtn()->isEnabled(), playing);
        EXPECT_EQ(bar->skipBtn()->isEnabled(), playing);
    }
    static QStringList seatedNames(GameViewController* controller)
    {
        QStringList names;
        const auto table = controller->table();
        if (table && table->info)
            for (const tessaly::Player& seat : table->info->players)
                if (seat.id != 0)
                    names << seat.name;
        return names;
    }
    // The replay window the server's recorded hand opens, sized and past
    // its preparation, its bar ready to start.
    GameViewController* awaitReplayWindow()
    {
        if (!QTest::qWaitFor([&] { return replayWindow() != nullptr; }, 10000)) {
            ADD_FAILURE() << "no replay window";
            return nullptr;
        }
        GameViewController* window = replayWindow();
        EXPECT_EQ(requestFields(401).size(), 1);
        if (!requestFields(401).isEmpty())
            EXPECT_EQ(number(requestFields(401).first().value("Value")), recordedHand);
        window->view()->window()->resize(1000, 700);
        clock().advance(GameViewController::replayPreparationDelayMs);
        QCoreApplication::processEvents();
        return window;
    }
    // Start, pause, one step, and play on to the end of the hand.
    void playThrough(GameViewController* window)
    {
        BottomReplayerView* bar = window->replayer()->bar();
        ASSERT_TRUE(bar->isVisible());
        ASSERT_NE(replay(), nullptr);
        EXPECT_EQ(replay()->events.size(), eventCount);
        expectTitles(bar, false, false);

        // Start: the table seats its players and the hand starts at once,
        // then the events play one a step.
        press(bar->stopBtn());
        ASSERT_TRUE(replay()->isPlaying);
        expectTitles(bar, true, false);
        EXPECT_EQ(replay()->replayPosition, 6);
        EXPECT_EQ(seatedNames(window), (QStringList{"Finn", "Gus", "Hana"}));

        // Pause: nothing plays however long the bar waits.
        press(bar->pauseBtn());
        expectTitles(bar, true, true);
        steps(4);
        EXPECT_EQ(replay()->replayPosition, 6);

        // One step: the small blind, and the replay stays paused.
        press(bar->skipBtn());
        EXPECT_EQ(replay()->replayPosition, 7);
        EXPECT_TRUE(replay()->paused);
        expectTitles(bar, true, true);
        steps(2);
        EXPECT_EQ(replay()->replayPosition, 7);

        // Play on: the big blind, the flop, and the end of the hand, which
        // stops the replay and resets the bar.
        press(bar->pauseBtn());
        expectTitles(bar, true, false);
        steps(2);
        EXPECT_EQ(window->gameContainerView()->communityCardsCollection()->itemCount(), 3);
        steps(1);
        EXPECT_FALSE(replay()->isPlaying);
        EXPECT_FALSE(replay()->hasTimer());
        expectTitles(bar, false, false);
        steps(4);
        EXPECT_EQ(replay()->replayPosition, eventCount - 1) << "nothing after the end";
    }
};

TEST_F(TableReplayTest, ThePreviousHandBadgeIsNamedTakesTheFocusAndOpensOnTheKeyboard)
{
    GameViewController* table = open(publicTable);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitForSnapshot(table));
    tessaly::TableManager::shared().activeTableWithId(publicTable)->info->previousHandID = recordedHand;
    table->updateHandIDViews();
    HandView* badge = table->previousHandIDView();
    ASSERT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->accessibleName(), QStringLiteral("Previous ") + QString::number(recordedHand));
    EXPECT_EQ(badge->text(), QStringLiteral("Previous\n") + QString::number(recordedHand));
    // Both badges read in the language chosen, their names too.
    tessaly::Settings::shared().setLanguage(QStringLiteral("de"));
    table->updateHandIDViews();
    EXPECT_EQ(badge->accessibleName(), QStringLiteral("Vorherige ") + QString::number(recordedHand));
    EXPECT_TRUE(table->currentHandIDView()->text().startsWith(QStringLiteral("Hand-ID\n")));
    tessaly::Settings::shared().setLanguage(QStringLiteral("en"));
    table->updateHandIDViews();
    EXPECT_FALSE(table->currentHandIDView()->isPressable()) << "the current hand's number opens nothing";

    // Tab walks the surface's items to it; a key other than a press does
    // nothing, Space opens the hand.
    MacGameContainerView* surface = table->gameContainerView();
    tabTo(*badge);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(surface->hasFocus());
    QTest::keyClick(surface, Qt::Key_A);
    QTest::keyClick(surface, Qt::Key_Space);
    ASSERT_NE(awaitReplayWindow(), nullptr);
}

TEST_F(TableReplayTest, AHandFromTheBadgePlaysThroughTheReplayerBar)
{
    // The previous hand's badge of an open table asks for the hand.
    GameViewController* table = open(publicTable);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitForSnapshot(table));
    tessaly::TableManager::shared().activeTableWithId(publicTable)->info->previousHandID = recordedHand;
    table->updateHandIDViews();
    ASSERT_TRUE(table->previousHandIDView()->isVisible());
    clickItem(*table->previousHandIDView());

    // The server's recorded hand opens the replay window, its bar ready.
    GameViewController* window = awaitReplayWindow();
    ASSERT_NE(window, nullptr);
    BottomReplayerView* bar = window->replayer()->bar();
    EXPECT_FALSE(table->replayer()->bar()->isVisible()) << "only the replay window has the bar";
    // In the betting bar's corner, 57 high, 4 short of its right edge.
    const QRectF corner = TableActionControls::barFrame(window->view()->size(), window->gameSize());
    EXPECT_EQ(bar->geometry(), QRectF(corner.left(), corner.bottom() - 57, corner.width() - 4, 57).toRect());
    playThrough(window);
    if (HasFatalFailure())
        return;

    // A second run stopped half way: the table is emptied and the bar is
    // ready to start again.
    press(bar->stopBtn());
    steps(2);
    EXPECT_EQ(replay()->replayPosition, 8);
    press(bar->stopBtn());
    EXPECT_FALSE(replay()->isPlaying);
    expectTitles(bar, false, false);
    EXPECT_TRUE(seatedNames(window).isEmpty());
    steps(4);
    EXPECT_EQ(replay()->replayPosition, 8);
    // The other window heard nothing of it.
    EXPECT_EQ(table->currentTableID(), publicTable);
    EXPECT_EQ(seatedNames(table).size(), 5);
}

TEST_F(TableReplayTest, AHandFromTheLobbysHandHistoryPlaysThroughTheReplayerBar)
{
    // The lobby in the main window, as after a login.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return delegate->mainWindow()->contentController() == static_cast<BaseController*>(delegate->rootController()); },
        10000));
    delegate->mainWindow()->show();
    // The window shows its new content on the next pass of the event loop.
    QCoreApplication::processEvents();
    // The header's hand-history button opens the list over the lobby and
    // asks the server for the player's hands.
    LobbyFeatureButton* historyButton = delegate->rootController()->topHeaderView()->replayerButtonView();
    ASSERT_TRUE(historyButton->isVisible());
    QTest::mouseClick(historyButton, Qt::LeftButton);
    HandHistoryView* history = delegate->panels().handHistoryView();
    ASSERT_TRUE(history->isShowing());
    HandHistoryModel* hands = history->histories();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hands->rowOfId(recordedHand) >= 0; }, 10000));
    EXPECT_EQ(requestFields(402).size(), 1);
    EXPECT_FALSE(history->openButton()->isEnabled()) << "nothing picked yet";

    // The recorded hand picked and opened: the list closes, the hand is
    // asked for and the replay window opens with its bar.
    QListView* list = history->table();
    const QModelIndex row = hands->index(hands->rowOfId(recordedHand), 0);
    list->scrollTo(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    ASSERT_TRUE(history->openButton()->isEnabled());
    QTest::mouseClick(history->openButton(), Qt::LeftButton);
    EXPECT_FALSE(history->isShowing());
    GameViewController* window = awaitReplayWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(delegate->windows().pokerControllers().size(), 1) << "the replay window alone";
    playThrough(window);
}

// Where the keyboard is, as a reader names it: the painted item the canvas
// has it on, else the widget.
QString keyboardOn()
{
    QWidget* widget = QApplication::focusWidget();
    if (!widget)
        return QStringLiteral("nowhere");
    if (auto* canvas = qobject_cast<ItemCanvas*>(widget); canvas && canvas->focusedItem())
        return QStringLiteral("item ") + canvas->focusedItem()->accessibleName();
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()),
                                       reader ? reader->text(QAccessible::Name) : QString());
}

// The way a blind player goes, by keyboard alone: Return on the lobby's
// hand-history button opens the list of hands with the keyboard on it,
// shown, and on a hand once they come; Escape closes it and gives the
// keyboard back to the button. Opened again, the arrows pick the recorded
// hand and Return replays it. In the replay window Tab and Shift+Tab go
// round every control it shows, each press to another, and Escape closes
// the window.
TEST_F(TableReplayTest, ByKeyboardAHandIsPickedReplayedAndClosed)
{
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return delegate->mainWindow()->contentController() == static_cast<BaseController*>(delegate->rootController()); },
        10000));
    QWidget* lobby = delegate->mainWindow();
    lobby->show();
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(lobby);
    ASSERT_TRUE(QTest::qWaitForWindowActive(lobby));
    LobbyFeatureButton* historyButton = delegate->rootController()->topHeaderView()->replayerButtonView();
    historyButton->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return historyButton->hasFocus(); }));
    HandHistoryView* history = delegate->panels().handHistoryView();
    HandHistoryModel* hands = history->histories();
    QListView* list = history->table();

    for (const bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "opened again" : "opened");
        QTest::keyClick(historyButton, Qt::Key_Return);
        ASSERT_TRUE(history->isShowing());
        EXPECT_EQ(QApplication::focusWidget(), list) << keyboardOn().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return hands->rowOfId(recordedHand) >= 0; }, 10000));
        QCoreApplication::processEvents();
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(list);
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->role(), QAccessible::List);
        EXPECT_EQ(reader->text(QAccessible::Name), tessaly::LocalizationKeys::history());
        EXPECT_FALSE(reader->state().invisible);
        EXPECT_TRUE(list->isVisible());
        // On a hand: the first, shown; picked only once the player picks it.
        ASSERT_TRUE(list->currentIndex().isValid());
        EXPECT_EQ(list->currentIndex().row(), 0);
        QAccessibleInterface* focused = reader->focusChild();
        ASSERT_TRUE(focused);
        EXPECT_EQ(focused->text(QAccessible::Name), hands->index(0, 0).data(Qt::AccessibleTextRole).toString().isEmpty()
                                                        ? hands->index(0, 0).data().toString()
                                                        : hands->index(0, 0).data(Qt::AccessibleTextRole).toString());
        if (!twice) {
            QTest::keyClick(list, Qt::Key_Escape);
            EXPECT_FALSE(history->isShowing());
            EXPECT_EQ(QApplication::focusWidget(), historyButton) << keyboardOn().toStdString();
        }
    }
    const int row = hands->rowOfId(recordedHand);
    for (int step = 0; step < row; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentIndex().row(), row);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(history->isShowing());
    GameViewController* window = awaitReplayWindow();
    ASSERT_NE(window, nullptr);
    QWidget* replayWindow = window->view()->window();
    QApplication::setActiveWindow(replayWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(replayWindow));
    MacGameContainerView* surface = window->gameContainerView();
    surface->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface->hasFocus(); }));

    // Round and round, each way: every press goes on to another control,
    // and the round ends where it began.
    QStringList rounds[2];
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
        QStringList& round = rounds[forward ? 0 : 1];
        const QString start = keyboardOn();
        round << start;
        for (int press = 0; press < 30; ++press) {
            QWidget* from = QApplication::focusWidget();
            ASSERT_TRUE(from && replayWindow->isAncestorOf(from)) << keyboardOn().toStdString();
            const QString before = keyboardOn();
            QTest::keyClick(from, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            const QString now = keyboardOn();
            ASSERT_NE(now, before) << "the keyboard stays at " << before.toStdString() << " after "
                                   << round.join(QStringLiteral(" > ")).toStdString();
            if (now == start)
                break;
            round << now;
        }
        EXPECT_EQ(keyboardOn(), start) << round.join(QStringLiteral(" > ")).toStdString();
    }
    const QString stop = QStringLiteral("item ") + window->replayer()->bar()->stopBtn()->accessibleName();
    const QString tab = QStringLiteral("item ") + (ChatHeaderView::chatEnabled() ? tessaly::LocalizationKeys::chat()
                                                                                 : tessaly::LocalizationKeys::history());
    const QString lines = QStringLiteral("item ") + tessaly::LocalizationKeys::readerHistoryList();
    for (const QString& control : {stop, tab, lines})
        EXPECT_TRUE(rounds[0].contains(control)) << control.toStdString() << " in " << rounds[0].join(" > ").toStdString();
    QStringList back = rounds[1].mid(1);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(rounds[0].mid(1), back) << "Shift+Tab goes the same round the other way";

    QPointer<GameViewController> replayController(window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    clock().advance(GameViewController::closeDelayMs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return replayController.isNull(); }, 5000)) << "Escape closes the replay";
}

TEST_F(TableReplayTest, AReplayRefusedUnderAnyOtherCodeSaysSoAndBringsBackNoWindow)
{
    GameViewController* table = open(publicTable);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitForSnapshot(table));
    auto& info = *tessaly::TableManager::shared().activeTableWithId(publicTable)->info;
    const auto askFromTheBadge = [&](qint64 hand) {
        info.previousHandID = hand;
        table->updateHandIDViews();
        clickItem(*table->previousHandIDView());
    };
    askFromTheBadge(recordedHand);
    GameViewController* earlier = awaitReplayWindow();
    ASSERT_NE(earlier, nullptr);
    const auto earlierReplay = replay();
    QWidget* tableWindow = table->view()->window();
    QApplication::setActiveWindow(tableWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(tableWindow));
    const qsizetype windows = delegate->windows().pokerControllers().size();

    tessaly::Settings::shared().setLanguage(QStringLiteral("de"));
    tessaly::postNotification(tessaly::NotificationNames::languageChange);
    for (const qint64 hand : {unknownCodeHand, noCodeHand}) {
        SCOPED_TRACE(hand);
        alerts->alerts.clear();
        const qsizetype asked = requestFields(401).size();
        askFromTheBadge(hand);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts->alerts.empty(); }, 10000)) << "the player hears of it";
        EXPECT_EQ(requestFields(401).size(), asked + 1);
        EXPECT_EQ(alerts->alerts.back().message, QStringLiteral("Diese Hand konnte nicht wiedergegeben werden."));
        EXPECT_EQ(alerts->alerts.back().title, tessaly::clean(QStringLiteral("TEXT.ERROR")));
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), tableWindow) << "the earlier replay stays where it was";
        EXPECT_EQ(delegate->windows().pokerControllers().size(), windows);
        EXPECT_EQ(replay(), earlierReplay);
        EXPECT_FALSE(replay()->isPlaying);
    }
}

// The player's own hand from his table's badge: the recording seats him.
class TableReplayOfOwnHandTest : public TableReplayTest {
protected:
    QJsonArray recorded() const override
    {
        QJsonArray events = replayEvents;
        events.replace(3, seated(userID, "demo", 6000, 2));
        return events;
    }
};

TEST_F(TableReplayOfOwnHandTest, RulingClosingAReplaySendsNothingAndAsksNothing)
{
    GameViewController* table = open(publicTable);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitForSnapshot(table));
    tessaly::TableManager::shared().activeTableWithId(publicTable)->info->previousHandID = recordedHand;
    table->updateHandIDViews();
    clickItem(*table->previousHandIDView());
    GameViewController* window = awaitReplayWindow();
    ASSERT_NE(window, nullptr);
    press(window->replayer()->bar()->stopBtn());
    ASSERT_EQ(seatedNames(window), (QStringList{"Finn", "demo", "Hana"})) << "the player sat in the recorded hand";

    QPointer<GameViewController> replayController(window);
    server.clearReceived();
    window->view()->window()->close();
    clock().advance(GameViewController::closeDelayMs);
    const bool gone = QTest::qWaitFor([&] { return replayController.isNull(); }, 5000);
    EXPECT_TRUE(gone) << "the window goes at once";
    if (!gone)
        EXPECT_FALSE(window->questions()->gamePopup()->isShowing()) << "no leave question";
    EXPECT_EQ(tessaly::TableManager::shared().activeTableWithId(replayTable), nullptr);
    // The replay stops at its next step, finding no table to play on.
    clock().advance(tessaly::HandReplayData::stepIntervalMs);
    EXPECT_FALSE(replay() && replay()->isPlaying);
    // Nothing went to the server: no leave request, nothing naming the
    // replay table.
    EXPECT_TRUE(requestFields(105).isEmpty());
    for (const QString& text : server.received())
        EXPECT_FALSE(text.contains(QStringLiteral("-11"))) << text.toStdString();
    // The table the badge belongs to stays open.
    EXPECT_NE(tessaly::TableManager::shared().activeTableWithId(publicTable), nullptr);
}

} // namespace
} // namespace varnel::testing
