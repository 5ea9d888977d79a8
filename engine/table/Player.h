#pragma once

#include "engine/table/Card.h"
#include "engine/table/PlayerStatus.h"

#include <QList>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace tessaly {

// One seated player.
class Player {
public:
    // 0 for an empty seat.
    qint64 id = 0;
    // Present and not empty while the player holds cards in the current hand;
    // a null entry is a card dealt face down.
    std::optional<QList<std::shared_ptr<Card>>> cards;
    std::optional<PlayerStatus> status;
    bool hasFolded = false;

    bool holdsCards() const { return cards && !cards->isEmpty(); }
};

} // namespace tessaly
