/*
 * Holds the current lobby entries and routes live server records to them. A new list goes through
 * setTables, which carries live details over from the old entries, swaps the list in, rebuilds the
 * id index and then calls the lobbyListReplaced callback. Each apply method looks its entry up
 * through find and lets the entry update itself. The index holds raw pointers to entries in
 * tables_, so the two have to change together.
 */
#include "engine/lobby/LobbyList.h"

#include "engine/foundation/Engine.h"
#include "engine/lobby/LiveLobbyRing.h"
#include "engine/lobby/LiveLobbyRingSelected.h"
#include "engine/lobby/LiveLobbyTournament.h"
#include "engine/lobby/LobbyCallbacks.h"
#include "engine/lobby/TournamentInfo.h"

namespace tessaly {

LobbyList& LobbyList::shared()
{
    return Engine::current().service<LobbyList>();
}

void LobbyList::setTables(LobbyTableList tables)
{
    // find still answers from the old list here, so this must run before tables_ is replaced. The
    // model type is compared too, so an id now used by another kind of game takes nothing over.
    for (const LobbyTablePtr& entry : tables) {
        const LobbyTable* earlier = entry ? find(entry->id) : nullptr;
        if (earlier && earlier->liveLobbySelectedItem && earlier->modelType == entry->modelType) {
            entry->liveLobbySelectedItem = earlier->liveLobbySelectedItem;
            entry->waitingListName = earlier->waitingListName;
        }
    }
    tables_ = std::move(tables);
    rebuildIndex();
    // The lobby's countdowns start a fresh second with every new list.
    if (const auto& replaced = Engine::current().service<LobbyCallbacks>().lobbyListReplaced)
        replaced();
}

void LobbyList::clear()
{
    tables_.clear();
    byId_.clear();
    if (const auto& replaced = Engine::current().service<LobbyCallbacks>().lobbyListReplaced)
        replaced();
}

void LobbyList::endLogin()
{
    // An empty list is left alone, so lobbyListReplaced isn't called when there was nothing to
    // clear.
    if (!tables_.empty())
        clear();
}

QStringList LobbyList::loginState() const
{
    return tables_.empty() ? QStringList() : QStringList{QStringLiteral("%1 lobby entries").arg(tables_.size())};
}

void LobbyList::rebuildIndex()
{
    byId_.clear();
    byId_.reserve(qsizetype(tables_.size()));
    // insert overwrites, so walking backwards leaves the first of several entries with one id in
    // the index.
    for (auto it = tables_.rbegin(); it != tables_.rend(); ++it) {
        if (*it)
            byId_.insert((*it)->id, it->get());
    }
}

LobbyTable* LobbyList::find(qint64 id)
{
    LobbyTable* entry = byId_.value(id, nullptr);
    // An id changed in place leaves a stale key. Rebuilding drops it, and the second lookup finds
    // another entry holding this id, or null.
    if (entry && entry->id != id) {
        rebuildIndex();
        entry = byId_.value(id, nullptr);
    }
    return entry;
}

LobbyTable* LobbyList::applyLiveLobbyRing(const LiveLobbyRing& record)
{
    LobbyTable* entry = find(record.tableID);
    if (entry)
        entry->updateByLiveLobbyRingObject(record);
    return entry;
}

LobbyTable* LobbyList::applyLiveLobbyRingSelected(const std::shared_ptr<LiveLobbyRingSelected>& record,
                                                  std::optional<qint64> userId)
{
    LobbyTable* entry = record ? find(record->tableID) : nullptr;
    if (entry)
        entry->updateByLiveLobbyRingSelectedObject(record, userId);
    return entry;
}

LobbyTable* LobbyList::applyLiveLobbyTournament(const LiveLobbyTournament& record)
{
    LobbyTable* entry = find(record.idTournament);
    if (entry)
        entry->updateByLiveLobbyTournamentObject(record);
    return entry;
}

LobbyTable* LobbyList::applyTournamentInfo(const std::shared_ptr<TournamentInfo>& info, std::optional<qint64> userId)
{
    LobbyTable* entry = info ? find(info->id) : nullptr;
    if (entry)
        entry->applyNewTournamentInfo(info, userId);
    return entry;
}

} // namespace tessaly
