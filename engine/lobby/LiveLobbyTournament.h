#pragma once

#include "engine/lobby/TournamentStatus.h"

#include <QtGlobal>
#include <QMetaType>

namespace tessaly {

class JsonReader;

// The live state of one tournament ("LiveLobbyTournament").
class LiveLobbyTournament {
public:
    explicit LiveLobbyTournament(const JsonReader& json);

    // Any number outside the known stages reads as Canceled.
    TournamentStatus Status2 = TournamentStatus::Hidden;
    qint64 Status = 0;
    qint64 NbPlayersRegistered = 0;
    qint64 NbPlayersActive = 0;
    qint64 idTournament = 0;
    qint64 Blind = 0;
    qint64 Ante = 0;
    qint64 NextBlind = 0;
    qint64 NextAnte = 0;
    qint64 StartIn = 0;
    qint64 RegistrationsStartIn = 0;
    qint64 RegistrationEndIn = 0;
    qint64 BlindIncreaseIn = 0;
    qint64 BreakIn = 0;
    qint64 BreakEndIn = 0;
    qint64 EndedSince = 0;
    qint64 ReBuyEndIn = 0;
};

} // namespace tessaly

Q_DECLARE_METATYPE(tessaly::LiveLobbyTournament)
