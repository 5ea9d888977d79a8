#pragma once

#include <QString>
#include <QtGlobal>

namespace tessaly {

class JsonReader;

// One registered player of a tournament.
class TournamentPlayer {
public:
    explicit TournamentPlayer(const JsonReader& json);

    qint64 IdPlayer = 0;
    qint64 IdTable = 0;
    QString name;
    qint64 chips = 0;
    // Finishing place; 0 while still in.
    qint64 positionEnded = 0;
    // Place in the running ranking; the lobby entry's ranking writes it.
    qint64 position = 0;
    qint64 EndingPrice = 0;
    qint64 Bounty = 0;
    qint64 BountyEarned = 0;
};

} // namespace tessaly
