#pragma once

#include "engine/lobby/FilterType.h"
#include "engine/lobby/LobbyTable.h"

#include <QtGlobal>

#include <optional>

namespace tessaly {

// What the orders read outside the entries: the operator's skin and the
// turn times of the site settings.
struct LobbySortContext {
    bool fullTablesFirst = false;
    std::optional<qint64> timeToPlayNormal;
    std::optional<qint64> timeToPlayFast;

    // The skin's and the site settings' values of the moment.
    static LobbySortContext current();
};

// The orders of a lobby list. Every operation returns a new list holding each
// entry of its input exactly once and leaves the input and the entries
// unchanged. Keys are typed fields, never display texts.
//
// The magic orders rank tables with players first: 2 or more players below
// the maximum (most players first), then full tables, then one player, then
// empty tables; an entry fitting none of these (more players than seats)
// comes last. Ties keep the server's order.
class LobbySorter {
public:
    explicit LobbySorter(LobbySortContext context = {}) : context_(context) {}

    // The default order: sit-and-go magic order when the list holds a
    // sit-and-go, else the tournament order when it holds a tournament, else
    // the cash-table order.
    LobbyTableList sortedByPoker(const LobbyTableList& tables) const;
    LobbyTableList sortForSNG(const LobbyTableList& tables) const { return magicSortPokerSNG(tables); }
    LobbyTableList magicSortPokerSNG(const LobbyTableList& tables) const;
    // By start time, soonest first.
    LobbyTableList sortForTourney(const LobbyTableList& tables) const;
    // Access-limited tables with players first, then every other table, each
    // part in the magic order.
    LobbyTableList sortForRing(const LobbyTableList& tables) const;
    LobbyTableList magicSortPoker(const LobbyTableList& tables) const;

    // A column order: access-limited entries first, each part ordered by the
    // column. None and the Status columns keep the input order.
    LobbyTableList sortRingByFilter(const LobbyTableList& tables, FilterType filter) const;
    LobbyTableList sortByFilter(const LobbyTableList& tables, FilterType filter) const;

    // The skin that shows full tables before the busy ones.

private:
    enum class Count { players, activePlayers };
    LobbyTableList magicSort(const LobbyTableList& tables, Count count, bool fullFirst) const;
    qint64 speedKey(const LobbyTable& table) const;

    LobbySortContext context_;
};

} // namespace tessaly
