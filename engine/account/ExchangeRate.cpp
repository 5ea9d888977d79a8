/*
 * Fills a rate and its two currency ids from one JSON object.
 */
#include "engine/account/ExchangeRate.h"

namespace tessaly {

ExchangeRate::ExchangeRate(const JsonReader& json)
    : rate(json["Rate"].toDouble())
    , fromValue(json["From"].toInt())
    , toValue(json["To"].toInt())
{
}

} // namespace tessaly
