/*
 * Puts two table windows, one full and one at its draw, into chosen states and reports whether the
 * views show them. The windows open over hand-made snapshots; later states come from server
 * messages passed straight to the handlers, fields written into the table model, and mouse clicks.
 * The steps share state through the open windows and build on one another: the collapsed list and
 * both clock steps need the window tableWaitingList opened, and tableDrawCounts carries on from
 * tableDrawButtons.
 */
#include "tests/screenshots/TablePlacementSteps.h"

#include "app/controls/ButtonItem.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/WindowRegistry.h"
#include "app/table/DrawCountsItem.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/SingleCardView.h"
#include "app/table/TableActionControls.h"
#include "app/table/TripleDrawButtonContainer.h"
#include "app/table/WaitingListView.h"
#include "engine/account/UserManager.h"
#include "engine/connection/ServerMessage.h"
#include "engine/connection/ServerMsg.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/JsonReader.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/PlayerStatus.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameStatusType.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/PlayerTurnCardsReturnChange.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "tests/screenshots/ScreenshotDriver.h"
#include "tests/screenshots/ScreenshotTables.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace varnel::screenshots {

namespace {

// The ids are the only link between steps: each one finds its window again by table id, so the two
// must differ.
constexpr qint64 fullTable = 311;
constexpr qint64 drawTable = 312;

// Null when no controller is found for the table, for instance before the step that opens it has
// run.
QWidget* windowOf(ScreenshotDriver& driver, qint64 tableID)
{
    GameViewController* controller = tableController(driver, tableID);
    return controller ? controller->view()->window() : nullptr;
}

// A table window over a snapshot that is already there, so the window asks
// the server nothing; the seats hold the players named, the user's seat (at
// seatOfUser, when given) with his cards.
GameViewController* openWithPlayers(ScreenshotDriver& driver, const QJsonObject& entry, const QStringList& names,
                                    std::optional<int> seatOfUser = std::nullopt)
{
    // Other steps count on the ids running up from 5001 in the order of the names: Cal, third on
    // the full table, is 5003 in the turn message.
    QJsonArray players = seatedPlayers(names, 5001, 42000, 13150);
    const auto& user = tessaly::UserManager::shared().currentUser();
    // The user's object replaces the whole player at that index, so seatOfUser must lie within
    // names. With seat 2 the third name and the id 5003 are gone from the table. With no current
    // user the named player keeps the seat.
    if (seatOfUser && user)
        players[*seatOfUser] = QJsonObject{
            {"Id", user->id},
            {"Name", user->username},
            {"Money", 61500},
            {"Status", 1},
            {"Cards", QJsonArray{QJsonObject{{"Number", 2}, {"Suit", 0}}, QJsonObject{{"Number", 3}, {"Suit", 1}},
                                 QJsonObject{{"Number", 5}, {"Suit", 2}}, QJsonObject{{"Number", 12}, {"Suit", 3}},
                                 QJsonObject{{"Number", 7}, {"Suit", 0}}}}};
    // As a snapshot read by the table manager leaves it.
    if (const auto table = addSnapshotTable(entry, players, 4410); table && seatOfUser && user)
        table->myPlayerStatus = tessaly::PlayerStatus::ready;
    // The id is read from the same entry the snapshot was built from, so the window opens on that
    // snapshot.
    return openLoaded(driver, entry.value("Id").toInteger());
}

} // namespace

bool tableWaitingList(ScreenshotDriver& driver)
{
    // MaxPlayers equals the number of names passed below, so no seat is free.
    const QJsonObject entry{{"Id", fullTable}, {"Name", "Quay Street"}, {"Variant2", 1}, {"MaxPlayers", 6},
                            {"Currency", 1}, {"Blind", 50}, {"Limit", 1}};
    GameViewController* controller =
        openWithPlayers(driver, entry, {"Abe", "Bea", "Cal", "Dot", "Eli", "Fay"});
    if (!controller)
        return false;
    // The names go straight into the model without a server message, hence the explicit reload of
    // the controls after it.
    controller->table()->summary->waitingListName = {"Gil", "Hal", "Ivy"};
    controller->reloadTableControls();
    ScreenshotDriver::settle();
    WaitingListView* list = controller->actionControls()->waitingList();
    // Both are needed: a collapsed list is still visible, and only isShown tells it from an open
    // one.
    return list->isVisible() && list->isShown();
}

