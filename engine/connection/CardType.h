#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// A card's suit as the server numbers it.
enum class CardType : int {
    hearts = 0,
    diamonds = 1,
    clubs = 2,
    spades = 3,
};

// The suit of raw; nothing outside 0 to 3.
std::optional<CardType> cardTypeFrom(qint64 raw);

constexpr int rawValue(CardType suit) { return static_cast<int>(suit); }

// "h", "d", "c", "s": the first letter of every card image name.
QString getImageLetter(CardType suit);
// "Hearts", "Diamonds", "Clubs", "Spades", in the language of the texts shown.
QString getFlushName(CardType suit);

} // namespace tessaly
