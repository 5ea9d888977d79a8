#pragma once

#include "engine/foundation/JsonReader.h"

#include <QString>

namespace tessaly {

// Tournament tickets the account holds.
class Ticket {
public:
    explicit Ticket(const JsonReader& json);

    // A placeholder ticket the screens show while the real ones are loading.
    static Ticket demo();

    // The worth of one ticket in whole units of its currency; 0 when the skin
    // does not know the currency.
    double getEntry() const;

    QString name;
    // Worth of one ticket, server units of its currency.
    qint64 value = 0;
    qint64 amount = 0;
    qint64 currency = 0;
    qint64 id = 0;
};

} // namespace tessaly
