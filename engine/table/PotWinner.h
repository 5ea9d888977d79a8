#pragma once

#include "engine/connection/Card.h"
#include "engine/foundation/JsonReader.h"

#include <QtGlobal>

#include <optional>

namespace tessaly {

class JsonFields;

// One player's share of a settled pot (or a loser's hand).
class PotWinner {
public:
    explicit PotWinner(const JsonReader& json);

private:
    explicit PotWinner(const JsonFields& json);

public:
    // The cards that broke a tie.
    CardList breakers;
    // The cards of the hand, followed by the breakers.
    CardList cards;
    qint64 playerID = 0;
    // A raw HandType value as sent.
    qint64 handResult = 0;
    // Always present after reading (0 without the key).
    std::optional<qint64> moneyWin;
};

} // namespace tessaly
