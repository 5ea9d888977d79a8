#include "engine/table/TableManager.h"

#include "engine/account/UserManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/lobby/LiveLobbyRing.h"
#include "engine/lobby/LiveLobbyRingSelected.h"
#include "engine/lobby/LiveLobbyTournament.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/MTTTableAssigned.h"
#include "engine/lobby/OpenTournaments.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/lobby/TournamentPlayer.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BetManager.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TournamentEndResult.h"

#include <algorithm>

namespace tessaly {

void TableManager::handleMTTTableAssigned(const MTTTableAssigned& assignment)
{
    if (!UserManager::shared().isMyid(assignment.IdPlayer))
        return;
    if (LobbyTable* entry = LobbyList::shared().find(assignment.IdTournament))
        entry->setEliminated(false);
    if (const auto table = activeTableWithTournamentId(assignment.IdTournament); table && table->summary)
        table->summary->setEliminated(false);
    const auto moved = assignment.IdTable != 0 ? activeTableWithId(assignment.IdTable) : nullptr;
    if (moved) {
        // The turn at the table left ends there: no bar or seat stays live
        // for it, and no betting logic of that table is kept.
        myTurnTableIds.removeOne(assignment.IdTable);
        std::erase_if(UserManager::shared().betManagers,
                      [&assignment](const auto& m) { return m && m->tableID == assignment.IdTable; });
        moved->applyTableAssignment(assignment);
        postActiveTablesChanged();
    } else {
        awaitMovedTable(assignment);
    }
    if (currentTableId() == assignment.IdTable)
        setCurrentTableId(assignment.Value);
    Socket& socket = Socket::shared();
    socket.joinTable(assignment.Value, std::nullopt);
    socket.getTableDetails(assignment.Value);
}

void TableManager::awaitMovedTable(const MTTTableAssigned& assignment)
{
    if (activeTableWithId(assignment.Value))
        return;
    // The tournament's entry, wherever the client keeps one: the lobby's
    // list may show another game by now.
    LobbyTablePtr entry = OpenTournaments::shared().entry(assignment.IdTournament);
    if (!entry)
        entry = registeredTournament(assignment.IdTournament);
    if (!entry) {
        if (const auto open = activeTableWithTournamentId(assignment.IdTournament))
            entry = open->summary;
    }
    if (entry) {
        movedTo_.insert(assignment.Value, entry);
        return;
    }
    debugPrintPretty(this, QStringLiteral("Moved to table %1 of tournament %2, which the client knows nothing of")
                               .arg(assignment.Value)
                               .arg(assignment.IdTournament));
    showPopupWithTitle(LocalizationKeys::tournament(), LocalizationKeys::movedToTable().arg(assignment.Value));
}

void TableManager::handleLiveLobbyTournament(const LiveLobbyTournament& record)
{
    if (!LobbyList::shared().applyLiveLobbyTournament(record)) {
        // The window of a tournament the lobby no longer lists keeps its entry.
        if (LobbyTable* kept = OpenTournaments::shared().find(record.idTournament))
            kept->updateByLiveLobbyTournamentObject(record);
    }
    // Open tournament tables carry the tournament's id on their entry.
    const auto open = std::find_if(activeTables.cbegin(), activeTables.cend(), [&record](const auto& table) {
        return table->summary && table->summary->id == record.idTournament;
    });
    if (open != activeTables.cend())
        (*open)->summary->updateByLiveLobbyTournamentObject(record);
}

void TableManager::handleLiveLobbyRing(const LiveLobbyRing& record)
{
    if (const auto table = activeTableWithId(record.tableID); table && table->summary)
        table->summary->updateByLiveLobbyRingObject(record);
    LobbyList::shared().applyLiveLobbyRing(record);
}

void TableManager::handleLiveLobbyRingSelected(const std::shared_ptr<LiveLobbyRingSelected>& record)
{
    if (!record)
        return;
    const std::optional<qint64> userId = UserManager::shared().currentUserId();
    if (const auto table = activeTableWithId(record->tableID); table && table->summary)
        table->summary->updateByLiveLobbyRingSelectedObject(record, userId);
    LobbyList::shared().applyLiveLobbyRingSelected(record, userId);
}

void TableManager::handleTournamentEndResult(const TournamentEndResult& result)
{
    if (!UserManager::shared().isMyid(result.IdPlayer))
        return;
    const auto table = activeTableWithTournamentId(result.IdTournament);
    // A place of 0 is none the server could mean.
    const std::optional<qint64> place = result.Value > 0 ? std::optional(result.Value) : std::nullopt;
    if (table && table->summary) {
        table->summary->setEliminated(true);
        table->summary->setFinishedPlace(place);
    }
    if (LobbyTable* entry = LobbyList::shared().find(result.IdTournament)) {
        entry->setEliminated(true);
        entry->setFinishedPlace(place);
    }
    // The result itself is shown by the tournament's table windows, which
    // hear of it next: a win comes with the tournament's end, and the player
    // reads both in one box there rather than two boxes stacked.
}

void TableManager::handleTournamentSummary(const JsonReader& payload)
{
    auto entry = std::make_shared<LobbyTable>(payload);
    if (Settings::shared().integerValue(SettingsKeys::openingTournamentSummary).value_or(0) == entry->id) {
        postNotification(NotificationNames::openTournamentWindow, QVariant::fromValue(entry));
        return;
    }
    // After a new login the summary comes for every tournament whose table is
    // open: recorded as waiting for a table, its next snapshot would build
    // that table's model anew and lose what the open one holds.
    if (!activeTableWithTournamentId(entry->id))
        registeredTournaments.push_back(entry);
    Socket::shared().subscribeToTournament(entry->id, std::nullopt, true);
}

void TableManager::handleTournamentInformation(const JsonReader& payload)
{
    const std::shared_ptr<TournamentInfo> info = TournamentInfo::fromJson(payload);
    if (!info) {
        debugPrintPretty(this, QStringLiteral("Tournament details without their players dropped."));
        return;
    }
    const std::optional<qint64> userId = UserManager::shared().currentUserId();
    const auto table = activeTableWithTournamentId(info->id);
    if (const LobbyTablePtr registered = registeredTournament(info->id)) {
        registered->tourneyInfo = info;
        if (const std::optional<qint64> seated = tableAwaitedAfterRegistration(*info))
            Socket::shared().joinTable(*seated, std::nullopt);
    } else if (table && table->summary) {
        table->summary->applyNewTournamentInfo(info, userId);
        if (table->info)
            table->info->updatePlayersBountyWithInfo(*info);
    }
    if (table && table->summary)
        table->summary->applyTournamentState();
    postNotification(NotificationNames::tournamentInfoReceived, QVariant::fromValue(info));
}

std::optional<qint64> TableManager::tableAwaitedAfterRegistration(const TournamentInfo& info) const
{
    if (!registeredTournament(info.id) || activeTableWithTournamentId(info.id))
        return std::nullopt;
    const std::optional<qint64> userId = UserManager::shared().currentUserId();
    const auto mine = std::find_if(info.players.cbegin(), info.players.cend(), [userId](const auto& player) {
        return userId && player && player->IdPlayer == *userId;
    });
    if (mine == info.players.cend() || (*mine)->IdTable <= 0 || !info.isUserStillPlaying(userId))
        return std::nullopt;
    return (*mine)->IdTable;
}

void TableManager::handleBlindInformationForTourneyID(qint64 tournamentId, const QList<BlindInformation>& levels)
{
    if (const auto table = activeTableWithTournamentId(tournamentId))
        table->blindInfo = levels;
}

} // namespace tessaly
