#pragma once

#include "app/lobby/LobbyViewController.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>

namespace tessaly {
class ActiveTableModel;
struct Notification;
}

namespace varnel {

class LobbyListModel;

// The lobby's way to the windows of its entries: a cash table's window (a
// tournament's table when the entry is a tournament), a tournament's lobby,
// a seat asked for once the table's details come, and the windows the
// engine's open tables, a tournament's move and a replay need.
class LobbyTableOpener {
public:
    // The windows are the lobby's own, read at each opening; context ends
    // the openings still waiting when the lobby goes.
    LobbyTableOpener(const LobbyViewController::Windows& windows, LobbyListModel& model, QObject& context)
        : windows_(windows), model_(model), context_(&context)
    {
    }

    void openRingTable(const tessaly::LobbyTablePtr& entry);
    void openTournamentLobby(const tessaly::LobbyTablePtr& entry);
    // The side panels' buttons name an entry of the shown list by id.
    void openRingTable(qint64 tableID);
    void openTournamentLobby(qint64 tableID);
    // Opens the table and asks for its first free seat, once the table's
    // details say which one that is.
    void joinRingTable(qint64 tableID);

    // Bus handlers.
    void refreshActiveTables();
    void openPokerWindowForTbl(const tessaly::Notification& notification);
    void goToTournament(const tessaly::Notification& notification);
    void startReplayerNotification(const tessaly::Notification& notification);

private:
    // Whether the table is open in the engine and has no window.
    bool needsWindow(qint64 tableID) const;
    bool hasTableWindow(qint64 tableID) const;
    void openTable(qint64 tableID) const;

    const LobbyViewController::Windows& windows_;
    LobbyListModel& model_;
    QPointer<QObject> context_;
    // Joins waiting for their table's details, by table id.
    QHash<qint64, std::weak_ptr<tessaly::ActiveTableModel>> pendingJoins_;
};

} // namespace varnel
