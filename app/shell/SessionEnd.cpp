/*
 * Ends a session in a fixed order: the tables with a seated player are closed first, then the
 * logout goes out. logOut stops there and hands the rest to the account's logout, while endClient
 * goes on to disconnect the socket and run the caller's callback.
 */
#include "app/shell/SessionEnd.h"

#include "app/account/AccountLogout.h"
#include "app/game/GameViewController.h"
#include "app/shell/WindowRegistry.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/ServerText.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"

#include <memory>
#include <utility>

namespace varnel {

SessionEnd::SessionEnd(WindowRegistry& windows, QObject* parent) : QObject(parent), windows_(windows) {}

// The list holds QPointers, so a controller destroyed after the list was made reads as null;
// namesOf and leave both test for that.
QList<QPointer<GameViewController>> SessionEnd::seatedTables() const
{
    QList<QPointer<GameViewController>> seated;
    for (GameViewController* controller : windows_.pokerControllers())
        if (controller->isUserSeated())
            seated << controller;
    return seated;
}

// A table that is gone or has no summary is skipped, so the names can be fewer than the tables.
QStringList SessionEnd::namesOf(const QList<QPointer<GameViewController>>& tables)
{
    QStringList names;
    for (const QPointer<GameViewController>& controller : tables) {
        const auto table = controller ? controller->table() : nullptr;
        if (table && table->summary)
            names << tessaly::isolatedServerText(table->summary->name());
    }
    return names;
}

void SessionEnd::leave(const QList<QPointer<GameViewController>>& tables)
{
    // The leave requests go out now, ahead of the logout on the one
    // connection; the windows close a moment later by themselves.
    for (const QPointer<GameViewController>& controller : tables)
        if (controller)
            controller->closeTable();
}

void SessionEnd::logOut()
{
    leave(seatedTables());
    AccountLogout::logOut();
}

void SessionEnd::endClient(std::function<void()> then)
{
    leave(seatedTables());
    tessaly::Socket::shared().logout();
    // The timer and the disconnect each hold a copy of end, and both copies share this one
    // function. The first to run empties it before calling, so the second finds nothing to call.
    auto once = std::make_shared<std::function<void()>>(std::move(then));
    const auto end = [once] {
        if (const std::function<void()> ending = std::exchange(*once, {}))
            ending();
    };
    // A system that takes nothing more still cannot keep the client.
    tessaly::Engine::current().scheduler().singleShot(closeFrameBoundMs, this, end);
    tessaly::Socket::shared().disconnect(end);
}

} // namespace varnel
