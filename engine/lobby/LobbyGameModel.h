#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// The lobby tabs, in tab order; each asks the server for one game type.
enum class LobbyGameModel : int {
    ring = 0,
    sng = 1,
    tournament = 2,
    spingngo = 3,
};

constexpr std::optional<LobbyGameModel> lobbyGameModelFrom(qint64 raw)
{
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return static_cast<LobbyGameModel>(raw);
}

constexpr int rawValue(LobbyGameModel model) { return static_cast<int>(model); }

// The game type the lobby list request carries.
constexpr int serverGetValue(LobbyGameModel model)
{
    switch (model) {
    case LobbyGameModel::ring: return 1;
    case LobbyGameModel::sng: return 2;
    case LobbyGameModel::tournament: return 4;
    case LobbyGameModel::spingngo: return 16;
    }
    return 1;
}

// The model of tab position index among the tabs the skin shows; nothing for
// a position past them. hidden holds the skin's hide flags in tab order.
std::optional<LobbyGameModel> lobbyGameModelFromIndex(qint64 index, const QList<bool>& hidden);
// The same with the hide flags of the current skin.
std::optional<LobbyGameModel> createFromIndex(qint64 index);

// The tab the lobby opens on: the skin's first lobby field, or the first tab
// the skin shows when it hides that one or names no tab; cash tables when it
// hides every tab.
LobbyGameModel firstLobbyGameModel(qint64 defaultField, const QList<bool>& hidden);

} // namespace tessaly
