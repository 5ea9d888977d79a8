#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// The betting and drawing rounds of a hand by the server's numbers.
enum class GameStatusType : int {
    waitingPlayers = 1,
    preFlop = 2,
    Flop = 3,
    Turn = 4,
    River = 5,
    Showdown = 6,
    SeventhStreet = 8,
    TripleDrawBettingRound1 = 9,
    ReplaceCards1 = 11,
    TripleDrawBettingRound2 = 12,
    ReplaceCards2 = 13,
    TripleDrawBettingRound3 = 14,
    ReplaceCards3 = 15,
    TripleDrawBettingRound4 = 16,
};

// The round numbered raw; nothing for 7, 10 and any number not listed.
std::optional<GameStatusType> gameStatusTypeFrom(qint64 raw);

constexpr int rawValue(GameStatusType status) { return static_cast<int>(status); }

// The round's English name ("1st drawing round"), for the log.
QString stringValue(GameStatusType status);
// The round's name as the player reads it, in the language of the texts
// shown.
QString streetName(GameStatusType status);
// One of the three drawing rounds.
bool isReplaceCardsMode(GameStatusType status);
// From the first triple-draw betting round through the last drawing round.
bool replaceCardsEnabled(GameStatusType status);

} // namespace tessaly
