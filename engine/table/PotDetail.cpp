/*
 * Reads one pot from its JSON object. The public constructor collects the fields by key and
 * delegates to the private one, which picks them out by position.
 */
#include "engine/table/PotDetail.h"

#include "engine/foundation/JsonFields.h"

namespace tessaly {

namespace {

// Pots come with every street of every hand: their keys are found in one pass.
enum Key : int { IdTableKey, AmountKey, AmountRakeKey, IndexPotKey, IsR2TKey, OmahaHiKey, OmahaLowKey,
                 IsR2TSerie1Key, IsR2TSerie2Key };

// The list must keep the order of enum Key, since the enum values index it; a key added to one
// goes at the same place in the other. It is built once, on first use.
const JsonFields::Keys& potKeys()
{
    static const JsonFields::Keys keys{"IdTable", "Amount",   "AmountRake",  "IndexPot",   "IsR2T",
                                       "OmahaHi", "OmahaLow", "IsR2TSerie1", "IsR2TSerie2"};
    return keys;
}

} // namespace

PotDetail::PotDetail(const JsonReader& pot) : PotDetail(JsonFields(potKeys(), pot)) {}

PotDetail::PotDetail(const JsonFields& json)
    : IdTable(json[IdTableKey].toInt())
    , amount(json[AmountKey].toInt())
    , amountRake(json[AmountRakeKey].toInt())
    , indexPot(json[IndexPotKey].toInt())
    , isR2T(json[IsR2TKey].toBool())
    , isOmahaHi(json[OmahaHiKey].toBool())
    , isOmahaLow(json[OmahaLowKey].toBool())
    , isR2TSerie1(json[IsR2TSerie1Key].toBool())
    , isR2TSerie2(json[IsR2TSerie2Key].toBool())
{
}

PotDetail PotDetail::ofAmount(qint64 amount)
{
    // An empty reader fills the other fields, as the class has no default constructor.
    PotDetail pot{JsonReader()};
    pot.amount = amount;
    return pot;
}

} // namespace tessaly
