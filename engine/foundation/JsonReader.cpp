#include "engine/foundation/JsonReader.h"

#include "engine/foundation/LenientText.h"
#include "engine/foundation/WholeNumber.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>

#include <cmath>
#include <limits>

namespace tessaly {

namespace {

// A number's whole value when it fits 64 bits, kept exact: Qt stores such
// numbers as integers, and toInteger() gives the default for any other value,
// so two different defaults agree only on a real integer. The readings below
// ask for the value's type once (each asking is a call into Qt): the value
// here is known to be a number.
std::optional<qint64> exactNumber(const QJsonValue& number)
{
    // One call for every integer but the smallest, which takes a second.
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    const qint64 first = number.toInteger(smallest);
    if (first == smallest && number.toInteger(0) != smallest)
        return std::nullopt;
    return first;
}

std::optional<qint64> exactInteger(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    return exactNumber(value);
}

std::optional<qint64> numberAsInt(const QJsonValue& number)
{
    if (auto exact = exactNumber(number))
        return exact;
    return toInt(number.toDouble());
}

} // namespace

std::optional<JsonReader> JsonReader::parse(const QByteArray& text, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
        return std::nullopt;
    }
    if (document.isObject())
        return JsonReader(document.object());
    return JsonReader(document.array());
}

JsonReader JsonReader::operator[](const QString& key) const
{
    if (!value_.isObject())
        return {};
    return JsonReader(value_.toObject().value(key));
}

JsonReader JsonReader::operator[](QLatin1StringView key) const
{
    if (!value_.isObject())
        return {};
    return JsonReader(value_.toObject().value(key));
}

JsonReader JsonReader::operator[](qsizetype index) const
{
    if (!value_.isArray())
        return {};
    const QJsonArray array = value_.toArray();
    if (index < 0 || index >= array.size())
        return {};
    return JsonReader(array.at(index));
}

bool JsonReader::toBool() const
{
    switch (value_.type()) {
    case QJsonValue::Bool:
        return value_.toBool();
    case QJsonValue::Double:
        return value_.toDouble() != 0;
    case QJsonValue::String:
        return lenientTextAsBool(value_.toString());
    default:
        return false;
    }
}

std::optional<bool> JsonReader::toOptionalBool() const
{
    if (value_.isBool())
        return value_.toBool();
    return std::nullopt;
}

qint64 JsonReader::toInt() const
{
    switch (value_.type()) {
    case QJsonValue::String:
        return lenientTextAsInt(value_.toString()).value_or(0);
    case QJsonValue::Bool:
        return value_.toBool() ? 1 : 0;
    case QJsonValue::Double:
        return numberAsInt(value_).value_or(0);
    default:
        return 0;
    }
}

std::optional<qint64> JsonReader::toOptionalInt() const
{
    switch (value_.type()) {
    case QJsonValue::Bool:
        return value_.toBool() ? 1 : 0;
    case QJsonValue::Double:
        return numberAsInt(value_);
    default:
        return std::nullopt;
    }
}

std::optional<qint64> JsonReader::toWholeNumber() const
{
    if (auto exact = exactInteger(value_))
        return exact;
    return std::nullopt;
}

double JsonReader::toDouble() const
{
    switch (value_.type()) {
    case QJsonValue::String:
        return lenientTextAsDouble(value_.toString()).value_or(0);
    case QJsonValue::Bool:
        return value_.toBool() ? 1.0 : 0.0;
    case QJsonValue::Double:
        return value_.toDouble();
    default:
        return 0;
    }
}

std::optional<double> JsonReader::toOptionalDouble() const
{
    switch (value_.type()) {
    case QJsonValue::Bool:
        return value_.toBool() ? 1.0 : 0.0;
    case QJsonValue::Double:
        return value_.toDouble();
    default:
        return std::nullopt;
    }
}

std::optional<double> JsonReader::toSinglePrecision() const
{
    const double n = toDouble();
    if (!std::isfinite(n) || std::abs(n) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return double(float(n));
}

QString JsonReader::toText() const
{
    switch (value_.type()) {
    case QJsonValue::String:
        return value_.toString();
    case QJsonValue::Bool:
        return value_.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        if (auto exact = exactNumber(value_))
            return QString::number(*exact);
        return QString::number(value_.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return {};
    }
}

std::optional<QString> JsonReader::toOptionalText() const
{
    if (value_.isString())
        return value_.toString();
    return std::nullopt;
}

QList<JsonReader> JsonReader::toList() const { return toOptionalList().value_or(QList<JsonReader>{}); }

std::optional<QList<JsonReader>> JsonReader::toOptionalList() const
{
    if (!value_.isArray())
        return std::nullopt;
    const QJsonArray array = value_.toArray();
    QList<JsonReader> list;
    list.reserve(array.size());
    for (const QJsonValue& element : array)
        list.append(JsonReader(element));
    return list;
}

std::optional<QStringList> JsonReader::toTextList() const
{
    if (!value_.isArray())
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue& element : value_.toArray()) {
        if (!element.isString())
            return std::nullopt;
        texts.append(element.toString());
    }
    return texts;
}

std::optional<QList<JsonReader>> JsonReader::toObjectList() const
{
    auto list = toOptionalList();
    if (!list)
        return std::nullopt;
    for (const JsonReader& element : *list) {
        if (!element.isObject())
            return std::nullopt;
    }
    return list;
}

std::optional<QList<QMap<QString, QString>>> JsonReader::toTextObjectList() const
{
    auto objects = toObjectList();
    if (!objects)
        return std::nullopt;
    QList<QMap<QString, QString>> maps;
    maps.reserve(objects->size());
    for (const JsonReader& object : *objects) {
        auto map = object.toTextMap();
        if (!map)
            return std::nullopt;
        maps.append(*map);
    }
    return maps;
}

std::optional<QMap<QString, JsonReader>> JsonReader::toMap() const
{
    if (!value_.isObject())
        return std::nullopt;
    QMap<QString, JsonReader> map;
    const QJsonObject object = value_.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(it.key(), JsonReader(it.value()));
    return map;
}

std::optional<QMap<QString, QString>> JsonReader::toTextMap() const
{
    if (!value_.isObject())
        return std::nullopt;
    QMap<QString, QString> map;
    const QJsonObject object = value_.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        map.insert(it.key(), it.value().toString());
    }
    return map;
}

} // namespace tessaly
