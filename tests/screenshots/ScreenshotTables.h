#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QtGlobal>

#include <memory>

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class GameViewController;

namespace screenshots {

class ScreenshotDriver;

// The table's open window; null when none is open.
GameViewController* tableController(ScreenshotDriver& driver, qint64 tableID);

// Seated players for a snapshot, one per name: ids from firstId, stacks from
// firstStack, each the one before plus step.
QJsonArray seatedPlayers(const QStringList& names, qint64 firstId, qint64 firstStack, qint64 step);

// The table as the lobby leaves it after the server's snapshot, so its window
// asks the server nothing; null when the table manager holds it already.
std::shared_ptr<tessaly::ActiveTableModel> addSnapshotTable(const QJsonObject& entry, const QJsonArray& players,
                                                            qint64 handNumber);

// Opens the table's window and, once it has loaded, sizes it for its picture.
GameViewController* openLoaded(ScreenshotDriver& driver, qint64 tableID);

} // namespace screenshots
} // namespace varnel
