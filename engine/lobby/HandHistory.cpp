/*
 * Reads one hand-history row from JSON and words its date for display. An unknown variant number
 * falls back to TexasHoldEm, so the row still loads. A date that cannot be parsed stays empty, and
 * dateToShow then gives the invalid-date text.
 */
#include "engine/lobby/HandHistory.h"

#include "engine/connection/Card.h"
#include "engine/foundation/DateFormats.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/JsonReader.h"


namespace tessaly {

HandHistory::HandHistory(const JsonReader& json)
    : handNumber(json["HandNumber"].toInt())
    , variant(variant2From(json["Variant"].toInt()).value_or(Variant2::TexasHoldEm))
    , date(DateFormats::parseIso8601(json["Date"].toText()))
{
    for (const JsonReader& element : json["Cards"].toList()) {
        if (auto card = Card::getCard(element))
            cards.push_back(std::move(card));
    }
}

QString HandHistory::dateToShow() const
{
    if (!date)
        return clean(QStringLiteral("TEXT.INVALIDDATE"));
    return DateFormats::dateAndTime(*date);
}

} // namespace tessaly
