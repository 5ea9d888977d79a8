#include "engine/connection/ServerMsg.h"

#include "engine/foundation/Logger.h"

#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace tessaly {

namespace {

// The lenient readings never fail; this only tells whether a present value
// was junk for the reading, so the default it gave gets a log line.
bool unreadableText(const JsonReader& value)
{
    return value.isObject() || value.isArray();
}

bool numericText(const JsonReader& value)
{
    bool ok = false;
    value.raw().toString().trimmed().toDouble(&ok);
    return ok;
}

bool unreadableNumber(const JsonReader& value)
{
    if (value.isNumber())
        return !value.toOptionalInt().has_value();
    if (value.isString())
        return !numericText(value) || (std::abs(value.toDouble()) >= 1 && value.toInt() == 0);
    return unreadableText(value);
}

// A number as a 32-bit float would hold it; out of a float's range it is
// unreadable.
std::optional<double> throughFloat(const JsonReader& value)
{
    return value.toSinglePrecision();
}

QString shown(const JsonReader& value)
{
    const QJsonValue& raw = value.raw();
    if (raw.isObject())
        return QString::fromUtf8(QJsonDocument(raw.toObject()).toJson(QJsonDocument::Compact));
    if (raw.isArray())
        return QString::fromUtf8(QJsonDocument(raw.toArray()).toJson(QJsonDocument::Compact));
    if (raw.isString())
        return QLatin1Char('"') + raw.toString() + QLatin1Char('"');
    return value.toText();
}

} // namespace

ServerMsg::ServerMsg(const JsonReader& json)
{
    const auto junk = [this, &json](const char* key) {
        debugPrintPretty(this, QStringLiteral("Unreadable \"%1\" in a pushed message, default used: %2")
                                   .arg(QLatin1String(key), shown(json[key])));
    };
    const auto integer = [&](const char* key) {
        if (unreadableNumber(json[key]))
            junk(key);
        return json[key].toInt();
    };
    const auto text = [&](const char* key) {
        if (unreadableText(json[key]))
            junk(key);
        return json[key].toText();
    };
    const auto floating = [&](const char* key) {
        const auto n = throughFloat(json[key]);
        if (!n || unreadableText(json[key]) || (json[key].isString() && !numericText(json[key])))
            junk(key);
        return n.value_or(0);
    };

    MsgTypeValue = integer("MsgType");
    MsgTypeLog = text("MsgTypeLog");
    Value = integer("Value");
    Value2 = floating("Value2");
    Value3 = floating("Value3");
    Id = integer("Id");
    this->text = text("Text");
    text2 = json["Text2"].toOptionalText();
    IdPlayer = integer("IdPlayer");
    IdTable = integer("IdTable");
    IdTournament = json["IdTournament"].toOptionalInt();
    if (json["IdTournament"].isNumber() && !IdTournament)
        junk("IdTournament");

    if (const auto list = json["Values"].toOptionalList()) {
        QList<float> numbers;
        for (const JsonReader& element : *list) {
            const auto n = element.isNumber() ? throughFloat(element) : std::nullopt;
            if (!n) {
                numbers.clear();
                break;
            }
            numbers.append(float(*n));
        }
        if (numbers.size() == list->size())
            values = numbers;
    }

    for (const JsonReader& element : json["Cards"].toList()) {
        if (!element["Number"].toOptionalInt())
            continue;
        if (auto card = Card::getCard(element))
            cards.append(std::move(card));
    }
}

MessageType ServerMsg::MsgType() const
{
    if (MsgTypeValue < std::numeric_limits<int>::min() || MsgTypeValue > std::numeric_limits<int>::max())
        return MessageType::unknown;
    return messageTypeFrom(int(MsgTypeValue)).value_or(MessageType::unknown);
}

qint64 tableId(const JsonReader& message)
{
    return message["IdTable"].toInt();
}

qint64 playerID(const JsonReader& message)
{
    return message["IdPlayer"].toInt();
}

QList<JsonReader> cardsArr(const JsonReader& message)
{
    return message["Cards"].toList();
}

qint64 tournamentID(const JsonReader& message)
{
    return message["IdTournament"].toInt();
}

} // namespace tessaly
