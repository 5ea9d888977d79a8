#pragma once

#include "engine/foundation/JsonReader.h"

#include <QtGlobal>

namespace tessaly {

// One rate between two currencies (by id): an amount of `fromValue` times
// `rate` is the amount in `toValue`.
struct ExchangeRate {
    ExchangeRate(double rate, qint64 fromValue, qint64 toValue) : rate(rate), fromValue(fromValue), toValue(toValue) {}
    // The object under "ExchangeRate" of the reply: "Rate", "From", "To".
    explicit ExchangeRate(const JsonReader& json);

    double rate = 0;
    qint64 fromValue = 0;
    qint64 toValue = 0;
};

} // namespace tessaly
