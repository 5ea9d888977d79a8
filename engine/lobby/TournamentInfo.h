#pragma once

#include "engine/lobby/TournamentPlayer.h"
#include "engine/lobby/TournamentPrize.h"

#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>
#include <QMetaType>

namespace tessaly {

class JsonReader;

// The details of one tournament ("TournamentInformation"): counts, players
// and prize places. Shared by the lobby entries, the open tables and the
// windows that show it.
class TournamentInfo {
public:
    using PlayerList = std::vector<std::shared_ptr<TournamentPlayer>>;

    // Nothing when the object carries no "Players" array: such a record
    // cannot say who plays, and merging it would empty the known list.
    static std::shared_ptr<TournamentInfo> fromJson(const JsonReader& json);

    qint64 id = 0;
    qint64 NbAddonUsed = 0;
    qint64 NbPlayersRegistered = 0;
    qint64 NbRebuyUsed = 0;
    PlayerList players;
    // Absent when the reply had no "Prizes" array (unlike an empty list).
    std::optional<std::vector<TournamentPrize>> prizes;

    // Whether the user is among the players and has not finished; the first
    // record with the user's id decides. False with nobody logged in.
    bool isUserStillPlaying(std::optional<qint64> userId) const;
    // The first player with this id, or none.
    std::shared_ptr<TournamentPlayer> playerWithId(std::optional<qint64> playerId) const;

    // Largest stack among all players; 0 without players.
    qint64 highestStack() const;
    // Smallest stack among players with chips; 0 when none has any.
    qint64 lowestStack() const;
    // Mean stack of players with chips, fraction dropped; 0 when none.
    qint64 averageStack() const;
    // Players holding at least one chip.
    qint64 playersWithChips() const;

private:
    TournamentInfo() = default;
};

} // namespace tessaly

Q_DECLARE_METATYPE(std::shared_ptr<tessaly::TournamentInfo>)
