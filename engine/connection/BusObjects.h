/*
 * Registers the bus's payload types with Qt's meta-type system, so that a poster can wrap one and
 * an observer can unwrap it. Those declared as shared_ptr reach every observer as the same object;
 * the others travel as copies.
 */
#pragma once

// The objects that reply handlers and the pushed-message dispatcher post on
// the bus, made storable in a QVariant.
#include "engine/account/Transaction.h"
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/AuthTokenResponse.h"
#include "engine/lobby/MTTTableAssigned.h"
#include "engine/lobby/LiveLobbyRing.h"
#include "engine/lobby/LiveLobbyRingSelected.h"
#include "engine/lobby/LiveLobbyTournament.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/MixTablesDetails.h"

#include <QList>
#include <QMetaType>

#include <memory>

#include "engine/table/BlindInformation.h"
#include "engine/table/MixTablesDetails.h"

namespace tessaly {

// The object of tournamentBlindSchedule: a tournament's levels.
struct TournamentBlindSchedule {
    // Stays 0 unless the poster fills it in.
    qint64 tournamentId = 0;
    QList<BlindInformation> levels;
};

} // namespace tessaly

// These macros belong outside the namespace, with full type names, and need the complete types,
// hence the includes. An observer must ask for exactly the declared type: a shared_ptr payload is
// not found under the plain class.
Q_DECLARE_METATYPE(QList<tessaly::Transaction>)
Q_DECLARE_METATYPE(tessaly::LiveLobbyRing)
Q_DECLARE_METATYPE(tessaly::LiveLobbyTournament)
Q_DECLARE_METATYPE(std::shared_ptr<tessaly::LobbyTable>)
Q_DECLARE_METATYPE(std::shared_ptr<tessaly::TournamentInfo>)
Q_DECLARE_METATYPE(std::shared_ptr<tessaly::HandReplayData>)
Q_DECLARE_METATYPE(std::shared_ptr<tessaly::LiveLobbyRingSelected>)
Q_DECLARE_METATYPE(std::shared_ptr<tessaly::ActiveTableModel>)
Q_DECLARE_METATYPE(tessaly::AuthTokenResponse)
Q_DECLARE_METATYPE(tessaly::MTTTableAssigned)
Q_DECLARE_METATYPE(tessaly::TournamentBlindSchedule)
Q_DECLARE_METATYPE(tessaly::MixTablesDetails)
