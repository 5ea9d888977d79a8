// A table window hearing table events and pressing its own controls, against
// the scripted server.
#include "app/controls/ButtonItem.h"
#include "app/controls/TextItem.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/FillingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/CanvasMessagePopup.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/PendingRequest.h"
#include "app/game/GameBottomContainerView.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/PauseView.h"
#include "app/game/TableBuyChips.h"
#include "app/game/TableDrawControls.h"
#include "app/game/TableEventRouter.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableToast.h"
#include "app/game/TableToasts.h"
#include "app/game/TableTurnClock.h"
#include "app/game/TableWindowChrome.h"
#include "app/table/ChatBubble.h"
#include "app/table/ChatHeaderView.h"
#include "app/table/ChatView.h"
#include "app/table/HandView.h"
#include "app/table/DrawCountsItem.h"
#include "app/table/BetButtonItem.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/TableActionControls.h"
#include "app/table/TableSideViews.h"
#include "app/table/TripleDrawButtonContainer.h"
#include "app/table/WaitingListView.h"
#include "engine/connection/AddonRebuyManager.h"
#include "engine/connection/MessageType.h"
#include "engine/connection/ServerMsg.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/lobby/LobbyModelType.h"
#include "engine/lobby/Player.h"
#include "engine/table/GameStatus.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/PotResult.h"
#include "engine/table/TableInfo.h"
#include "tests/app/game/ShownControls.h"
#include "tests/app/game/TableWindowFixture.h"
#include "tests/support/ShownText.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QJsonArray>
#include <QSignalSpy>
#include <QStringListModel>
#include <QToolTip>

#include <functional>

namespace varnel::testing {
namespace {

using tessaly::LocalizationKeys;

class TableEventsTest : public TableWindowFixture {
protected:
    GameViewController* openTable(const QJsonObject& extra = {})
    {
        GameViewController* controller = open(publicTable, false, extra);
        EXPECT_NE(controller, nullptr);
        EXPECT_TRUE(waitForSnapshot(controller));
        server.clearReceived();
        return controller;
    }
    void sitDown(GameViewController* controller, qint64 money = 100000, int status = 1)
    {
        QJsonObject me = player(userID, "demo", money);
        me.insert("Status", status);
        model()->info->players[2] = tessaly::Player(tessaly::JsonReader(me));
        controller->reloadTable();
    }
    static std::shared_ptr<tessaly::ActiveTableModel> model()
    {
        return tessaly::TableManager::shared().activeTableWithId(publicTable);
    }
    static tessaly::ServerMsg record(std::optional<qint64> table, std::optional<qint64> playerID = std::nullopt)
    {
        tessaly::ServerMsg message;
        message.IdTable = table;
        message.IdPlayer = playerID;
        return message;
    }
    static std::unique_ptr<tessaly::PlayerTurnChange> turn(qint64 table, qint64 playerID)
    {
        auto change = std::make_unique<tessaly::PlayerTurnChange>(tessaly::JsonReader(QJsonObject{}));
        change->tableID = table;
        change->playerID = playerID;
        return change;
    }
    // The seats showing the active frame.
    static QList<int> activeSeats(GameViewController* controller)
    {
        QList<int> active;
        for (PokerPlayerCell* cell : controller->gameContainerView()->playerCells())
            if (cell->isActive())
                active << cell->tag();
        return active;
    }
    static CanvasMessagePopup* messagePopup(GameViewController* controller)
    {
        CanvasMessagePopup* notice = controller->notice();
        return notice && notice->isShowing() ? notice : nullptr;
    }
    void useSkinCurrency(qint64 hundredths)
    {
        const auto& currency = tessaly::Skin::shared().currency();
        ASSERT_TRUE(currency.has_value());
        model()->summary->currency = currency->id;
        tessaly::UserManager::shared().setAvailableHundredths(currency->id, hundredths);
    }
};

TEST_F(TableEventsTest, OneSeatIsActiveAfterTurnsAndABidClearsIt)
{
    GameViewController* controller = openTable();
    MacGameContainerView* surface = controller->gameContainerView();
    // Another table's turn changes nothing.
    controller->tableEvents()->playerTurnChanged(*turn(publicTable + 1, 11));
    EXPECT_FALSE(surface->activeIndex().has_value());
    EXPECT_TRUE(activeSeats(controller).isEmpty());

    controller->tableEvents()->playerTurnChanged(*turn(publicTable, 11));
    controller->tableEvents()->playerTurnChanged(*turn(publicTable, 14));
    ASSERT_EQ(surface->activeIndex(), 3);
    EXPECT_EQ(activeSeats(controller), QList<int>{3});
    EXPECT_GT(surface->playerCell(3)->secondsToPlay(), 0);
    EXPECT_EQ(surface->playerCell(0)->secondsToPlay(), 0);

    // The time bank follows the active seat.
    tessaly::ServerMsg bank = record(publicTable);
    bank.Value = 25;
    controller->tableEvents()->timeBankUsed(bank);
    EXPECT_EQ(surface->playerCell(3)->secondsToPlay(), 25);

    // Another table's bid leaves the turn; this table's clears it.
    controller->tableEvents()->playerBid(record(publicTable + 1));
    EXPECT_EQ(surface->activeIndex(), 3);
    controller->tableEvents()->playerBid(record(publicTable));
    EXPECT_FALSE(surface->activeIndex().has_value());
    EXPECT_TRUE(activeSeats(controller).isEmpty());
    // With no active seat the time bank changes nothing.
    controller->tableEvents()->timeBankUsed(bank);
    EXPECT_EQ(surface->playerCell(3)->secondsToPlay(), 0);
}

// The time bar's length on a seat now, and the length of a full bar: the
// seat's width less its avatar's and 16.
qreal timeBar(PokerPlayerCell* seat)
{
    return seat->parts().timeBank.width();
}

qreal fullTimeBar(PokerPlayerCell* seat)
{
    return seat->width() - seat->parts().avatar.width() - 16;
}

TEST_F(TableEventsTest, RulingATimeBankLongerThanTheTurnFillsTheBarAndTheClockRunsItDownForBothKindsOfTurn)
{
    // Short turns: the whole test runs in less than the link's silence
    // before it counts as dead.
    ASSERT_TRUE(tessaly::UserManager::shared().setting.has_value());
    tessaly::UserManager::shared().setting->TimeToPlayNormal = 3;
    GameViewController* controller = openTable();
    MacGameContainerView* surface = controller->gameContainerView();
    PokerPlayerCell* cy = surface->playerCell(3);

    // A draw of 1.5 s for Cy (player 14, the fourth seat).
    server.sendServerMsg(QJsonArray{QJsonObject{
        {"MsgType", 38}, {"IdTable", publicTable}, {"IdPlayer", 14}, {"Value", 7}, {"Values", QJsonArray{1.5}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface->activeIndex() == 3; }, 5000));
    const qreal full = fullTimeBar(cy);
    ASSERT_GT(full, 20);
    EXPECT_NEAR(timeBar(cy), full, 1);
    clock().advance(750);
    EXPECT_NEAR(timeBar(cy), full / 2, 1);
    // The clock runs out within the step after the whole time.
    clock().advance(750 + 150);
    EXPECT_TRUE(cy->parts().timeBank.isEmpty());
    EXPECT_EQ(cy->secondsToPlay(), 0);

    // A turn of 3 s to bet.
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 21},
                                                {"IdTable", publicTable},
                                                {"IdPlayer", 14},
                                                {"Value", 100},
                                                {"Values", QJsonArray{99900, 0, 0, 150, 100, 3}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return model()->playerTurn != nullptr; }, 5000));
    EXPECT_NEAR(timeBar(cy), full, 1);
    clock().advance(1500);
    EXPECT_NEAR(timeBar(cy), full / 2, 1);
    EXPECT_FALSE(cy->isTimebank());

