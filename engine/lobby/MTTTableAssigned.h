#pragma once

#include "engine/connection/PlayerData.h"

#include <QJsonValue>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <QMetaType>

namespace tessaly {

class JsonReader;

// A tournament player given a table, or moved from one table to another.
class MTTTableAssigned {
public:
    // Lenient: missing keys read as 0.
    explicit MTTTableAssigned(const JsonReader& json);
    // Strict: every key is required with its kind; nothing (and the reason
    // in *error) otherwise.
    static std::optional<MTTTableAssigned> decode(const QJsonValue& json, QString* error = nullptr);

    qint64 IdPlayer = 0;
    qint64 IdTournament = 0;
    // The table left; 0 when none.
    qint64 IdTable = 0;
    qint64 MsgType = 0;
    // Read from "playerData" (lower case, unlike the end result's key).
    PlayerData playerData;
    // The table assigned.
    qint64 Value = 0;

private:
    MTTTableAssigned();
};

} // namespace tessaly

Q_DECLARE_METATYPE(tessaly::MTTTableAssigned)
