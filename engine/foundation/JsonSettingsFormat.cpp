/*
 * Gives QSettings a pair of callbacks that load and save its map as one JSON object. Reading
 * converts each member to a QVariant, and writing converts the variants back. The format is
 * registered on the first request, and later requests get the same handle.
 */
#include "engine/foundation/JsonSettingsFormat.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace tessaly {

namespace {

QVariant fromJson(const QJsonValue& value)
{
    if (value.isDouble()) {
        // JSON has one number type; whole numbers were written as integers.
        const double number = value.toDouble();
        constexpr double exactLimit = 9007199254740992.0; // 2^53
        // Up to 2^53 a double holds whole numbers exactly, so 5 comes back as qint64 5 while 2.5
        // stays a double. A double saved as 2.0 also comes back as an integer.
        if (std::trunc(number) == number && std::fabs(number) <= exactLimit)
            return QVariant::fromValue<qint64>(value.toInteger());
        return number;
    }
    return value.toVariant();
}

bool readJson(QIODevice& device, QSettings::SettingsMap& map)
{
    const QByteArray bytes = device.readAll();
    // An empty or blank file counts as having no settings, not as a format error.
    if (bytes.trimmed().isEmpty())
        return true;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(it.key(), fromJson(it.value()));
    return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return device.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) >= 0;
}

} // namespace

QSettings::Format jsonSettingsFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return format;
}

} // namespace tessaly