    // A time bank of 6 s, longer than the turn, fills the bar and runs it
    // down in its turn.
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 9}, {"IdTable", publicTable}, {"IdPlayer", 14}, {"Value", 6}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return model()->playerTurn->timeBank; }, 5000));
    EXPECT_NEAR(timeBar(cy), full, 1);
    clock().advance(3000);
    EXPECT_NEAR(timeBar(cy), full / 2, 1);
    EXPECT_TRUE(cy->isTimebank());
    clock().advance(3000 + 150);
    EXPECT_TRUE(cy->parts().timeBank.isEmpty());

    // Another seat's clock leaves the active one alone.
    controller->turnClock()->updateActiveSeatTimer(false, 11, 1);
    EXPECT_TRUE(cy->parts().timeBank.isEmpty());
    EXPECT_EQ(surface->playerCell(0)->secondsToPlay(), 0);
}

TEST_F(TableEventsTest, DrawCountsStandUnderTheAvatarWithTheRunningDrawHighlighted)
{
    GameViewController* controller = openTable();
    MacGameContainerView* surface = controller->gameContainerView();
    PokerPlayerCell* ada = surface->playerCell(0);
    DrawCountsItem* counts = ada->drawCountsView();
    EXPECT_FALSE(counts->isVisible());

    model()->tripleDrawValues.insert(11, {2, 1});
    const tessaly::JsonReader message(QJsonObject{});
    model()->summary->gameStatus = std::make_shared<tessaly::GameStatus>(tessaly::GameStatusType::ReplaceCards2, message);
    surface->updateSeats();
    ASSERT_TRUE(counts->isVisible());
    EXPECT_EQ(counts->values(), (QList<int>{2, 1}));
    EXPECT_EQ(counts->cellColour(0), QColor(Qt::gray));
    EXPECT_EQ(counts->cellColour(1), QColor(195, 0, 30)) << "the running draw in red";
    // Centred on the seat, its top on the avatar's bottom edge.
    const QRect avatar = ada->avatarGeometry();
    const QRect place = counts->rect().toAlignedRect();
    EXPECT_NEAR(place.center().x(), ada->geometry().center().x(), 1);
    EXPECT_NEAR(place.y(), avatar.bottom() + 1, 1);
    EXPECT_GE(place.width(), place.height());
    // The two cells share the pill.
    EXPECT_EQ(counts->cellRect(0).left(), place.left());
    EXPECT_EQ(counts->cellRect(1).left(), counts->cellRect(0).right() + 1);
    EXPECT_EQ(counts->cellRect(1).right(), place.right());
    // What the surface paints: the running draw's cell red, the other grey,
    // each with its count written over it; and a screen reader reads them.
    const QImage shown = surface->grab().toImage();
    const auto pixels = [&](int cell, const QColor& colour) {
        int count = 0;
        const QRect inside = counts->cellRect(cell) & shown.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                count += shown.pixelColor(x, y) == colour;
        return count;
    };
    const int cellArea = counts->cellRect(1).width() * counts->cellRect(1).height();
    EXPECT_GT(pixels(1, QColor(195, 0, 30)), cellArea / 3);
    EXPECT_EQ(pixels(0, QColor(195, 0, 30)), 0);
    EXPECT_GT(pixels(0, QColor(Qt::gray)), cellArea / 3);
    EXPECT_LT(pixels(1, QColor(195, 0, 30)), cellArea) << "no count written over the red cell";
    EXPECT_EQ(counts->accessibleName(), QStringLiteral("Discards of Ada: 2, 1"));

    // A hand's end takes the counts away.
    model()->tripleDrawValues.clear();
    surface->updateSeats();
    EXPECT_FALSE(counts->isVisible());
}

TEST_F(TableEventsTest, ASeatAndItsAvatarCarryThePlayersRealName)
{
    GameViewController* controller = openTable();
    MacGameContainerView* surface = controller->gameContainerView();
    PokerPlayerCell* ada = surface->playerCell(0);
    model()->info->players[0].realName = QStringLiteral("Ada Lovelace");
    surface->updateSeats();
    EXPECT_EQ(ada->toolTip(), tessaly::testing::shown("Ada Lovelace"));
    // The pointer resting on the avatar shows it.
    QHelpEvent rest(QEvent::ToolTip, ada->avatarGeometry().center(),
                    surface->mapToGlobal(ada->avatarGeometry().center()));
    QCoreApplication::sendEvent(surface, &rest);
    EXPECT_EQ(QToolTip::text(), tessaly::testing::shown("Ada Lovelace"));
    // Written as sent, never read as markup.
    model()->info->players[0].realName = QStringLiteral("<b>Ada</b>");
    surface->updateSeats();
    EXPECT_EQ(ada->toolTip(), "<p>" + tessaly::testing::shown("&lt;b&gt;Ada&lt;/b&gt;") + "</p>");
    // A seat left free keeps no name.
    model()->info->players[0] = tessaly::Player(tessaly::JsonReader(QJsonObject{{"Id", 0}}));
    surface->updateSeats();
    EXPECT_TRUE(ada->toolTip().isEmpty());
}

// Ruled: another player sitting down read only the seats, and a table he
// filled offered its waiting list only once a turn read every control
// again; turns passing between other players no longer do. Then another
// player sitting down or leaving read every control, though it changes the
// waiting list and the layout it moves alone.
TEST_F(TableEventsTest, RulingAPlayerFillingTheTableOffersItsWaitingListAtOnce)
{
    GameViewController* controller = openTable();
    WaitingListView* list = controller->actionControls()->waitingList();
    ASSERT_FALSE(list->isVisible()) << "five players at a table of six";
    const int reloads = controller->controlsReloads();
    const QJsonObject fay = player(13, "Fay", 30000);
    model()->info->players[2] = tessaly::Player(tessaly::JsonReader(fay));
    controller->tableEvents()->playerDataReceived(
        tessaly::JsonReader(QJsonObject{{"IdTable", publicTable}, {"Value", 2}, {"PlayerData", fay}}));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(controller->controlsReloads(), reloads);
    expectNoStaleControl(*controller, QStringLiteral("Fay sat down"));

    // Ada leaves: a seat is free again.
    const int before = controller->controlsReloads();
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 43}, {"IdTable", publicTable}, {"IdPlayer", 11}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model()->info->getPlayerById(11); }, 5000));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(controller->controlsReloads(), before);
    expectNoStaleControl(*controller, QStringLiteral("Ada left"));
}

// An event the server pushes to an open table, and what the table looks
// like before it comes.
struct NarrowEvent {
    const char* name;
    // The table's state before the event, its controls read whole.
    std::function<void(GameViewController*)> before;
    // The event's messages.
    QJsonArray messages;
    // The engine has applied them.
    std::function<bool()> heard;
};

constexpr int narrowEvents = 7;

QJsonObject withCards(QJsonObject seat, int cards)
{
    QJsonArray hand;
    for (int i = 0; i < cards; ++i)
        hand.append(QJsonObject{{"Number", 2 + i}, {"Suit", 1 + i % 4}});
    seat.insert("Cards", hand);
    return seat;
}

// Ruled: a dealer's status, a hand run twice, a drawing round's end, an
// add-on offered, the player's own seat and his own bet each read every
// control again. Each now reads the parts of them it can change, and leaves
// the window showing what it shows with every control read again.
class TableEventsNarrowTest : public TableEventsTest, public ::testing::WithParamInterface<int> {};

