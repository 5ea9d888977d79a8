#pragma once

#include "engine/foundation/LoginScoped.h"
#include "engine/lobby/LobbyTable.h"

#include <QHash>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace tessaly {

class LiveLobbyRing;
class LiveLobbyRingSelected;
class LiveLobbyTournament;
class TournamentInfo;

// The entries of the last lobby list replies, with an index by id so that a
// live update finds its entry at once however long the list is. Where two
// entries share an id, the first one in the list is the one updated.
class LobbyList final : public LoginScoped {
public:
    static LobbyList& shared();

    const LobbyTableList& tables() const { return tables_; }
    // A lobby list says nothing of a table's waiting list: an entry keeps
    // the live details the server last sent for its table until new ones
    // come.
    void setTables(LobbyTableList tables);
    void clear();
    // The entries carry the player's seats and registrations: none is left.
    void endLogin() override;
    QStringList loginState() const override;
    qsizetype size() const { return qsizetype(tables_.size()); }
    bool isEmpty() const { return tables_.empty(); }

    // The first entry with this id, or null. An entry whose id was changed
    // in place (the hand replayer renumbers its copy) is never found under
    // its old id; call reindex() after such a change to find it under the new.
    LobbyTable* find(qint64 id);
    void reindex() { rebuildIndex(); }

    // Each applies the record to the entry it names and returns that entry;
    // null (and nothing changed) when no entry has the id.
    LobbyTable* applyLiveLobbyRing(const LiveLobbyRing& record);
    LobbyTable* applyLiveLobbyRingSelected(const std::shared_ptr<LiveLobbyRingSelected>& record,
                                           std::optional<qint64> userId);
    LobbyTable* applyLiveLobbyTournament(const LiveLobbyTournament& record);
    LobbyTable* applyTournamentInfo(const std::shared_ptr<TournamentInfo>& info, std::optional<qint64> userId);

private:
    void rebuildIndex();

    LobbyTableList tables_;
    QHash<qint64, LobbyTable*> byId_;
};

} // namespace tessaly
