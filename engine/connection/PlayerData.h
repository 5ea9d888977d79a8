#pragma once

#include "engine/foundation/JsonReader.h"

#include <QJsonValue>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// A player as some messages carry it inside a larger object (a tournament
// result, a table assignment, a chat sender), in the server's field names.
class PlayerData {
public:
    // Lenient: any value gives a record, missing keys their defaults.
    explicit PlayerData(const JsonReader& json);
    // Strict: every one of the thirteen keys ("id" and "amountWon" in lower
    // case here) must be present with its type; nothing otherwise, with the
    // reason in *error.
    static std::optional<PlayerData> decode(const QJsonValue& value, QString* error = nullptr);

    QString Avatar;
    qint64 Bounty = 0;
    QString City;
    QString Country;
    qint64 id = 0;
    qint64 Money = 0;
    QString Name;
    bool RunItTwice = false;
    // A PlayerStatus number as sent.
    qint64 Status = 0;
    qint64 TimeBank = 0;
    qint64 EndingPosition = 0;
    qint64 Rank = 0;
    qint64 amountWon = 0;

private:
    PlayerData() = default;
};

} // namespace tessaly