TEST_P(TableEventsNarrowTest, RulingTheseEventsReadOnlyTheControlsTheyChange)
{
    const auto seatCards = [](qint64 id, int cards) {
        const auto& players = model()->info->players;
        for (qsizetype i = 0; i < players.size(); ++i)
            if (players.at(i).id == id)
                model()->info->players[i] = tessaly::Player(tessaly::JsonReader(
                    withCards(player(id, players.at(i).name, players.at(i).money), cards)));
    };
    const NarrowEvent events[] = {
        // The dealer's options are open when his new prices come.
        {"the dealer's new prices",
         [this](GameViewController* controller) {
             server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 62}, {"IdTable", publicTable}, {"Value", 4},
                                                         {"Value2", 500}, {"Value3", 0}}});
             ASSERT_TRUE(QTest::qWaitFor([] { return model()->dealerStatus.has_value(); }, 5000));
             controller->actionControls()->showDealerPopup();
         },
         {QJsonObject{{"MsgType", 62}, {"IdTable", publicTable}, {"Value", 4}, {"Value2", 700}, {"Value3", 900}}},
         [] { return model()->dealerStatus && model()->dealerStatus->value2 == 700; }},
        {"the hand run twice", [](GameViewController*) {}, {QJsonObject{{"MsgType", 28}, {"IdTable", publicTable}}},
         [] { return model()->isR2TActive; }},
        // The player's draw turn at a straddle table where three hold cards;
        // its end comes with Cy drawing both of his.
        {"a drawing round's end",
         [&](GameViewController* controller) {
             model()->summary->isStraddle = true;
             sitDown(controller);
             for (const qint64 id : {userID, qint64(11), qint64(14)})
                 seatCards(id, 2);
             controller->reloadTable();
             server.sendServerMsg(QJsonArray{QJsonObject{
                 {"MsgType", 38}, {"IdTable", publicTable}, {"IdPlayer", userID}, {"Value", 7}, {"Values", QJsonArray{10}}}});
             ASSERT_TRUE(QTest::qWaitFor([] { return model()->playerReturnCardsTurn != nullptr; }, 5000));
         },
         {QJsonObject{{"MsgType", 41}, {"IdTable", publicTable}, {"IdPlayer", 14}, {"Value", 2}}},
         [] { return !model()->playerReturnCardsTurn; }},
        // A tournament's break.
        {"an add-on offered",
         [](GameViewController*) {
             model()->summary->modelType = tessaly::LobbyModelType::tourney;
             model()->summary->gameStartsIn = 125;
             model()->summary->hasAddon = true;
         },
         {QJsonObject{{"MsgType", 61}, {"IdTable", publicTable}, {"IdPlayer", userID}, {"Value", 30}}},
         [] { return tessaly::AddonRebuyManager::shared().getForTableID(publicTable).has_value(); }},
        // The table full, the player watching it: Fay's seat becomes his.
        {"the player's own seat",
         [](GameViewController*) {
             model()->info->players[2] = tessaly::Player(tessaly::JsonReader(player(13, "Fay", 30000)));
         },
         {QJsonObject{{"MsgType", 46}, {"IdTable", publicTable}, {"Value", 2},
                      {"PlayerData", QJsonObject{{"Id", userID}, {"Name", "demo"}, {"Money", 100000}, {"Status", 1}}}}},
         [] { return model()->info->imPlaying(); }},
        {"the player's own fold",
         [&](GameViewController* controller) {
             sitDown(controller);
             seatCards(userID, 2);
             model()->playerTurn = turn(publicTable, userID);
         },
         {QJsonObject{{"MsgType", 10}, {"IdTable", publicTable}, {"IdPlayer", userID}}},
         [] { return !model()->playerTurn && model()->imFolded(); }},
        {"the player's own call",
         [&](GameViewController* controller) {
             sitDown(controller);
             seatCards(userID, 2);
             model()->playerTurn = turn(publicTable, userID);
         },
         {QJsonObject{{"MsgType", 16}, {"IdTable", publicTable}, {"IdPlayer", userID}, {"Value", 500}, {"Value2", 99500}}},
         [] { return !model()->playerTurn && model()->info->myPlayer()->moneyBid == 500; }},
    };
    static_assert(std::size(events) == narrowEvents);
    const NarrowEvent& event = events[GetParam()];
    // A draw game whose dealer takes tips.
    GameViewController* controller = openTable({{"CanTip", true}, {"Variant2", 17}});
    ASSERT_NE(controller, nullptr);
    event.before(controller);
    if (HasFatalFailure())
        return;
    controller->reloadTableControls();
    const int reloads = controller->controlsReloads();
    server.sendServerMsg(event.messages);
    ASSERT_TRUE(QTest::qWaitFor(event.heard, 5000));
    // The window hears of a seat taken a moment after the engine.
    clock().advance(tessaly::ServerMessageHandler::seatTakenDelayMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->controlsReloads(), reloads);
    expectNoStaleControl(*controller, QString::fromLatin1(event.name));
}

INSTANTIATE_TEST_SUITE_P(Events, TableEventsNarrowTest, ::testing::Range(0, narrowEvents));

// Ruled: the waiting list the server sends with the lobby's record of the
// table showed only at the window's next full reload (once a hand).
TEST_F(TableEventsTest, RulingTheWaitingListTheServerSendsShowsAtOnce)
{
    GameViewController* controller = openTable();
    auto* list = controller->actionControls()->waitingList();
    int reloads = controller->controlsReloads();
    auto send = [&](qint64 tableID, const QJsonArray& names) {
        server.sendResponse(QStringLiteral("LiveLobbyRingSelected"),
                            QJsonObject{{"IdTable", tableID}, {"WaitingListName", names}, {"Players", QJsonArray{}}});
    };
    send(publicTable, QJsonArray{"Gus", "Hal"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->names()->names().size() == 2; }, 5000));
    EXPECT_EQ(list->listArray(), (QStringList{"Gus", "Hal"}));
    EXPECT_EQ(controller->controlsReloads(), reloads);
    expectNoStaleControl(*controller, QStringLiteral("the waiting list came"));
    reloads = controller->controlsReloads();

    // Another table's list leaves this one's as it is.
    send(publicTable + 1, QJsonArray{"Ivo"});
    send(publicTable, QJsonArray{"Hal"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->names()->names().size() == 1; }, 5000));
    EXPECT_EQ(list->listArray(), QStringList{"Hal"});
    EXPECT_EQ(controller->controlsReloads(), reloads);
}

TEST_F(TableEventsTest, EventsOfAnotherTableAreIgnored)
{
    GameViewController* controller = openTable();
    sitDown(controller);
    model()->summary->modelType = tessaly::LobbyModelType::tourney;
    server.clearReceived();

    tessaly::ServerMsg offer = record(publicTable + 1, userID);
    offer.values = QList<tessaly::ExactNumber>{userID};
    offer.Value = 30;
    offer.Value2 = qint64(30);
    controller->tableEvents()->rebuyOffered(offer);
    controller->tableEvents()->addOnOffered(offer);
    controller->tableEvents()->showCardsAsked(offer);
    controller->tableEvents()->reEntryOffered(offer);
    controller->tableEvents()->rabbitHuntingStarted(record(publicTable + 1, 11));
    controller->tableEvents()->handEnded(publicTable + 1);
    controller->tableEvents()->gameEnded(publicTable + 1);
    EXPECT_FALSE(controller->questions()->gamePopup()->isShowing());
    EXPECT_EQ(controller->questions()->reEntryAlert(), nullptr);
    EXPECT_TRUE(controller->toasts()->shown().isEmpty());
    EXPECT_TRUE(controller->alertManager().alerts().isEmpty());

    // A rebuy for others, or for the replay table, asks nothing either.
    tessaly::ServerMsg others = record(publicTable, userID);
    others.values = QList<tessaly::ExactNumber>{11, 12};
    controller->tableEvents()->rebuyOffered(others);
    EXPECT_FALSE(controller->questions()->gamePopup()->isShowing());

    // The same offers for this table ask.
    offer.IdTable = publicTable;
    controller->tableEvents()->rebuyOffered(offer);
    ASSERT_TRUE(controller->questions()->gamePopup()->isShowing());
    EXPECT_EQ(controller->questions()->gamePopup()->type(), MacGamePopupType::rebuy);
    EXPECT_EQ(controller->questions()->gamePopup()->visibleSeconds(), 29) << "30 shown, counting";
    // An add-on does not replace the question being answered.
    controller->tableEvents()->addOnOffered(offer);
    EXPECT_EQ(controller->questions()->gamePopup()->type(), MacGamePopupType::rebuy);

    // Events that name no table reach every window, which redraws its own.
    controller->tableEvents()->runItTwiceChanged(controller->currentTableID());
    controller->tableEvents()->tableChanged(record(std::nullopt));
    EXPECT_TRUE(controller->questions()->gamePopup()->isShowing());
    sync();
    EXPECT_EQ(server.receivedTypes(), QList<qint64>{402});
}

