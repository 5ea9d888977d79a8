#pragma once

#include "engine/foundation/LoginScoped.h"
#include "engine/lobby/LobbyTable.h"

#include <QHash>
#include <QtGlobal>

namespace tessaly {

// The tournaments that have a window open. A window finds its tournament here
// by id: the lobby list's entry while the list holds one, otherwise the entry
// it had last. A lobby switch that empties the list thus leaves the window
// with its tournament, and its close can still end the subscription.
class OpenTournaments final : public LoginScoped {
public:
    static OpenTournaments& shared();

    // A window of the tournament opens or closes; windows are counted.
    void retain(qint64 tournamentId);
    void release(qint64 tournamentId);
    bool isOpen(qint64 tournamentId) const { return kept_.contains(tournamentId); }
    QList<qint64> ids() const { return kept_.keys(); }

    // The entry of the tournament: the lobby list's when it holds one (a
    // fresh one takes over the details the kept one had), else the kept one;
    // null when neither exists. Works for tournaments without a window too.
    LobbyTable* find(qint64 tournamentId);
    // The same entry, shared.
    LobbyTablePtr entry(qint64 tournamentId);

    // Kept entries that the lobby list does not hold: nothing else updates
    // their countdowns.
    LobbyTableList unlisted();
    // The kept entries hold the player's registrations: none is left; a
    // window that closes later releases nothing.
    void endLogin() override { kept_.clear(); }
    QStringList loginState() const override;

private:
    struct Kept {
        int windows = 0;
        LobbyTablePtr entry;
    };
    // The list's shared entry with this id, or null.
    static LobbyTablePtr listed(qint64 tournamentId);

    QHash<qint64, Kept> kept_;
};

} // namespace tessaly
