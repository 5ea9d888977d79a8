#pragma once

#include "engine/account/GiftType.h"
#include "engine/foundation/JsonReader.h"

#include <QHash>
#include <QList>

#include <optional>

namespace tessaly {

// A bonus that unlocks against reward points. Amounts in server units.
class Gift {
public:
    explicit Gift(const JsonReader& json);

    // The gifts of one reply grouped by currency id, each group in reply order.
    static QHash<qint64, QList<Gift>> groupByCurrency(const QList<Gift>& gifts);

    qint64 amountRemaining = 0;
    qint64 amountTotal = 0;
    qint64 currency = 0;
    qint64 data = 0;
    qint64 id = 0;
    qint64 pointsRequired = 0;
    // Nothing for a kind this client does not know.
    std::optional<GiftType> type;
};

} // namespace tessaly
