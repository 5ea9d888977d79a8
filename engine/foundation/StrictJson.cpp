/*
 * Reads typed values out of one JSON object and remembers the first thing that went wrong. The
 * constructor and the readers report through fail, which sets error_; from then on required and
 * optionalArray answer nothing without looking at the object. A caller can therefore read all its
 * fields in a row and check once at the end, through result or ok.
 */
#include "engine/foundation/StrictJson.h"

#include <cmath>

namespace tessaly {

StrictJson::StrictJson(const QJsonValue& value, QString context)
    : object_(value.toObject())
    , context_(std::move(context))
{
    if (!value.isObject())
        fail(QStringLiteral("not an object"));
}

void StrictJson::fail(const QString& reason)
{
    // The separator makes error_ non-empty even for an empty reason, so ok() turns false after any
    // call. A failed list element passes its own reason here and gets this record's context in
    // front.
    if (error_.isEmpty())
        error_ = context_ + QStringLiteral(": ") + reason;
}

std::optional<QJsonValue> StrictJson::required(const QString& key)
{
    if (!ok())
        return std::nullopt;
    const QJsonValue value = object_.value(key);
    if (value.isUndefined() || value.isNull()) {
        fail(QStringLiteral("missing \"%1\"").arg(key));
        return std::nullopt;
    }
    return value;
}

QString StrictJson::text(const QString& key)
{
    const auto value = required(key);
    if (!value)
        return QString();
    if (!value->isString())
        fail(QStringLiteral("\"%1\" is not a text").arg(key));
    return value->toString();
}

qint64 StrictJson::integer(const QString& key)
{
    const auto value = required(key);
    if (!value)
        return 0;
    const double number = value->toDouble();
    // A whole number within range; 3.0 counts, 3.5 or 1e30 does not.
    if (!value->isDouble() || std::trunc(number) != number || std::fabs(number) >= 9.2e18) {
        fail(QStringLiteral("\"%1\" is not an integer").arg(key));
        return 0;
    }
    return value->toInteger();
}

bool StrictJson::flag(const QString& key)
{
    const auto value = required(key);
    if (!value)
        return false;
    if (!value->isBool())
        fail(QStringLiteral("\"%1\" is not a flag").arg(key));
    return value->toBool();
}

QJsonArray StrictJson::array(const QString& key)
{
    const auto value = required(key);
    if (!value)
        return {};
    if (!value->isArray())
        fail(QStringLiteral("\"%1\" is not a list").arg(key));
    return value->toArray();
}

// Nothing can mean absent, null or failed; ok() tells them apart. An empty list that is present
// comes back as an empty array.
std::optional<QJsonArray> StrictJson::optionalArray(const QString& key)
{
    if (!ok())
        return std::nullopt;
    const QJsonValue value = object_.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isArray()) {
        fail(QStringLiteral("\"%1\" is not a list").arg(key));
        return std::nullopt;
    }
    return value.toArray();
}

} // namespace tessaly
