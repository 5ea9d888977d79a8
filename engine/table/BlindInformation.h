#pragma once

#include "engine/foundation/JsonReader.h"

#include <QString>
#include <QtGlobal>

namespace tessaly {

// One level of a tournament's blind schedule ("BlindInformation" reply).
struct BlindInformation {
    explicit BlindInformation(const JsonReader& json)
        : blind(json["Blind"].toInt())
        , ante(json["Ante"].toInt())
        , periodStartMinutes(json["PeriodStartMinutes"].toSinglePrecision().value_or(0))
        , period(json["Period"].toInt())
    {
    }

    // The small blind of the level.
    qint64 blind = 0;
    qint64 ante = 0;
    double periodStartMinutes = 0;
    qint64 period = 0;

    // "50/100": small and big blind, plain integers.
    QString blindString() const
    {
        qint64 big = 0;
        const QString bigText =
            __builtin_mul_overflow(blind, 2, &big) ? QString::number(2.0 * double(blind), 'f', 0) : QString::number(big);
        return QString::number(blind) + u'/' + bigText;
    }
};

} // namespace tessaly
