#pragma once

#include "engine/connection/Card.h"
#include "engine/foundation/JsonReader.h"

#include <QtGlobal>

#include <optional>

namespace tessaly {

// New board cards ("CommunityCards"), with both boards of a hand run twice.
class CommunityCards {
public:
    explicit CommunityCards(const JsonReader& msg);

    qint64 tableID = 0;
    std::optional<CardList> allCards;
    std::optional<CardList> communityCardsR2T1;
    std::optional<CardList> communityCardsR2T2;
};

} // namespace tessaly
