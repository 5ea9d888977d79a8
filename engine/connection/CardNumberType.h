#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// A card's rank; the value is the face number the server sends, ace high.
enum class CardNumberType : int {
    two = 2,
    three = 3,
    four = 4,
    five = 5,
    six = 6,
    seven = 7,
    eight = 8,
    nine = 9,
    ten = 10,
    jack = 11,
    queen = 12,
    King = 13,
    Ace = 14,
};

// The rank of face number raw; nothing outside 2 to 14.
std::optional<CardNumberType> cardNumberTypeFrom(qint64 raw);

constexpr int rawValue(CardNumberType rank) { return static_cast<int>(rank); }

// "2" … "10", "J", "Q", "K", "A".
QString shortName(CardNumberType rank);
// "2" … "10", "Jack", "Queen", "King", "Ace", the face cards' names in the
// language of the texts shown.
QString cardName(CardNumberType rank);
// The rank as the hand texts count it: "9s", "Queens" in English, the form
// each language's phrases take ("девяток" after "Пара").
QString cardNameMultiple(CardNumberType rank);

} // namespace tessaly
