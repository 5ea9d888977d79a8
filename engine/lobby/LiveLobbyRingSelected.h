#pragma once

#include "engine/foundation/JsonReader.h"

#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// The players and waiting list of the cash table the lobby has selected
// ("LiveLobbyRingSelected").
class LiveLobbyRingSelected {
public:
    explicit LiveLobbyRingSelected(const JsonReader& json);

    qint64 tableID = 0;
    // Empty unless the reply carried an array made only of texts.
    QStringList waitingPlayerNames;
    // One seat object per seat, in seat order, as the server sent them; an
    // empty seat carries player id 0.
    QList<JsonReader> players;

    qint64 getSeatCount() const { return players.size(); }
    qint64 getTotalPlayersSitting() const;
    bool seatsPlayer(std::optional<qint64> playerId) const;

    // The id of a seat object: "PlayerId" when present, else "Id".
    static qint64 seatPlayerId(const JsonReader& seat);
};

} // namespace tessaly