// Expects the list open, as tableWaitingList leaves it.
bool tableWaitingListCollapsed(ScreenshotDriver& driver)
{
    GameViewController* controller = tableController(driver, fullTable);
    if (!controller)
        return false;
    WaitingListView* list = controller->actionControls()->waitingList();
    // The click goes to the canvas the button lies on, at the centre of the button's rect, so it
    // takes the same way as a player's click.
    QTest::mouseClick(list->exitButton()->canvas(), Qt::LeftButton, {}, list->exitButton()->rect().center().toPoint());
    ScreenshotDriver::settle();
    return list->isVisible() && !list->isShown();
}

QWidget* waitingListWindow(ScreenshotDriver& driver)
{
    return windowOf(driver, fullTable);
}

bool tableDrawButtons(ScreenshotDriver& driver)
{
    const QJsonObject entry{{"Id", drawTable}, {"Name", "Lowball Lane"}, {"Variant2", 17}, {"MaxPlayers", 6},
                            {"Currency", 1}, {"Blind", 50}, {"Limit", 1}};
    // Seat 2 counts from zero: the user takes Lou's place.
    GameViewController* controller = openWithPlayers(driver, entry, {"Jem", "Kay", "Lou", "Max", "Ned", "Oli"}, 2);
    if (!controller)
        return false;
    const auto& user = tessaly::UserManager::shared().currentUser();
    // The window opens even with no user, but then nobody could be given the turn below.
    if (!user)
        return false;
    // The first draw begins, and with it the player's turn to discard.
    tessaly::ServerMessageHandler::shared().handleServerMessage(
        tessaly::JsonReader(QJsonObject{{"MsgType", rawValue(tessaly::ServerMessage::GameStatusChanged)},
                                        {"IdTable", drawTable},
                                        {"Value", tessaly::rawValue(tessaly::GameStatusType::ReplaceCards1)}}));
    // The turn follows the status change, so it arrives with the draw already running. It goes to
    // the table manager directly, not through the message handler.
    tessaly::TableManager::shared().handlePlayerTurnCardsReturnChange(
        std::make_unique<tessaly::PlayerTurnCardsReturnChange>(tessaly::ServerMsg(tessaly::JsonReader(QJsonObject{
            {"IdTable", drawTable}, {"IdPlayer", user->id}, {"Value", 4410}, {"Values", QJsonArray{60}}}))));
    controller->reloadTableControls();
    // The player picks the first and the third card with clicks on what
    // shows of them above his seat; they rise, veiled, and the button
    // counts them.
    PokerPlayerCell* mine = controller->gameContainerView()->myPlayerCell();
    // Index 2 is read below, so at least three cards must be there; selection must be enabled
    // before the clicks can pick anything.
    if (!mine || !mine->cardsView()->selectionEnabled() || mine->cardsView()->cardViews().size() < 3)
        return false;
    for (int index : {0, 2}) {
        // The rect is read afresh in each pass, as a pick moves cards. The point is near the top
        // left, in the part left uncovered: a card of 60 by 90 at (100, 200) is clicked at (115,
        // 215).
        const QRectF card = mine->cardsView()->cardViews().at(index)->rect();
        QTest::mouseClick(controller->gameContainerView(), Qt::LeftButton, {},
                          (card.topLeft() + QPointF(card.width() / 4, card.height() / 6)).toPoint());
    }
    ScreenshotDriver::settle();
    const QList<SingleCardView*> cards = mine->cardsView()->cardViews();
    // The y axis points down, so a risen card has the smaller y; the unpicked second card is the
    // measure for both.
    return controller->actionControls()->tripleDrawButtons()->isVisible() &&
           mine->cardsView()->selectedIndexes() == QList<int>{0, 2} && cards.at(0)->isVeiled() &&
           cards.at(0)->rect().y() < cards.at(1)->rect().y() && cards.at(2)->rect().y() < cards.at(1)->rect().y();
}

