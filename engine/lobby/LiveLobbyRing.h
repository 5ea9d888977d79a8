#pragma once

#include <QtGlobal>
#include <QMetaType>

namespace tessaly {

class JsonReader;

// Live statistics of one cash table ("LiveLobbyRing").
class LiveLobbyRing {
public:
    explicit LiveLobbyRing(const JsonReader& json);

    qint64 tableID = 0;
    qint64 numOfPlayers = 0;
    qint64 averagePot = 0;
    qint64 playerFlop = 0;
    qint64 handPerHr = 0;
    qint64 waitingList = 0;
};

} // namespace tessaly

Q_DECLARE_METATYPE(tessaly::LiveLobbyRing)
