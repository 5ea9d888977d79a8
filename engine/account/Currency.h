#pragma once

#include <QString>
#include <QtGlobal>

namespace tessaly {

// A currency the server announces. Amounts travel as integer units of
// 1/multiplier of their currency.
struct Currency {
    qint64 id = 0;
    QString code;
    QString name;
    QString symbol;
    // Server units per whole currency unit (100 for cents).
    qint64 multiplier = 0;
    // How many decimals amounts of this currency show.
    qint64 decimalsVisible = 0;

    friend bool operator==(const Currency&, const Currency&) = default;
};

} // namespace tessaly