QWidget* drawButtonsWindow(ScreenshotDriver& driver)
{
    return windowOf(driver, drawTable);
}

// Needs the window and the picks left by tableDrawButtons.
bool tableDrawCounts(ScreenshotDriver& driver)
{
    GameViewController* controller = tableController(driver, drawTable);
    const auto& user = tessaly::UserManager::shared().currentUser();
    if (!controller || !controller->table() || !user)
        return false;
    // The first draw is over for the player: his picked cards go down.
    tessaly::ServerMessageHandler::shared().handleServerMessage(
        tessaly::JsonReader(QJsonObject{{"MsgType", rawValue(tessaly::ServerMessage::ReplaceCardsPeriodOver)},
                                        {"IdTable", drawTable},
                                        {"IdPlayer", user->id}}));
    // The second draw: the discards of the first, and of the second for
    // those who have drawn again.
    const auto table = controller->table();
    // Keyed by player id, one number per draw: 5001 discarded two cards, then one, while 5002 has
    // only his first draw. The user's id stands where 5003 would be, and 5006 has no entry. Set
    // before updateSeats so that the redraw finds them.
    table->tripleDrawValues = {{5001, {2, 1}}, {5002, {3}}, {user->id, {1, 0}}, {5004, {0, 2}}, {5005, {1}}};
    tessaly::ServerMessageHandler::shared().handleServerMessage(
        tessaly::JsonReader(QJsonObject{{"MsgType", rawValue(tessaly::ServerMessage::GameStatusChanged)},
                                        {"IdTable", drawTable},
                                        {"Value", tessaly::rawValue(tessaly::GameStatusType::ReplaceCards2)}}));
    // As the next discard redraws the seats.
    controller->gameContainerView()->updateSeats();
    ScreenshotDriver::settle();
    PokerPlayerCell* first = controller->gameContainerView()->playerCell(0);
    PokerPlayerCell* mine = controller->gameContainerView()->myPlayerCell();
    // The empty selection shows that the end of the draw period dropped the picks 0 and 2 of the
    // step before.
    return first && first->drawCountsView()->isVisible() && mine && mine->cardsView()->selectedIndexes().isEmpty();
}

// Needs the full table's window from tableWaitingList.
bool tableTurnClockStart(ScreenshotDriver& driver)
{
    GameViewController* controller = tableController(driver, fullTable);
    if (!controller)
        return false;
    // Cal's turn of 20 s, as the server pushes it.
    tessaly::ServerMessageHandler::shared().handleServerMessage(tessaly::JsonReader(
        QJsonObject{{"MsgType", rawValue(tessaly::ServerMessage::PlayerTurnChange)},
                    {"IdTable", fullTable},
                    {"IdPlayer", 5003},
                    {"Value", 100},
                    {"Values", QJsonArray{68300, 0, 0, 300, 100, 20}}}));
    // Waits for the active seat instead of a fixed time, so that little of the 20 s has gone when
    // the picture is taken.
    return ScreenshotDriver::waitFor([&] { return controller->gameContainerView()->activeIndex().has_value(); });
}

bool tableTurnClockLater(ScreenshotDriver& driver)
{
    // Half of Cal's time later.
    ScreenshotDriver::settle(9000);
    // Looked up after the wait, since the window or the turn may have gone meanwhile. About 11 of
    // the 20 s should remain; a turn that has run out fails the step.
    GameViewController* controller = tableController(driver, fullTable);
    return controller && controller->table() && controller->table()->playerTurn &&
           controller->table()->playerTurn->timeLeft > 0;
}

} // namespace varnel::screenshots
