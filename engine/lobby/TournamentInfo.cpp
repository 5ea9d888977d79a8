/*
 * Builds a tournament's details from a JSON reply and answers questions about its players.
 * fromJson fills the counts, the players and the optional prizes; the queries then walk the player
 * list anew on each call, so they follow later changes to it. They dereference every entry they
 * visit, so the list must hold no null pointers.
 */
#include "engine/lobby/TournamentInfo.h"

#include "engine/foundation/JsonReader.h"

#include <algorithm>

namespace tessaly {

std::shared_ptr<TournamentInfo> TournamentInfo::fromJson(const JsonReader& json)
{
    const auto playerList = json["Players"].toOptionalList();
    if (!playerList)
        return nullptr;

    // The constructor is private and out of std::make_shared's reach, hence the plain new.
    std::shared_ptr<TournamentInfo> info(new TournamentInfo);
    info->id = json["IdTournament"].toInt();
    info->NbAddonUsed = json["NbAddonUsed"].toInt();
    info->NbPlayersRegistered = json["NbPlayerRegistered"].toInt();
    info->NbRebuyUsed = json["NbRebuyUsed"].toInt();
    info->players.reserve(playerList->size());
    for (const JsonReader& player : *playerList)
        info->players.push_back(std::make_shared<TournamentPlayer>(player));
    if (const auto prizeList = json["Prizes"].toOptionalList()) {
        std::vector<TournamentPrize> prizes;
        prizes.reserve(prizeList->size());
        for (const JsonReader& prize : *prizeList)
            prizes.emplace_back(prize);
        info->prizes = std::move(prizes);
    }
    return info;
}

std::shared_ptr<TournamentPlayer> TournamentInfo::playerWithId(std::optional<qint64> playerId) const
{
    if (!playerId)
        return nullptr;
    const auto found = std::find_if(players.begin(), players.end(),
                                    [&](const auto& player) { return player->IdPlayer == *playerId; });
    return found == players.end() ? nullptr : *found;
}

bool TournamentInfo::isUserStillPlaying(std::optional<qint64> userId) const
{
    const auto player = playerWithId(userId);
    return player && player->positionEnded == 0;
}

qint64 TournamentInfo::highestStack() const
{
    qint64 highest = 0;
    bool any = false;
    for (const auto& player : players) {
        // The first player sets the value whatever the stack is: -5 and -2 give -2, where starting
        // from 0 alone would give 0.
        if (!any || player->chips > highest)
            highest = player->chips;
        any = true;
    }
    return highest;
}

qint64 TournamentInfo::lowestStack() const
{
    std::optional<qint64> lowest;
    for (const auto& player : players) {
        // Empty stacks are passed over: 0, 300 and 120 give 120.
        if (player->chips > 0 && (!lowest || player->chips < *lowest))
            lowest = player->chips;
    }
    return lowest.value_or(0);
}

qint64 TournamentInfo::averageStack() const
{
    // Summed in 128 bits so a field of huge stacks cannot overflow.
    __int128 sum = 0;
    qint64 count = 0;
    for (const auto& player : players) {
        if (player->chips > 0) {
            sum += player->chips;
            ++count;
        }
    }
    // The test avoids dividing by zero. Stacks of 100, 0 and 201 give 301 / 2 = 150.
    return count == 0 ? 0 : static_cast<qint64>(sum / count);
}

qint64 TournamentInfo::playersWithChips() const
{
    return std::count_if(players.begin(), players.end(), [](const auto& player) { return player->chips >= 1; });
}

} // namespace tessaly