// A leave heard while a window waits for its table's snapshot (a player
// leaving another open table, or the late answer to the player's own leave
// of an earlier session) leaves the window listening: the snapshot behind it
// is drawn.
TEST_F(TableEventsTest, RulingALeaveHeardBeforeTheSnapshotLeavesTheOpeningWindowListening)
{
    GameViewController* other = openTable();
    ASSERT_NE(other, nullptr);
    struct Case {
        const char* name;
        qint64 opening;  // no step answers its join: the test sends its frames
        qint64 leaveAt;
        qint64 leaver;
    };
    const Case cases[] = {
        {"a player leaving another table", 106, publicTable, 11},
        {"the player's own leave of an earlier session", 107, 107, userID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameViewController* controller = open(c.opening);
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(controller->join()->isLoaderShown());
        server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 43}, {"IdTable", c.leaveAt}, {"IdPlayer", c.leaver}}});
        const QJsonObject info{{"Id", c.opening}, {"HandNumber", 3},
                               {"Players", QJsonArray{player(21, "Zed", 5000), player(22, "Yara", 6000)}}};
        server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 0}, {"IdTable", c.opening}, {"Info", info}}});
        ASSERT_TRUE(waitForSnapshot(controller));
        QStringList names;
        for (PokerPlayerCell* cell : controller->gameContainerView()->playerCells())
            if (!cell->isEmpty())
                names << cell->content().name;
        names.sort();
        EXPECT_EQ(names, QStringList({tessaly::testing::shown("Yara"), tessaly::testing::shown("Zed")}));
    }
}

TEST_F(TableEventsTest, ShowCardsMucksWithAutoMuckOrAsks)
{
    GameViewController* controller = openTable();
    sitDown(controller);
    tessaly::ServerMsg ask = record(publicTable, userID);
    ask.Value = 10;
    tessaly::Settings::shared().setAutoMuck(true);
    ASSERT_TRUE(tessaly::Settings::shared().autoMuck());
    controller->tableEvents()->showCardsAsked(ask);
    EXPECT_FALSE(controller->questions()->gamePopup()->isShowing());
    sync();
    ASSERT_EQ(requestFields(14).size(), 1);
    EXPECT_EQ(number(requestFields(14).first().value("Value2")), 0);

    tessaly::Settings::shared().setAutoMuck(false);
    controller->tableEvents()->showCardsAsked(ask);
    ASSERT_TRUE(controller->questions()->gamePopup()->isShowing());
    EXPECT_EQ(controller->questions()->gamePopup()->descLabel()->text(), QStringLiteral("10s"));
}

TEST_F(TableEventsTest, WinningToastOnlyWithItsSetting)
{
    GameViewController* controller = openTable();
    tessaly::PotResult result(tessaly::JsonReader(QJsonObject{
        {"IdTable", publicTable},
        {"Pot", QJsonObject{{"Value", 500},
                            {"Winners", QJsonArray{QJsonObject{{"IdPlayer", 11}, {"MoneyWin", 500}, {"HandResult", 1}}}}}}}));
    ASSERT_EQ(result.IdTable, publicTable);
    ASSERT_FALSE(result.winningMessage().isEmpty());

    tessaly::Settings::shared().saveShowWinningAnimationTo(false);
    controller->tableEvents()->potResultReceived(result);
    EXPECT_TRUE(controller->toasts()->shown().isEmpty());

    tessaly::Settings::shared().saveShowWinningAnimationTo(true);
    ASSERT_TRUE(tessaly::Settings::shared().showWinningAnimation());
    controller->tableEvents()->potResultReceived(result);
    ASSERT_EQ(controller->toasts()->shown().size(), 1);
    // 0.4 s in, 2 s shown, 0.4 s out.
    clock().advance(2700);
    flushDeletes();
    EXPECT_EQ(controller->toasts()->shown().size(), 1);
    clock().advance(500);
    flushDeletes();
    EXPECT_TRUE(controller->toasts()->shown().isEmpty());
}

TEST_F(TableEventsTest, AddChipsBranches)
{
    GameViewController* controller = openTable({{"TakeSeatMin", 20}, {"TakeSeatMax", 100}});
    sitDown(controller);
    useSkinCurrency(0);
    const auto model = TableEventsTest::model();
    const tessaly::ChipsScreenModel limits = model->getChipModel();
    ASSERT_GT(limits.maximum, 0);
    int buyIns = 0;
    controller->buyChips()->presentBuyInPopup = [&](int seconds) {
        EXPECT_EQ(seconds, 30);
        ++buyIns;
    };

    // A stack at the maximum: the max-chips error.
    model->info->myPlayer()->money = qint64(limits.maximum * model->tableCurrency()->multiplier);
    clickItem(*controller->chrome()->buyChipsBtn());
    CanvasMessagePopup* popup = messagePopup(controller);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->messageLabel()->text(), LocalizationKeys::maxChips());
    popup->hide();
    clock().advance(1000);

    // No balance: the not-enough-funds message, even seated.
    model->info->myPlayer()->money = 100;
    controller->chrome()->buyChipsTapped();
    popup = messagePopup(controller);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleLabel()->text(), LocalizationKeys::error());
    popup->hide();
    clock().advance(1000);
    EXPECT_FALSE(controller->questions()->gamePopup()->isShowing());

    // Some balance below the minimum, seated with chips: buy what is left.
    useSkinCurrency(1);
    controller->chrome()->buyChipsTapped();
    ASSERT_TRUE(controller->questions()->gamePopup()->isShowing());
    EXPECT_EQ(controller->questions()->gamePopup()->type(), MacGamePopupType::buyRemainingFunds);
    EXPECT_FALSE(controller->questions()->gamePopup()->isCountingDown());
    controller->questions()->gamePopup()->buttonOne()->press();

    // Enough balance: the buy-in popup with 30 seconds.
    useSkinCurrency(100000000);
    controller->chrome()->buyChipsTapped();
    EXPECT_EQ(buyIns, 1);

    // A tournament asks the add-on during a break and the rebuy otherwise.
    model->summary->modelType = tessaly::LobbyModelType::tourney;
    controller->chrome()->buyChipsTapped();
    EXPECT_EQ(controller->questions()->gamePopup()->type(), MacGamePopupType::rebuy);
    EXPECT_FALSE(controller->questions()->gamePopup()->isCountingDown());
    model->summary->breakEndsIn = 60;
    controller->chrome()->buyChipsTapped();
    EXPECT_EQ(controller->questions()->gamePopup()->type(), MacGamePopupType::addon);
    EXPECT_EQ(buyIns, 1);
}

