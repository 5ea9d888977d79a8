#include "engine/lobby/TournamentTable.h"

#include <QHash>

#include <algorithm>

namespace tessaly {

std::vector<TournamentTable> TournamentTable::fromPlayers(const std::vector<std::shared_ptr<TournamentPlayer>>& players)
{
    std::vector<TournamentTable> tables;
    // Index by table id: a field of thousands of players stays linear.
    QHash<qint64, size_t> indexById;
    for (const auto& player : players) {
        // A player at no table (IdTable 0: out, or the winner once it ended) sits at none.
        if (!player || player->chips <= 0 || player->IdTable <= 0)
            continue;
        const auto known = indexById.constFind(player->IdTable);
        if (known == indexById.constEnd()) {
            indexById.insert(player->IdTable, tables.size());
            TournamentTable table;
            table.id = player->IdTable;
            tables.push_back(std::move(table));
        }
        TournamentTable& table = tables[indexById.value(player->IdTable)];
        table.players.push_back(player);
        ++table.playersMax;
    }
    for (TournamentTable& table : tables) {
        std::stable_sort(table.players.begin(), table.players.end(),
                         [](const auto& a, const auto& b) { return a->chips > b->chips; });
        table.high = table.players.front()->chips;
        table.low = table.players.back()->chips;
    }
    std::stable_sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.high > b.high; });
    return tables;
}

} // namespace tessaly
