/*
 * Turns a position in the lobby's tab row into the game model shown there by skipping hidden tabs,
 * and picks the tab to open first.
 */
#include "engine/lobby/LobbyGameModel.h"

#include "engine/foundation/Skin.h"

#include <QList>

namespace tessaly {

std::optional<LobbyGameModel> lobbyGameModelFromIndex(qint64 index, const QList<bool>& hidden)
{
    QList<int> shown;
    for (int raw = 0; raw <= 3; ++raw) {
        // A flag list that is too short leaves the remaining tabs shown. With only tab 1 hidden,
        // shown is 0, 2, 3, so position 1 gives raw value 2.
        if (!hidden.value(raw, false))
            shown.append(raw);
    }
    if (index < 0 || index >= shown.size())
        return std::nullopt;
    return lobbyGameModelFrom(shown[qsizetype(index)]);
}

LobbyGameModel firstLobbyGameModel(qint64 defaultField, const QList<bool>& hidden)
{
    if (const auto named = lobbyGameModelFrom(defaultField); named && !hidden.value(rawValue(*named), false))
        return *named;
    return lobbyGameModelFromIndex(0, hidden).value_or(LobbyGameModel::ring);
}

std::optional<LobbyGameModel> createFromIndex(qint64 index)
{
    return lobbyGameModelFromIndex(index, Skin::shared().getLobbyList());
}

} // namespace tessaly
