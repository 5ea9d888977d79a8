#pragma once

#include "engine/foundation/Variant2.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

namespace tessaly {

class Card;
class JsonReader;

// One row of the hand-history list: a hand the player played recently.
class HandHistory {
public:
    explicit HandHistory(const JsonReader& json);

    qint64 handNumber = 0;
    // Cards that are no valid card are left out.
    std::vector<std::shared_ptr<Card>> cards;
    Variant2 variant = Variant2::TexasHoldEm;
    // Absent unless "Date" is exactly "yyyy-MM-ddTHH:mm:ssZ".
    std::optional<QDateTime> date;

    // DateFormats::dateAndTime, or "Invalid Date.".
    QString dateToShow() const;
};

} // namespace tessaly