TEST_F(TableEventsTest, SitOutTwiceSendsOneRequestUntilTheAnswer)
{
    GameViewController* controller = openTable();
    sitDown(controller);
    ASSERT_TRUE(controller->chrome()->backOrSitoutBtn()->isVisible());
    controller->chrome()->changeStatus();
    controller->chrome()->changeStatus();
    sync();
    ASSERT_EQ(requestFields(11).size(), 1);
    EXPECT_EQ(number(requestFields(11).first().value("Value2")),
              tessaly::rawValue(tessaly::nextMessage(tessaly::PlayerStatus::ready)));
    EXPECT_TRUE(controller->chrome()->backOrSitoutTapped());

    // The user's status event lifts the guard; another player's does not.
    controller->tableEvents()->playerStatusChanged(tessaly::JsonReader(QJsonObject{{"IdTable", publicTable}, {"IdPlayer", 11}}));
    EXPECT_TRUE(controller->chrome()->backOrSitoutTapped());
    controller->tableEvents()->playerStatusChanged(tessaly::JsonReader(QJsonObject{{"IdTable", publicTable}, {"IdPlayer", userID}}));
    EXPECT_FALSE(controller->chrome()->backOrSitoutTapped());

    // An answer that never comes lifts it after the time-out.
    controller->chrome()->changeStatus();
    EXPECT_TRUE(controller->chrome()->backOrSitoutTapped());
    clock().advance(GameViewController::statusAnswerTimeoutMs);
    EXPECT_FALSE(controller->chrome()->backOrSitoutTapped());
    sync();
    EXPECT_EQ(requestFields(11).size(), 2);

    // The cashier status opens the add-chips flow instead.
    server.clearReceived();
    sitDown(controller, 100000, 6);
    int buyIns = 0;
    controller->buyChips()->presentBuyInPopup = [&](int) { ++buyIns; };
    controller->chrome()->changeStatus();
    sync();
    EXPECT_TRUE(requestFields(11).isEmpty());
}

TEST_F(TableEventsTest, SeatClickMatrix)
{
    GameViewController* controller = openTable({{"TakeSeatMin", 20}});
    MacGameContainerView* surface = controller->gameContainerView();
    QList<qint64> notes;
    controller->presentPlayerNote = [&](qint64 id) { notes << id; };
    useSkinCurrency(0);
    auto click = [&](int tag) { controller->didSelectPlayerCellWithTag(tag); };

    // A position the table does not use, and another player's seat.
    click(MacGameContainerView::noSeatTag);
    click(0);
    EXPECT_EQ(notes, QList<qint64>{11});
    // An empty seat without the funds.
    click(2);
    ASSERT_NE(messagePopup(controller), nullptr);
    messagePopup(controller)->hide();
    clock().advance(1000);
    sync();
    EXPECT_TRUE(requestFields(10).isEmpty());

    // With the funds the seat is asked for, through the seat's own click.
    useSkinCurrency(100000000);
    PokerPlayerCell* empty = surface->playerCell(2);
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(empty->onClick);
    empty->onClick();
    sync();
    ASSERT_EQ(requestFields(10).size(), 1);
    EXPECT_EQ(requestFields(10).first(), (QJsonObject{{"type", 10}, {"IdTable", publicTable}, {"Value2", 2}}));

    // Seated, the own seat does nothing and no other seat is taken.
    server.clearReceived();
    sitDown(controller);
    click(surface->myPlayerCell()->tag());
    controller->takeSeat(publicTable, 5);
    sync();
    EXPECT_TRUE(requestFields(10).isEmpty());
    EXPECT_EQ(notes, QList<qint64>{11});

    // At a tournament an empty seat is not taken.
    server.clearReceived();
    model()->info->players[2] = tessaly::Player(tessaly::JsonReader(QJsonObject{{"Id", 0}}));
    controller->reloadTable();
    model()->summary->modelType = tessaly::LobbyModelType::tourney;
    click(2);
    sync();
    EXPECT_TRUE(requestFields(10).isEmpty());
}

// A seat asked for shows that the server is asked and asks for no other
// meanwhile. A server that does not answer is told after a few seconds and
// the seat may be asked for again; one that seats the player ends the wait
// without a word.
TEST_F(TableEventsTest, ASeatAskedForWaitsForTheServerAndSaysWhenNoAnswerComes)
{
    GameViewController* controller = openTable({{"TakeSeatMin", 20}});
    useSkinCurrency(100000000);
    // Painted by the table's canvas, as its other notices.
    const auto noAnswerShown = [&] {
        CanvasMessagePopup* notice = controller->notice();
        return notice && notice->isShowing() && notice->messageLabel()->text().contains(LocalizationKeys::noAnswer())
                   ? notice
                   : nullptr;
    };
    const auto toastsReading = [&](const QString& text) {
        int count = 0;
        for (const TableToast* toast : controller->toasts()->shown())
            count += toast->text() == text ? 1 : 0;
        return count;
    };

    controller->didSelectPlayerCellWithTag(2);
    controller->didSelectPlayerCellWithTag(4);
    sync();
    ASSERT_EQ(requestFields(10).size(), 1) << "one seat at a time";
    ASSERT_NE(controller->seatRequest(), nullptr);
    EXPECT_TRUE(controller->seatRequest()->isPending());
    EXPECT_EQ(toastsReading(LocalizationKeys::awaitingServer()), 1);
    clock().advance(PendingRequest::timeoutMs - 1);
    EXPECT_EQ(noAnswerShown(), nullptr);
    clock().advance(1);
    ASSERT_NE(noAnswerShown(), nullptr);
    EXPECT_FALSE(controller->seatRequest()->isPending());
    clickItem(*noAnswerShown()->okButton());
    EXPECT_EQ(noAnswerShown(), nullptr);
    EXPECT_EQ(toastsReading(LocalizationKeys::awaitingServer()), 0);

    // Asked again, and the server seats the player.
    controller->didSelectPlayerCellWithTag(2);
    sync();
    ASSERT_EQ(requestFields(10).size(), 2);
    EXPECT_TRUE(controller->seatRequest()->isPending());
    server.sendServerMsg(QJsonArray{QJsonObject{
        {"MsgType", 46}, {"IdTable", publicTable}, {"Value", 2}, {"Value2", 60},
        {"PlayerData", QJsonObject{{"Id", userID}, {"Name", "demo"}, {"Money", 0}, {"Status", 1}}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return model()->info->imPlaying(); }, 5000));
    EXPECT_EQ(toastsReading(LocalizationKeys::awaitingServer()), 1);
    clock().advance(tessaly::ServerMessageHandler::seatTakenDelayMs);
    EXPECT_FALSE(controller->seatRequest()->isPending());
    EXPECT_EQ(toastsReading(LocalizationKeys::awaitingServer()), 0) << "ended by the answer, before its time";
    clock().advance(PendingRequest::timeoutMs);
    EXPECT_EQ(noAnswerShown(), nullptr);
}

// A seat the server refuses is answered: its error's box tells the player
// why, the wait ends at once and no "no answer" follows it; an error that
// refuses nothing of this table's seat leaves the wait as it was.
TEST_F(TableEventsTest, ARefusedSeatEndsTheWaitAndNoNoAnswerFollows)
{
    GameViewController* controller = openTable({{"TakeSeatMin", 20}});
    useSkinCurrency(100000000);
    const auto noAnswerShown = [&] {
        CanvasMessagePopup* notice = controller->notice();
        return notice && notice->isShowing() && notice->messageLabel()->text().contains(LocalizationKeys::noAnswer());
    };
    const auto waiting = [&] {
        int count = 0;
        for (const TableToast* toast : controller->toasts()->shown())
            count += toast->text() == LocalizationKeys::awaitingServer() ? 1 : 0;
        return count;
    };
    struct Case {
        const char* name;
        QJsonObject error;
        bool refusesTheSeat;
    };
    const Case cases[] = {
        {"the seat's refusal", {{"MsgType", 46}, {"ErrorCode", 22}, {"IdTable", publicTable}}, true},
        {"an error naming only the table", {{"ErrorCode", 65}, {"IdTable", publicTable}}, true},
        {"the server's error at the table", {{"MsgType", 1300}, {"Value", 9999}, {"IdTable", publicTable}, {"Text", "Seat taken"}}, true},
        {"a seat refused at another table", {{"MsgType", 46}, {"ErrorCode", 22}, {"IdTable", publicTable + 1}}, false},
        {"a chat line refused at the table", {{"MsgType", 1001}, {"ErrorCode", 9999}, {"IdTable", publicTable}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts->alerts.clear();
        controller->didSelectPlayerCellWithTag(2);
        sync();
        ASSERT_TRUE(controller->seatRequest() && controller->seatRequest()->isPending());
        ASSERT_EQ(waiting(), 1);
        server.sendServerMsg(QJsonArray{c.error});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts->alerts.empty(); }, 5000)) << "the error's box";
        EXPECT_EQ(controller->seatRequest()->isPending(), !c.refusesTheSeat);
        EXPECT_EQ(waiting(), c.refusesTheSeat ? 0 : 1);
        clock().advance(PendingRequest::timeoutMs);
        EXPECT_EQ(noAnswerShown(), !c.refusesTheSeat);
        EXPECT_FALSE(controller->seatRequest()->isPending());
        if (CanvasMessagePopup* notice = controller->notice(); notice && notice->isShowing())
            clickItem(*notice->okButton());
        clock().advance(CanvasPopup::fadeMs);
    }
}

