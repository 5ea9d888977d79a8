#include "tests/screenshots/TablePlacementSteps.h"

#include "app/controls/Button.h"
#include "app/game/GameViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/WindowRegistry.h"
#include "app/table/TableActionControls.h"
#include "app/table/TripleDrawButtonContainer.h"
#include "app/table/WaitingListView.h"
#include "engine/account/UserManager.h"
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/JsonReader.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/PlayerStatus.h"
#include "engine/table/ActiveTableModel.h"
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

constexpr qint64 fullTable = 311;
constexpr qint64 drawTable = 312;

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
    QJsonArray players = seatedPlayers(names, 5001, 42000, 13150);
    const auto& user = tessaly::UserManager::shared().currentUser();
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
    return openLoaded(driver, entry.value("Id").toInteger());
}

} // namespace

bool tableWaitingList(ScreenshotDriver& driver)
{
    const QJsonObject entry{{"Id", fullTable}, {"Name", "Quay Street"}, {"Variant2", 1}, {"MaxPlayers", 6},
                            {"Currency", 1}, {"Blind", 50}, {"Limit", 1}};
    GameViewController* controller =
        openWithPlayers(driver, entry, {"Abe", "Bea", "Cal", "Dot", "Eli", "Fay"});
    if (!controller)
        return false;
    controller->table()->summary->waitingListName = {"Gil", "Hal", "Ivy"};
    controller->reloadTableControls();
    ScreenshotDriver::settle();
    WaitingListView* list = controller->actionControls()->waitingList();
    return list->isVisible() && list->isShown();
}

bool tableWaitingListCollapsed(ScreenshotDriver& driver)
{
    GameViewController* controller = tableController(driver, fullTable);
    if (!controller)
        return false;
    WaitingListView* list = controller->actionControls()->waitingList();
    QTest::mouseClick(list->exitButton(), Qt::LeftButton);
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
    GameViewController* controller = openWithPlayers(driver, entry, {"Jem", "Kay", "Lou", "Max", "Ned", "Oli"}, 2);
    if (!controller)
        return false;
    const auto& user = tessaly::UserManager::shared().currentUser();
    if (!user)
        return false;
    tessaly::TableManager::shared().handlePlayerTurnCardsReturnChange(
        std::make_unique<tessaly::PlayerTurnCardsReturnChange>(tessaly::ServerMsg(tessaly::JsonReader(QJsonObject{
            {"IdTable", drawTable}, {"IdPlayer", user->id}, {"Value", 4410}, {"Values", QJsonArray{60}}}))));
    controller->tripleDrawSelectionChanged({0, 2});
    controller->reloadTableControls();
    ScreenshotDriver::settle();
    return controller->actionControls()->tripleDrawButtons()->isVisible();
}

QWidget* drawButtonsWindow(ScreenshotDriver& driver)
{
    return windowOf(driver, drawTable);
}

} // namespace varnel::screenshots
