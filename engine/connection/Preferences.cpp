#include "engine/connection/Preferences.h"

#include "engine/foundation/Settings.h"

namespace tessaly {

namespace {

// Notes and tags are kept by the player's id as text, as the server sends them.
void setOrRemove(QMap<QString, QString>& byPlayer, qint64 playerId, const QString& value)
{
    if (value.isEmpty())
        byPlayer.remove(QString::number(playerId));
    else
        byPlayer.insert(QString::number(playerId), value);
}

} // namespace

Preferences::Preferences(const JsonReader& json)
    : jumpToTable(json["JumpToTable"].toBool())
    , type(json["Type"].toInt())
    // A map with one value that is not a text is dropped whole.
    , playerColor(json["PlayerColor"].toTextMap().value_or(QMap<QString, QString>{}))
    , playerNotes(json["PlayerNotes"].toTextMap().value_or(QMap<QString, QString>{}))
{
    // What the server names it keeps; what it leaves out stays as the player
    // last set it (a server that never echoes a choice must not undo it).
    Settings& settings = Settings::shared();
    autoMuck = json.contains("AutoMuck") ? json["AutoMuck"].toBool() : settings.autoMuck();
    runItTwice = json.contains("RunItTwice") ? json["RunItTwice"].toBool() : settings.R2T();
    if (json.contains("AutoMuck"))
        settings.setAutoMuck(autoMuck);
    if (json.contains("RunItTwice"))
        settings.saveR2T(runItTwice);
}

const QStringList& Preferences::colors()
{
    static const QStringList palette{
        "EBEBEB", "17C1F0", "F45BB6", "F13B32", "D6CCB6", "FA9126",
        "92C107", "463F5A", "37CFBA", "E8B50E", "9758AE", "3272E1",
    };
    return palette;
}

QString Preferences::getNoteForPlayerID(qint64 playerId) const
{
    return playerNotes.value(QString::number(playerId));
}

void Preferences::setNoteForPlayerID(qint64 playerId, const QString& note)
{
    setOrRemove(playerNotes, playerId, note);
}

void Preferences::setColorForPlayerID(qint64 playerId, const QString& color)
{
    setOrRemove(playerColor, playerId, color);
}

QString Preferences::getColorForPlayerID(qint64 playerId) const
{
    return playerColor.value(QString::number(playerId));
}

int Preferences::getColorIndexForPlayer(qint64 playerId) const
{
    return getColorIndexFor(getColorForPlayerID(playerId));
}

int Preferences::getColorIndexFor(const QString& color)
{
    const qsizetype index = colors().indexOf(QString(color).remove(u'#'));
    return index < 0 ? 0 : int(index);
}

} // namespace tessaly
