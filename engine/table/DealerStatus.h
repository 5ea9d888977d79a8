#pragma once

#include "engine/foundation/JsonReader.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// The dealer picture of a table and the two tips the server offers
// ("DealerTipStatus"). Prices are integer units of the table's currency;
// 0 means the option is not offered.
class DealerStatus {
public:
    explicit DealerStatus(const JsonReader& json);

    std::optional<qint64> tableID;
    // Address of the picture now shown: ".../d<dealer>/<level>.png".
    std::optional<QString> url;
    // The next level's picture number.
    std::optional<qint64> value;
    std::optional<qint64> value2;
    std::optional<qint64> value3;
    std::optional<qint64> idPlayer;

    // The first picture of the next of the four dealers; the address as it
    // is when it has no dealer folder ending in a digit.
    QString getNextDealerImageURL() const;
    // The picture of the current dealer's next level.
    QString goToNextLevel() const;
};

} // namespace tessaly
