/*
 * Reads numbers into either a 64-bit integer or a double and converts them back. For JSON numbers
 * and texts alike, read() tries the integer first, because a double holds every whole number
 * exactly only up to 2^53: 9007199254740993 would come back as 9007199254740992.
 */
#include "engine/foundation/ExactNumber.h"

#include "engine/foundation/JsonReader.h"
#include "engine/foundation/WholeNumber.h"

#include <ostream>

namespace tessaly {

ExactNumber::ExactNumber(double value)
{
    if (isInt(value))
        value_ = qint64(value);
    else
        value_ = value;
}

std::optional<ExactNumber> ExactNumber::read(const JsonReader& value)
{
    if (value.isBool())
        return ExactNumber(value.toBool() ? 1 : 0);
    if (value.isNumber()) {
        if (auto whole = value.toWholeNumber())
            return ExactNumber(*whole);
        const double number = value.toDouble();
        // Beyond the 64-bit range no amount is meant.
        if (!tessaly::toInt(number))
            return std::nullopt;
        return ExactNumber(number);
    }
    if (value.isString()) {
        const QString text = value.toText().trimmed();
        bool ok = false;
        // "12.50" fails here and is read as a double below; digits too many for 64 bits fail here
        // too and are then refused by the range check.
        if (const qint64 whole = text.toLongLong(&ok); ok)
            return ExactNumber(whole);
        const double number = text.toDouble(&ok);
        if (!ok || !tessaly::toInt(number))
            return std::nullopt;
        return ExactNumber(number);
    }
    return std::nullopt;
}

qint64 ExactNumber::toInt() const
{
    if (const qint64* whole = std::get_if<qint64>(&value_))
        return *whole;
    // A double with no 64-bit counterpart gives 0.
    return tessaly::toInt(std::get<double>(value_)).value_or(0);
}

double ExactNumber::toDouble() const
{
    if (const qint64* whole = std::get_if<qint64>(&value_))
        return double(*whole);
    return std::get<double>(value_);
}

bool operator==(const ExactNumber& a, const ExactNumber& b)
{
    // Variants compare the held type before the value, so equality relies on the constructor
    // storing a whole double as qint64.
    return a.value_ == b.value_;
}

std::optional<qint64> toInt(const ExactNumber& value)
{
    return value.toInt();
}

std::ostream& operator<<(std::ostream& out, const ExactNumber& value)
{
    if (value.isWhole())
        return out << value.toInt();
    return out << value.toDouble();
}

} // namespace tessaly
