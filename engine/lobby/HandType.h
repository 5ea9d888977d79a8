#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// The hand category the server found ("HandType" messages, pot winners'
// "HandResult").
enum class HandType : int {
    hidden = 0,
    high = 1,
    pair = 2,
    twopair = 3,
    tripple = 4,
    straight = 5,
    flush = 6,
    fullHouse = 7,
    fourOfAKind = 8,
    straightFlush = 9,
    BADUGI_1_CARD = 100,
    BADUGI_2_CARDS = 101,
    BADUGI_3_CARDS = 102,
    BADUGI_4_CARDS = 103,
};

// The category numbered raw: 0 to 9 and 100 to 103, nothing otherwise.
std::optional<HandType> handTypeFrom(qint64 raw);

constexpr int rawValue(HandType type) { return static_cast<int>(type); }

// The category's localised name; the badugi names are fixed texts.
QString strengthName(HandType type);

} // namespace tessaly
