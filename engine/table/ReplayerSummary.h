#pragma once

#include "engine/lobby/Player.h"

#include <QJsonObject>
#include <QList>

namespace tessaly {

// Read-only questions about a recorded hand: who sat, who won, which cards
// lay on the board.
class ReplayerSummary {
public:
    explicit ReplayerSummary(QList<QJsonObject> events) : events(std::move(events)) {}

    QList<QJsonObject> events;

    // One player per seated-player event, in event order; the user gets the
    // cards dealt to them, the others the first cards shown in the hand.
    QList<Player> getPlayers() const;
    // The players named by the first winner event.
    QList<Player> getWinners() const;
    // The cards of the first winner event.
    CardList getTableCards() const;
    // The first event of that type name ("MsgTypeLog"), or null.
    const QJsonObject* firstEventNamed(const QString& name) const;

private:
    const QJsonObject* firstWinnerEvent() const;
};

} // namespace tessaly