TEST_F(TableEventsTest, DrawStraddleAndLeaveSeatSendTheirRequests)
{
    GameViewController* controller = openTable();
    sitDown(controller);
    const qint64 hand = model()->info->handNumber();
    QList<int> counts;
    controller->onDiscardCountChanged = [&](int count) { counts << count; };
    controller->drawControls()->tripleDrawSelectionChanged({0, 2});
    EXPECT_EQ(counts, QList<int>{2});
    controller->drawControls()->discardTapped();
    controller->drawControls()->standPatTapped();
    EXPECT_TRUE(model()->pickedCardThisDrawingRound);

    // Shown, as at a straddle table with more than two hands dealt.
    GameBottomContainerView* bar = controller->chrome()->gameBottomContainerView();
    bar->setShowStraddleButton(true);
    clickItem(*bar->sitoutCheckBox());
    EXPECT_TRUE(bar->sitoutCheckBox()->isChecked());
    // A screen reader hears a check box, checked, by its name alone.
    QAccessibleInterface* reader = controller->gameContainerView()->accessibleItem(bar->sitoutCheckBox());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->text(QAccessible::Name), tessaly::LocalizationKeys::setStraddle());
    EXPECT_TRUE(reader->state().checkable);
    EXPECT_TRUE(reader->state().checked);
    clickItem(*bar->sitoutCheckBox());
    EXPECT_FALSE(bar->sitoutCheckBox()->isChecked());
    clickItem(*controller->chrome()->leaveSeatButton());
    sync();
    const QList<QJsonObject> draws = requestFields(27);
    ASSERT_EQ(draws.size(), 2);
    EXPECT_EQ(draws.at(0).value("Str1").toString(), QStringLiteral("0,2"));
    EXPECT_EQ(number(draws.at(0).value("HandNumber")), hand);
    EXPECT_EQ(draws.at(1).value("Str1").toString(), QString());
    const QList<QJsonObject> straddles = requestFields(607);
    ASSERT_EQ(straddles.size(), 2);
    EXPECT_EQ(straddles.at(0), (QJsonObject{{"type", 607}, {"IdTable", publicTable}, {"Value", 1}}));
    EXPECT_EQ(straddles.at(1), (QJsonObject{{"type", 607}, {"IdTable", publicTable}, {"Value", 0}}));
    const QList<QJsonObject> statuses = requestFields(11);
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_EQ(number(statuses.first().value("Value2")), 7);
    EXPECT_EQ(server.receivedTypes(), (QList<qint64>{27, 27, 607, 607, 11, 402}));
    EXPECT_TRUE(controller->view()->window()->isVisible());
}

// The draw pair is painted by the table surface in the window's corner: a
// click on it, and Space with the keyboard on it, reach the window's draw
// answers through the surface's hit-testing, with the cards picked on the
// seat counted on discard; nothing of the surface lies over it.
TEST_F(TableEventsTest, TheDrawPairOnTheSurfaceSendsTheDrawByClickAndBySpace)
{
    GameViewController* controller = openTable({{"Variant2", 17}});
    sitDown(controller);
    MacGameContainerView* surface = controller->gameContainerView();
    TripleDrawButtonContainer* pair = controller->actionControls()->tripleDrawButtons();
    const auto drawTurn = [&] {
        askForTheDraw(controller);
        ASSERT_TRUE(pair->isVisible());
    };
    const auto space = [&](BetButtonItem* button) {
        surface->setFocusedItem(button);
        QTest::keyClick(surface, Qt::Key_Space);
    };
    struct Press {
        const char* name;
        std::function<void(BetButtonItem*)> press;
    };
    const Press presses[] = {
        {"a click", [](BetButtonItem* button) { clickItem(*button); }},
        {"Space", space},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        drawTurn();
        controller->drawControls()->tripleDrawSelectionChanged({0, 2});
        EXPECT_EQ(pair->discardButton()->text(), QStringLiteral("Discard 2"));
        for (BetButtonItem* button : {pair->standPatButton(), pair->discardButton()}) {
            const QPoint middle = button->rect().center().toPoint();
            EXPECT_EQ(surface->itemAt(middle), button);
            EXPECT_EQ(controller->view()->childAt(surface->mapTo(controller->view(), middle)), surface);
        }
        press.press(pair->discardButton());
        EXPECT_FALSE(pair->isVisible()) << "the draw answered";
        drawTurn();
        controller->drawControls()->tripleDrawSelectionChanged({});
        press.press(pair->discardButton());
        EXPECT_TRUE(pair->isVisible()) << "no card to discard";
        press.press(pair->standPatButton());
        EXPECT_FALSE(pair->isVisible());
    }
    sync();
    QStringList sent;
    for (const QJsonObject& draw : requestFields(27))
        sent << draw.value("Str1").toString();
    EXPECT_EQ(sent, (QStringList{"0,2", "", "0,2", ""}));
}

// Words stay over a seat only while their speaker sits there: his leave, or
// a snapshot that no longer lists him, takes his bubble with him; the others'
// stay.
TEST_F(TableEventsTest, RulingABubbleGoesWithAPlayerNoLongerSeated)
{
    GameViewController* controller = openTable();
    ASSERT_NE(controller, nullptr);
    MacGameContainerView* surface = controller->gameContainerView();
    // Whose words any seat holds, shown or kept for later.
    const auto speakers = [&] {
        QList<qint64> ids;
        for (PokerPlayerCell* cell : surface->playerCells())
            if (const auto& words = cell->chatBubble()->words())
                ids << words->speakerID;
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    for (const qint64 id : {11, 12, 14})
        server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 1001}, {"IdTable", publicTable}, {"IdPlayer", id}, {"Text", "gl"}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return speakers() == QList<qint64>({11, 12, 14}); }, 15000)) << speakers().size();

    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 43}, {"IdTable", publicTable}, {"IdPlayer", 11}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return speakers() == QList<qint64>({12, 14}); }, 15000)) << speakers().size();

    const QJsonObject info{{"Id", publicTable}, {"HandNumber", 9},
                           {"Players", QJsonArray{QJsonObject{{"Id", 0}}, QJsonObject{{"Id", 0}}, QJsonObject{{"Id", 0}},
                                                  player(14, "Cy", 99900), player(15, "Di", 5000), player(16, "Eve", 1200)}}};
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 0}, {"IdTable", publicTable}, {"Info", info}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return model()->info->handNumber() == 9; }, 15000));
    clock().advance(GameViewController::tableReloadDelayMs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return speakers() == QList<qint64>({14}); }, 5000)) << speakers().size();
}

