#pragma once

#include "engine/table/PotDetail.h"
#include "engine/table/PotWinner.h"

#include <QList>
#include <QString>

namespace tessaly {

class MessageFields;

// A settled pot with who won and who lost it (the "PotResult" message).
class PotResult : public PotDetail {
public:
    // The message object: the pot under "Pot", the table at the top level.
    // Missing "Winners" or "Loosers" lists read as empty.
    explicit PotResult(const MessageFields& json);

    QList<PotWinner> loosers;
    QList<PotWinner> winners;

    bool hasMultiplePots() const { return isR2T || isOmahaHi; }
    // "Ann, Bo won with a Hi: Pair of Kings": the seated winners in seat
    // order and how they won; empty when the table is closed, has no
    // snapshot, or the pot has no winner.
    QString winningMessage() const;
};

} // namespace tessaly
