#pragma once

#include "engine/foundation/JsonReader.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace tessaly {

// The table preferences the server keeps for the player, and the notes and
// colour tags the player has put on other players (keyed by player id).
class Preferences {
public:
    // Builds the record and mirrors auto-muck and run-it-twice into the saved
    // settings; one the server leaves out keeps the saved value.
    explicit Preferences(const JsonReader& json);

    // The twelve colour tags, six hex digits each, without "#".
    static const QStringList& colors();

    QString getNoteForPlayerID(qint64 playerId) const;
    // The note or tag the player just sent; empty removes it.
    void setNoteForPlayerID(qint64 playerId, const QString& note);
    void setColorForPlayerID(qint64 playerId, const QString& color);
    QString getColorForPlayerID(qint64 playerId) const;
    // The palette index of the player's tag; 0 for none or an unknown one.
    int getColorIndexForPlayer(qint64 playerId) const;
    // The palette index of a code ("#" ignored, exact case); 0 when unknown.
    static int getColorIndexFor(const QString& color);

    bool autoMuck = false;
    bool jumpToTable = false;
    bool runItTwice = false;
    qint64 type = 0;
    QMap<QString, QString> playerColor;
    QMap<QString, QString> playerNotes;
};

} // namespace tessaly
