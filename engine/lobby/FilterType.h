#pragma once

#include <QtGlobal>

#include <optional>

namespace tessaly {

// The column order a player picked in the lobby list. Each column has a plain
// case (odd, descending) and its reversed twin (the next even value,
// ascending); None is the default order.
enum class FilterType : int {
    None = 0,
    Name = 1,
    NameReversed = 2,
    Players = 3,
    PlayersReversed = 4,
    Wait = 5,
    WaitReversed = 6,
    Stakes = 7,
    StakesReversed = 8,
    AvgPot = 9,
    AvgPotReversed = 10,
    Speed = 11,
    SpeedReversed = 12,
    BuyIn = 13,
    BuyInReversed = 14,
    Status = 15,
    StatusReversed = 16,
    Limit = 17,
    LimitReversed = 18,
    Scheduler = 19,
    SchedluerReversed = 20,
    Gtd = 21,
    GtdReversed = 22,
};

constexpr std::optional<FilterType> filterTypeFrom(qint64 raw)
{
    if (raw < 0 || raw > 22)
        return std::nullopt;
    return static_cast<FilterType>(raw);
}

constexpr int rawValue(FilterType type) { return static_cast<int>(type); }

constexpr bool isReversed(FilterType type)
{
    const int raw = rawValue(type);
    return raw != 0 && raw % 2 == 0;
}

constexpr FilterType reversed(FilterType type)
{
    const int raw = rawValue(type);
    if (raw == 0)
        return FilterType::None;
    return static_cast<FilterType>(raw % 2 == 1 ? raw + 1 : raw - 1);
}

// What a click on the column of clicked makes of the current order: the
// same column flips, another column starts plain.
constexpr FilterType toggledBy(FilterType current, FilterType clicked)
{
    return current == clicked ? reversed(current) : clicked;
}

} // namespace tessaly
