#include "engine/table/PotDetail.h"

namespace tessaly {

PotDetail::PotDetail(const JsonReader& json)
    : IdTable(json["IdTable"].toInt())
    , amount(json["Amount"].toInt())
    , amountRake(json["AmountRake"].toInt())
    , indexPot(json["IndexPot"].toInt())
    , isR2T(json["IsR2T"].toBool())
    , isOmahaHi(json["OmahaHi"].toBool())
    , isOmahaLow(json["OmahaLow"].toBool())
    , isR2TSerie1(json["IsR2TSerie1"].toBool())
    , isR2TSerie2(json["IsR2TSerie2"].toBool())
{
}

PotDetail PotDetail::ofAmount(qint64 amount)
{
    PotDetail pot{JsonReader()};
    pot.amount = amount;
    return pot;
}

} // namespace tessaly
