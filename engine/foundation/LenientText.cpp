/*
 * Reads a text as a double, an integer or a flag; the integer reading falls back on the double
 * one.
 */
#include "engine/foundation/LenientText.h"

#include "engine/foundation/WholeNumber.h"

#include <cmath>

namespace tessaly {

std::optional<double> lenientTextAsDouble(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> lenientTextAsInt(const QString& text)
{
    bool ok = false;
    // Tried first because a double would round large values: "9007199254740993" stays exact here,
    // while "2.7" fails and takes the double path.
    const qint64 exact = text.trimmed().toLongLong(&ok);
    if (ok)
        return exact;
    if (auto value = lenientTextAsDouble(text))
        return toInt(*value);
    return std::nullopt;
}

bool lenientTextAsBool(const QString& text)
{
    const QString lower = text.toLower();
    return lower == u"true" || lower == u"y" || lower == u"t" || lower == u"yes" || lower == u"1";
}

} // namespace tessaly
