#pragma once

#include "engine/foundation/JsonReader.h"

#include <QtGlobal>

namespace tessaly {

class JsonFields;

// One pot of a table: main or side pot, or the share of one board or one
// half of a split pot. Amounts are integer server units.
class PotDetail {
public:
    explicit PotDetail(const JsonReader& json);

private:
    explicit PotDetail(const JsonFields& json);

public:
    // A pot known by its amount alone (a donation).
    static PotDetail ofAmount(qint64 amount);

    qint64 IdTable = 0;
    qint64 amount = 0;
    qint64 amountRake = 0;
    qint64 indexPot = 0;
    bool isR2T = false;
    bool isOmahaHi = false;
    bool isOmahaLow = false;
    bool isR2TSerie1 = false;
    bool isR2TSerie2 = false;

    // The window finds pots by amount and board share only.
    bool operator==(const PotDetail& other) const
    {
        return amount == other.amount && isR2TSerie1 == other.isR2TSerie1 && isR2TSerie2 == other.isR2TSerie2;
    }
};

} // namespace tessaly