// The window's own buttons are painted by the table surface: no widget
// stands over any of them, and each is pressed by a click at its place, by
// Space with the keyboard on it, and by a screen reader, which lists it as
// a button by its name. The break notice dims the window, not them.
TEST_F(TableEventsTest, TheWindowsOwnButtonsArePaintedByTheSurfaceAndPressedEveryWay)
{
    GameViewController* controller = openTable();
    sitDown(controller);
    useSkinCurrency(100000000);
    model()->postBigBlind = true;
    model()->updateRabbitHuntingAvailableTo(true);
    controller->reloadTableControls();
    TableWindowChrome* chrome = controller->chrome();
    MacGameContainerView* surface = controller->gameContainerView();
    MacGamePopupView* popup = controller->questions()->gamePopup();

    // What the presses of each button have done so far; a press that hides
    // its button (the big blind posted, the hunt asked) has it shown again.
    int buyIns = 0;
    controller->buyChips()->presentBuyInPopup = [&](int) { ++buyIns; };
    int leaveQuestions = 0;
    // Leaving the seat, or any other status.
    const auto statusRequests = [this](bool leaveSeat) {
        sync();
        int sent = 0;
        for (const QJsonObject& fields : requestFields(tessaly::rawValue(tessaly::MessageType::changeStatus)))
            sent += (number(fields.value("Value2")) == tessaly::rawValue(tessaly::PlayerStatus::leaveSeat)) == leaveSeat;
        return sent;
    };
    const bool ready = model()->myPlayerStatus == tessaly::PlayerStatus::ready;
    const auto requests = [this](tessaly::MessageType type) {
        sync();
        return int(requestFields(tessaly::rawValue(type)).size());
    };
    struct Case {
        const char* what;
        ButtonItem* button;
        QString name;
        std::function<int()> done;
    };
    const Case cases[] = {
        {"buy chips", chrome->buyChipsBtn(), LocalizationKeys::addChips(), [&] { return buyIns; }},
        {"run it twice", chrome->r2TButton(), QStringLiteral("R2T: Off"),
         [&] { return requests(tessaly::MessageType::setRunItTwice); }},
        {"leave", chrome->leaveBtn(), LocalizationKeys::leaveTable(),
         [&] {
             if (popup->isShowing() && popup->type() == MacGamePopupType::leaveTable) {
                 ++leaveQuestions;
                 popup->hide();
                 // Faded out, out of the way.
                 clock().advance(1000);
             }
             return leaveQuestions;
         }},
        {"sit out or back", chrome->backOrSitoutBtn(), ready ? LocalizationKeys::sitout() : LocalizationKeys::imBack(),
         [&] {
             const int sent = statusRequests(false);
             chrome->statusAnswered();
             return sent;
         }},
        {"leave seat", chrome->leaveSeatButton(), LocalizationKeys::leaveSeat(),
         [&] { return statusRequests(true); }},
        {"post the big blind", chrome->postBigBlindButton(), QStringLiteral("Post Big Blind"),
         [&] {
             const int sent = requests(tessaly::MessageType::payBBOnNextHand);
             model()->postBigBlind = true;
             controller->reloadTableControls();
             return sent;
         }},
        {"rabbit hunting", chrome->askRabbitHuntingButton(), LocalizationKeys::rabbitHunting(),
         [&] {
             const int sent = requests(tessaly::MessageType::AskRabbitHunting);
             model()->updateRabbitHuntingAvailableTo(true);
             controller->reloadTableControls();
             return sent;
         }},
    };

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(surface);
    ASSERT_NE(reader, nullptr);
    // The button a screen reader lists by that name, in the place given.
    const auto listed = [&](const QString& name, const QRect& place) -> QAccessibleInterface* {
        for (int i = 0; i < reader->childCount(); ++i) {
            QAccessibleInterface* child = reader->child(i);
            if (child && child->role() == QAccessible::Button && child->text(QAccessible::Name) == name &&
                child->rect() == QRect(surface->mapToGlobal(place.topLeft()), place.size()))
                return child;
        }
        return nullptr;
    };
    const auto middleOf = [&](const ButtonItem* button) {
        return surface->mapTo(controller->view(), button->rect().center().toPoint());
    };

    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ButtonItem* button = test.button;
        ASSERT_TRUE(button->isVisible());
        const QWidget* over = controller->view()->childAt(middleOf(button));
        EXPECT_EQ(over, surface) << "no widget over it: " << (over ? over->metaObject()->className() : "none") << " "
                                 << (over ? over->objectName().toStdString() : std::string());
        EXPECT_EQ(surface->itemAt(button->rect().center()), button);
        const int before = test.done();

        clickItem(*button);
        EXPECT_EQ(test.done(), before + 1) << "clicked";

        surface->setFocusedItem(button);
        QTest::keyClick(surface, Qt::Key_Space);
        EXPECT_EQ(test.done(), before + 2) << "Space";

        QAccessibleInterface* read = listed(test.name, button->rect().toRect());
        ASSERT_NE(read, nullptr) << "listed by its name, not " << button->accessibleName().toStdString();
        ASSERT_NE(read->actionInterface(), nullptr);
        EXPECT_EQ(read->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        read->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(test.done(), before + 3) << "pressed by a screen reader";
    }

    // A tournament's break: the notice dims the window but not the buttons
    // it shows, which still take their clicks; the cash table's leave-seat
    // button is gone, from the reader too.
    model()->summary->modelType = tessaly::LobbyModelType::tourney;
    model()->summary->gameStartsIn = 125;
    controller->tableEvents()->breakStateChanged(controller->currentTableID());
    PauseView* pause = chrome->breakView();
    ASSERT_TRUE(pause->isVisible());
    // The notice lies over all the table, seats included: none of them takes
    // the pointer during the break.
    const auto topmostAt = [&](const QPointF& point) -> PaintedItem* {
        const auto& items = surface->stacked();
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if ((*it)->isVisible() && (*it)->contains(point))
                return *it;
        return nullptr;
    };
    EXPECT_EQ(topmostAt(surface->tableRect().center()), pause->veil());
    for (const PokerPlayerCell* seat : surface->playerCells()) {
        if (!seat->isVisible() || !seat->isLive())
            continue;
        const PaintedItem* top = topmostAt(seat->rect().center());
        EXPECT_TRUE(top == pause->veil() || top == pause->box()) << seat->accessibleName().toStdString();
        EXPECT_EQ(surface->itemAt(seat->rect().center()), nullptr);
    }
    ASSERT_FALSE(chrome->leaveSeatButton()->isVisible());
    EXPECT_EQ(listed(LocalizationKeys::leaveSeat(), chrome->leaveSeatButton()->rect().toRect()), nullptr);
    for (const ButtonItem* button : {chrome->leaveBtn(), chrome->backOrSitoutBtn()}) {
        SCOPED_TRACE(button->accessibleName().toStdString());
        ASSERT_TRUE(button->isVisible());
        EXPECT_EQ(controller->view()->childAt(middleOf(button)), surface);
        EXPECT_EQ(topmostAt(button->rect().center()), button);
    }
    const int questions = cases[2].done();
    // Through the window, to whatever lies at the button's place.
    QWidget* window = controller->view()->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      controller->view()->mapTo(window, middleOf(chrome->leaveBtn())));
    EXPECT_EQ(cases[2].done(), questions + 1) << "the leave question, asked during the break";

    // Shown again by their own events during the break, the hand's buttons
    // lie clear of the notice too.
    const qint64 tableID = controller->currentTableID();
    const auto offerHandButtons = [&](bool offered) {
        model()->postBigBlind = offered;
        model()->updateRabbitHuntingAvailableTo(offered);
        controller->tableEvents()->skipNextHandChanged(tableID);
        controller->tableEvents()->rabbitHuntingOffered(tableID);
    };
    offerHandButtons(false);
    // A second of the break's countdown: the notice is cut again, without them.
    controller->tableEvents()->breakStateChanged(tableID);
    ASSERT_FALSE(chrome->postBigBlindButton()->isVisible());
    offerHandButtons(true);
    for (const ButtonItem* button : {chrome->postBigBlindButton(), chrome->askRabbitHuntingButton()}) {
        SCOPED_TRACE(button->accessibleName().toStdString());
        ASSERT_TRUE(button->isVisible());
        EXPECT_EQ(controller->view()->childAt(middleOf(button)), surface);
        EXPECT_EQ(topmostAt(button->rect().center()), button);
        EXPECT_EQ(surface->itemAt(button->rect().center()), button);
    }
}

