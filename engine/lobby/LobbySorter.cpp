/*
 * Puts lobby entries into a default order or a column's order. The magic, start time and numeric
 * column orders reduce each entry to a group and a number, sort those small records stably and
 * copy the table pointers out; the name column compares texts instead. sortedByPoker picks a
 * default order from the kinds of game in the list, while sortRingByFilter splits off
 * access-limited entries before sortByFilter orders each part. Skin and turn-time settings come in
 * through the constructor's context, so a sorter keeps using the values it was built with.
 */
#include "engine/lobby/LobbySorter.h"

#include "engine/foundation/Skin.h"

#include <algorithm>
#include <tuple>

namespace tessaly {

namespace {

// One entry with its sort keys worked out once, so sorting a large list
// compares plain integers held side by side.
struct Keyed {
    qint64 group;
    qint64 key;
    // Points into the input list, which must stay alive and unresized until unwrap has copied the
    // pointers.
    const LobbyTablePtr* table;
};

// Code-point order of two texts: UTF-16 order agrees with it but where a
// surrogate meets a unit from U+E000 up, so the first units that differ are
// ranked with the surrogates above every other unit.
bool codePointLess(QStringView left, QStringView right)
{
    // The four-iterator form stops at the shorter text's end. Testing right first makes equal
    // texts compare as not less, which a strict ordering needs, and puts a text that is a prefix
    // of the other first.
    const auto [l, r] = std::mismatch(left.begin(), left.end(), right.begin(), right.end());
    if (r == right.end())
        return false;
    if (l == left.end())
        return true;
    // Surrogates move up to 0xF800 to 0xFFFF and units from 0xE000 move down to 0xD800 to 0xF7FF,
    // so the two ranges swap without overlapping. U+FF21 ranks 0xF721, below 0xF83D for the
    // surrogate 0xD83D that starts U+1F600, although 0xFF21 is the larger unit.
    const auto rank = [](char16_t unit) -> int {
        if (unit < 0xD800)
            return unit;
        return unit < 0xE000 ? unit + 0x2000 : unit - 0x800;
    };
    return rank(l->unicode()) < rank(r->unicode());
}

LobbyTableList unwrap(const std::vector<Keyed>& items)
{
    LobbyTableList result;
    result.reserve(items.size());
    for (const Keyed& item : items)
        result.push_back(*item.table);
    return result;
}

// Stable on (group, key) so ties keep their input order.
template <class KeyOf>
LobbyTableList stableByKey(const LobbyTableList& tables, bool descending, KeyOf keyOf)
{
    std::vector<Keyed> items;
    items.reserve(tables.size());
    for (const LobbyTablePtr& table : tables) {
        const auto [group, key] = keyOf(*table);
        items.push_back({group, key, &table});
    }
    std::stable_sort(items.begin(), items.end(), [descending](const Keyed& a, const Keyed& b) {
        if (a.group != b.group)
            return a.group < b.group;
        // Descending swaps the comparison instead of reversing the result, so equal keys keep
        // their input order in both directions.
        return descending ? a.key > b.key : a.key < b.key;
    });
    return unwrap(items);
}

// Both parts keep the input's relative order, so a later stable sort still breaks ties by it.
template <class Predicate>
std::pair<LobbyTableList, LobbyTableList> partitionBy(const LobbyTableList& tables, Predicate first)
{
    LobbyTableList yes;
    LobbyTableList no;
    for (const LobbyTablePtr& table : tables)
        (first(*table) ? yes : no).push_back(table);
    return {std::move(yes), std::move(no)};
}

LobbyTableList concatenated(LobbyTableList first, const LobbyTableList& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

LobbySortContext LobbySortContext::current()
{
    return {Skin::shared().config().fullTablesFirst(), getTimeToPlay(GameSpeedType::medium), getTimeToPlay(GameSpeedType::fast)};
}

LobbyTableList LobbySorter::sortedByPoker(const LobbyTableList& tables) const
{
    const auto has = [&](LobbyModelType model) {
        return std::any_of(tables.begin(), tables.end(), [model](const LobbyTablePtr& t) { return t->modelType == model; });
    };
    // One sit-and-go anywhere decides for the whole list, and is looked for before tournaments. A
    // list of spinNGo entries alone falls through to the cash-table order.
    if (has(LobbyModelType::sng))
        return magicSortPokerSNG(tables);
    if (has(LobbyModelType::tourney))
        return sortForTourney(tables);
    return sortForRing(tables);
}

LobbyTableList LobbySorter::magicSortPokerSNG(const LobbyTableList& tables) const
{
    // Ranks by the active player count and keeps full tables behind busy ones whatever the skin
    // asks.
    return magicSort(tables, Count::activePlayers, false);
}

LobbyTableList LobbySorter::sortForTourney(const LobbyTableList& tables) const
{
    return stableByKey(tables, false, [](const LobbyTable& t) { return std::pair<qint64, qint64>{0, t.startIn}; });
}

LobbyTableList LobbySorter::sortForRing(const LobbyTableList& tables) const
{
    // Access-limited tables with players lead; empty access-limited tables
    // are ranked among the others.
    auto [limitedWithPlayers, rest] =
        partitionBy(tables, [](const LobbyTable& t) { return t.isAccessLimited && t.playerCount != 0; });
    return concatenated(magicSortPoker(limitedWithPlayers), magicSortPoker(rest));
}

LobbyTableList LobbySorter::magicSortPoker(const LobbyTableList& tables) const
{
    return magicSort(tables, Count::players, context_.fullTablesFirst);
}

LobbyTableList LobbySorter::magicSort(const LobbyTableList& tables, Count count, bool fullFirst) const
{
    enum Group : qint64 { busy, full, single, empty, other };
    const qint64 busyRank = fullFirst ? 1 : 0;
    const qint64 fullRank = fullFirst ? 0 : 1;

    std::vector<Keyed> items;
    items.reserve(tables.size());
    for (const LobbyTablePtr& table : tables) {
        const qint64 n = count == Count::players ? table->playerCount : table->nbPlayersActive;
        const qint64 m = table->maxPlayers;
        // Each entry lands in the first group of the shown order it fits.
        qint64 rank = other;
        // The full test comes before the single-player test, so 1 player of 1 seat ranks as full.
        // With 6 seats, 2 to 5 players are busy, 6 are full, and 7 stay in other.
        if (n >= 2 && n < m)
            rank = busyRank;
        else if (n == m)
            rank = fullRank;
        else if (n == 1)
            rank = single;
        else if (n == 0)
            rank = empty;
        // Only busy tables are ordered by their count, most players first.
        const qint64 key = rank == busyRank ? -n : 0;
        // The sort is ascending, so the count was negated: 5 players give -5 and come before 3
        // players with -3.
        items.push_back({rank, key, &table});
    }
    // Ties keep the server's order.
    std::stable_sort(items.begin(), items.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.group, a.key) < std::tie(b.group, b.key);
    });
    return unwrap(items);
}

LobbyTableList LobbySorter::sortRingByFilter(const LobbyTableList& tables, FilterType filter) const
{
    // Splitting comes before the column sort, so reversing a column doesn't move the limited
    // entries to the end. With None or a Status column they still lead, each part in input order.
    auto [limited, open] = partitionBy(tables, [](const LobbyTable& t) { return t.isAccessLimited; });
    return concatenated(sortByFilter(limited, filter), sortByFilter(open, filter));
}

qint64 LobbySorter::speedKey(const LobbyTable& table) const
{
    const bool fast = table.gameSpeedType == GameSpeedType::fast;
    // With only one turn time known, 0 and 1 stand in for both, so the keys of one list share a
    // scale.
    if (context_.timeToPlayNormal && context_.timeToPlayFast)
        return fast ? *context_.timeToPlayFast : *context_.timeToPlayNormal;
    // Without both turn times a fast table still counts as the shorter turn.
    return fast ? 0 : 1;
}

LobbyTableList LobbySorter::sortByFilter(const LobbyTableList& tables, FilterType filter) const
{
    // The plain form of a filter puts the largest value or the last name first; the Reversed form
    // goes upwards.
    const bool descending = !isReversed(filter);
    using Pair = std::pair<qint64, qint64>;
    switch (filter) {
    case FilterType::None:
    case FilterType::Status:
    case FilterType::StatusReversed:
        return tables;
    case FilterType::Name:
    case FilterType::NameReversed: {
        std::vector<const LobbyTablePtr*> items;
        items.reserve(tables.size());
        for (const LobbyTablePtr& table : tables)
            items.push_back(&table);
        std::stable_sort(items.begin(), items.end(), [descending](const LobbyTablePtr* a, const LobbyTablePtr* b) {
            const QString& left = (*a)->nameSortKey();
            const QString& right = (*b)->nameSortKey();
            return descending ? codePointLess(right, left) : codePointLess(left, right);
        });
        LobbyTableList result;
        result.reserve(items.size());
        for (const LobbyTablePtr* item : items)
            result.push_back(*item);
        return result;
    }
    case FilterType::Players:
    case FilterType::PlayersReversed:
        // Tables with players first, by their count; then empty tables by
        // their seats.
        return stableByKey(tables, descending, [](const LobbyTable& t) {
            // Empty tables follow in both directions, as the group isn't reversed. Counts 3 and 5
            // with empty tables of 6 and 9 seats give 5, 3, 9 seats, 6 seats when descending, and
            // 3, 5, 6 seats, 9 seats otherwise.
            return t.playerCount > 0 ? Pair{0, t.playerCount} : Pair{1, t.maxPlayers};
        });
    case FilterType::Wait:
    case FilterType::WaitReversed:
        return stableByKey(tables, descending, [](const LobbyTable& t) { return Pair{0, t.waitingList}; });
    case FilterType::Stakes:
    case FilterType::StakesReversed:
        return stableByKey(tables, descending, [](const LobbyTable& t) { return Pair{0, t.blind}; });
    case FilterType::AvgPot:
    case FilterType::AvgPotReversed:
        return stableByKey(tables, descending, [](const LobbyTable& t) { return Pair{0, t.averagePot}; });
    case FilterType::Speed:
    case FilterType::SpeedReversed:
        return stableByKey(tables, descending, [this](const LobbyTable& t) { return Pair{0, speedKey(t)}; });
    case FilterType::BuyIn:
    case FilterType::BuyInReversed:
        return stableByKey(tables, descending, [](const LobbyTable& t) { return Pair{0, t.entryFee}; });
    case FilterType::Limit:
    case FilterType::LimitReversed:
        return stableByKey(tables, descending, [](const LobbyTable& t) { return Pair{0, t.limit}; });
    case FilterType::Scheduler:
    case FilterType::SchedluerReversed:
        return stableByKey(tables, descending, [](const LobbyTable& t) { return Pair{0, t.startIn}; });
    case FilterType::Gtd:
    case FilterType::GtdReversed:
        return stableByKey(tables, descending, [](const LobbyTable& t) { return Pair{0, t.prizeGuaranteed}; });
    }
    // Reached by a value outside the listed filters: the input order is kept.
    return tables;
}

} // namespace tessaly
