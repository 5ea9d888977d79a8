#pragma once

// The objects that reply handlers and the pushed-message dispatcher post on
// the bus. Each record declares its own metatype in its header; this header
// gathers them for the dispatchers and adds the one record only they make.
#include "engine/account/Transaction.h"
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/AuthTokenResponse.h"
#include "engine/lobby/LiveLobbyRing.h"
#include "engine/lobby/LiveLobbyRingSelected.h"
#include "engine/lobby/LiveLobbyTournament.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/MTTTableAssigned.h"
#include "engine/lobby/MixTablesDetails.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BlindInformation.h"
#include "engine/table/HandReplayData.h"

#include <QList>
#include <QMetaType>

namespace tessaly {

// The object of tournamentBlindSchedule: a tournament's levels.
struct TournamentBlindSchedule {
    qint64 tournamentId = 0;
    QList<BlindInformation> levels;
};

} // namespace tessaly

Q_DECLARE_METATYPE(tessaly::TournamentBlindSchedule)