// The break's notice is painted by the surface, under the chat's field, a
// widget: the field goes while the notice shows, tab changes and seconds of
// the countdown included, and takes no typing, and is back after the break.
TEST_F(TableEventsTest, TheChatFieldGoesUnderTheBreakNoticeAndComesBackAfterIt)
{
    GameViewController* controller = openTable();
    QWidget* window = controller->view()->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ChatView* chat = controller->sideViews()->chatView();
    ASSERT_TRUE(ChatHeaderView::chatEnabled());
    clickItem(*chat->topHeaderView()->name2Label());
    CoolEditableTextField* field = chat->typeHereTF();
    ASSERT_TRUE(field->isVisible());
    field->setFocus();
    QTest::keyClick(window->windowHandle(), Qt::Key_G);
    QTest::keyClick(window->windowHandle(), Qt::Key_L);
    ASSERT_EQ(field->text(), QStringLiteral("gl"));

    QSignalSpy sent(chat, &ChatView::messageTyped);
    const qint64 tableID = controller->currentTableID();
    model()->summary->modelType = tessaly::LobbyModelType::tourney;
    model()->summary->gameStartsIn = 125;
    controller->tableEvents()->breakStateChanged(tableID);
    ASSERT_TRUE(controller->chrome()->breakView()->isVisible());
    const auto covered = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(field->isVisible());
        QWidget* focused = QApplication::focusWidget();
        EXPECT_FALSE(focused && (focused == field || field->isAncestorOf(focused)));
        // Typed at the window, as a player types.
        QTest::keyClick(window->windowHandle(), Qt::Key_H);
        QTest::keyClick(window->windowHandle(), Qt::Key_F);
        EXPECT_EQ(field->text(), QStringLiteral("gl")) << "the line half typed waits in the field";
        EXPECT_EQ(sent.count(), 0);
    };
    covered("the notice shown");
    tessaly::postNotification(tessaly::NotificationNames::tickSecond, QVariant::fromValue(publicTable));
    covered("a second of the countdown");
    clickItem(*chat->topHeaderView()->nameLabel());
    clickItem(*chat->topHeaderView()->name2Label());
    covered("the chat tab shown again");

    model()->summary->gameStartsIn = 0;
    controller->tableEvents()->breakStateChanged(tableID);
    ASSERT_FALSE(controller->chrome()->breakView()->isVisible());
    EXPECT_TRUE(field->isVisible());
    field->setFocus();
    QTest::keyClick(window->windowHandle(), Qt::Key_A);
    EXPECT_EQ(field->text(), QStringLiteral("gla"));
}

// Ruled: a 10 kB paste went whole in one request. The field keeps to what a
// bubble can carry, and says how much in its placeholder.
TEST_F(TableEventsTest, RulingTheChatFieldKeepsToALengthAndSaysWhich)
{
    GameViewController* controller = openTable();
    ChatView* chat = controller->sideViews()->chatView();
    clickItem(*chat->topHeaderView()->name2Label());
    CoolEditableTextField* field = chat->typeHereTF();
    ASSERT_TRUE(field->isVisible());
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Type here (up to 200 characters)"));

    QSignalSpy sent(chat, &ChatView::messageTyped);
    field->setFocus();
    field->insert(QString(9004, u'x'));
    EXPECT_EQ(field->text().size(), ChatView::maxMessageLength);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.first().first().toString(), QString(ChatView::maxMessageLength, u'x'));
}

TEST_F(TableEventsTest, BreakOverlayAndHandBadges)
{
    GameViewController* controller = openTable();
    PauseView* pause = controller->chrome()->breakView();
    // A ring table never shows it.
    model()->summary->gameStartsIn = 125;
    controller->tableEvents()->breakStateChanged(controller->currentTableID());
    EXPECT_FALSE(pause->isVisible());

    // A tournament's window, which hears every second of its countdowns
    // without reading every control for it.
    model()->summary->modelType = tessaly::LobbyModelType::tourney;
    controller->reloadTableControls();
    const int reloads = controller->controlsReloads();
    tessaly::postNotification(tessaly::NotificationNames::tickSecond, QVariant::fromValue(publicTable));
    EXPECT_TRUE(pause->isVisible());
    EXPECT_EQ(pause->countdown(), QStringLiteral("Game starts in\n02:05"));
    EXPECT_EQ(controller->controlsReloads(), reloads);
    expectNoStaleControl(*controller, QStringLiteral("a second of the wait"));
    // Not while a turn runs, nor brought back over it by a hand's start
    // while the summary still counts.
    model()->playerTurn = turn(publicTable, 11);
    controller->tableEvents()->breakStateChanged(controller->currentTableID());
    EXPECT_FALSE(pause->isVisible());
    controller->tableEvents()->handStarted(record(publicTable));
    EXPECT_FALSE(pause->isVisible());
    model()->playerTurn.reset();
    model()->summary->gameStartsIn = 0;
    int before = controller->controlsReloads();
    controller->tableEvents()->breakStateChanged(controller->currentTableID());
    EXPECT_FALSE(pause->isVisible());
    EXPECT_EQ(controller->controlsReloads(), before);
    expectNoStaleControl(*controller, QStringLiteral("the wait's end"));

    // Hand 7 is current; no previous hand yet.
    controller->updateHandIDViews();
    EXPECT_TRUE(controller->currentHandIDView()->isVisible());
    EXPECT_EQ(controller->currentHandIDView()->text(), QStringLiteral("Hand ID\n7"));
    EXPECT_FALSE(controller->previousHandIDView()->isVisible());
    EXPECT_FALSE(controller->previousHandIDView()->isPressable());
    model()->info->previousHandID = 6;
    controller->updateHandIDViews();
    EXPECT_EQ(controller->previousHandIDView()->text(), QStringLiteral("Previous\n6"));
    ASSERT_TRUE(controller->previousHandIDView()->isPressable());
    controller->previousHandIDView()->press();
    sync();
    ASSERT_EQ(requestFields(401).size(), 1);
    EXPECT_EQ(number(requestFields(401).first().value("Value")), 6);
}

} // namespace
} // namespace varnel::testing
