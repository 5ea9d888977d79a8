#pragma once

#include "engine/lobby/Player.h"

#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <QMetaType>
#include <memory>

namespace tessaly {

class JsonReader;

// The players and waiting list of the cash table the lobby has selected
// ("LiveLobbyRingSelected").
class LiveLobbyRingSelected {
public:
    explicit LiveLobbyRingSelected(const JsonReader& json);

    qint64 tableID = 0;
    // Empty unless the reply carried an array made only of texts.
    QStringList waitingPlayerNames;
    // One seat per seat, in seat order; an empty seat has player id 0.
    QList<Player> players;

    qint64 getSeatCount() const { return players.size(); }
    qint64 getTotalPlayersSitting() const;
    bool seatsPlayer(std::optional<qint64> playerId) const;
};

} // namespace tessaly

Q_DECLARE_METATYPE(std::shared_ptr<tessaly::LiveLobbyRingSelected>)
