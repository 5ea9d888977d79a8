#pragma once

#include "engine/connection/Card.h"
#include "engine/foundation/JsonReader.h"
#include "engine/table/GameStatusType.h"

#include <QtGlobal>

#include <optional>

namespace tessaly {

class MessageFields;

// A change of betting round ("GameStatusChanged") with the cards it brought.
class GameStatus {
public:
    GameStatus(GameStatusType status, const MessageFields& serverMessage);

    qint64 tableID = 0;
    // Absent when the message has no list (different from an empty list).
    std::optional<CardList> cards;
    std::optional<CardList> allCards;
    GameStatusType newStatus;
};

} // namespace tessaly
