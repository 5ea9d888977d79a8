#pragma once

#include <QList>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace tessaly {

class ActiveTableModel;

// Holds every open table and the tournaments the player registered for.
class TableManager {
public:
    static TableManager& shared();

    // One per open table window, in opening order.
    std::vector<std::shared_ptr<ActiveTableModel>> activeTables;
    std::vector<qint64> registeredTournamentIds;
    // The open tables where it is the user's turn, in arrival order.
    QList<qint64> myTurnTableIds;

    // The table the player looks at; -1 for none. Every change posts
    // currentTableChange.
    qint64 currentTableId() const { return currentTableId_; }
    void setCurrentTableId(qint64 tableId);

    // The first open table with this id.
    std::shared_ptr<ActiveTableModel> activeTableWithId(qint64 tableId) const;
    // Forgets the open table at once, without waiting for the server.
    void leaveTableWithID(qint64 tableId);
    void addRegisteredTournamentWithID(qint64 tournamentId);
    void removeRegisteredTournamentWithID(qint64 tournamentId);
    // The server refused the registration: the lobby entry and the open
    // tables of the tournament are no longer registered.
    void markTournamentUnregistered(qint64 tournamentId);

private:
    qint64 currentTableId_ = -1;
};

} // namespace tessaly
