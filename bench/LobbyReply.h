#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly::bench {

// A lobby list reply as the server sends it: {"Response": kind, kind: [...]}
// with count entries of all four game models in turn (cash tables,
// sit-and-gos, tournaments, spin-and-gos) and the fields each model carries.
// The same seed gives the same text.
QByteArray lobbyReply(const QString& kind, int count, unsigned seed = 7);

// One "LiveLobbyRing" frame for the cash table with this id.
QByteArray liveLobbyRingFrame(qint64 tableId, unsigned seed);

} // namespace tessaly::bench
