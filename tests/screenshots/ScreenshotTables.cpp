/*
 * Sets up poker tables for the pictures straight from JSON, so a step can show one without joining
 * it through the lobby. A caller turns names into player objects, hands them with a lobby entry to
 * addSnapshotTable, which files the model with the shared TableManager, and then opens the window
 * by the same table id. The model has to be filed before the window is opened, and the id is all
 * that links the two.
 */
#include "tests/screenshots/ScreenshotTables.h"

#include "app/game/GameViewController.h"
#include "app/game/TableJoin.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/WindowRegistry.h"
#include "engine/foundation/JsonReader.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "tests/screenshots/ScreenshotDriver.h"

#include <QWidget>

namespace varnel::screenshots {

GameViewController* tableController(ScreenshotDriver& driver, qint64 tableID)
{
    for (GameViewController* controller : driver.app().windows().pokerControllers())
        if (controller->currentTableID() == tableID)
            return controller;
    return nullptr;
}

// With firstId 4201, firstStack 2600 and step 450, three names get ids 4201 to 4203 and stacks
// 2600, 3050 and 3500.
QJsonArray seatedPlayers(const QStringList& names, qint64 firstId, qint64 firstStack, qint64 step)
{
    QJsonArray players;
    for (int i = 0; i < names.size(); ++i)
        players.append(
            QJsonObject{{"Id", firstId + i}, {"Name", names.at(i)}, {"Money", firstStack + i * step}, {"Status", 1}});
    return players;
}

std::shared_ptr<tessaly::ActiveTableModel> addSnapshotTable(const QJsonObject& entry, const QJsonArray& players,
                                                            qint64 handNumber)
{
    const qint64 tableID = entry.value(QStringLiteral("Id")).toInteger();
    tessaly::TableManager& tables = tessaly::TableManager::shared();
    // A table already held keeps its own players and hand number; the ones passed in are dropped.
    if (tables.activeTableWithId(tableID))
        return nullptr;
    auto table = std::make_shared<tessaly::ActiveTableModel>(
        std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(entry)));
    table->tableID = tableID;
    table->info = std::make_shared<tessaly::TableInfo>(
        tessaly::JsonReader(QJsonObject{{"Id", tableID}, {"HandNumber", handNumber}, {"Players", players}}));
    tables.activeTables.push_back(table);
    return table;
}

GameViewController* openLoaded(ScreenshotDriver& driver, qint64 tableID)
{
    driver.app().windows().openPokerWindow(tableID);
    GameViewController* controller = tableController(driver, tableID);
    // Null stands for both failures: no window under this id, or a loader still shown when the
    // wait ends.
    if (!controller || !ScreenshotDriver::waitFor([&] { return !controller->join()->isLoaderShown(); }))
        return nullptr;
    controller->view()->window()->resize(1000, 700);
    ScreenshotDriver::settle();
    return controller;
}

} // namespace varnel::screenshots
