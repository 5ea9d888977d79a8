/*
 * Turns one pushed JSON message into a ServerMsg record. MessageFields first finds the keys in one
 * pass, then the constructor reads them through small lenient readers, so a bad value costs a log
 * line and a default, not the message. MsgType() names the stored number only when asked, and the
 * free functions at the end look up a single key directly in the message.
 */
#include "engine/connection/ServerMsg.h"

#include "engine/foundation/JsonElements.h"
#include "engine/foundation/JsonFields.h"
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
    value.toText().trimmed().toDouble(&ok);
    return ok;
}

// A text is junk if it is no number, or if its size is at least 1 and the integer reading still
// gave 0. "0.5" read as 0 is therefore not reported, while "abc" is. Null and booleans are not
// reported either.
bool unreadableNumber(const JsonReader& value)
{
    if (value.isNumber())
        return !value.toOptionalInt().has_value();
    if (value.isString())
        return !numericText(value) || (std::abs(value.toDouble()) >= 1 && value.toInt() == 0);
    return unreadableText(value);
}

QString shown(const JsonReader& value)
{
    const QJsonValue raw = value.raw();
    if (raw.isObject())
        return QString::fromUtf8(QJsonDocument(raw.toObject()).toJson(QJsonDocument::Compact));
    if (raw.isArray())
        return QString::fromUtf8(QJsonDocument(raw.toArray()).toJson(QJsonDocument::Compact));
    // The quotes let the log tell the text "5" from the number 5.
    if (raw.isString())
        return QLatin1Char('"') + raw.toString() + QLatin1Char('"');
    return value.toText();
}

} // namespace

namespace {

// An enum value is used directly as a position in this list: Text is 6, and the seventh key is
// "Text". A key added to or moved in only one of the two makes fields read each other's values.
const JsonFields::Keys& messageKeys()
{
    // In the order of MessageFields::Key.
    static const JsonFields::Keys keys{"MsgType", "MsgTypeLog", "Value",     "Value2",   "Value3", "Id",
                                       "Text",    "Text2",      "IdPlayer",  "IdTable",  "IdTournament",
                                       "Values",  "Cards",      "ErrorCode", "AllCards", "Pot",    "Pots"};
    return keys;
}

} // namespace

MessageFields::MessageFields(const JsonReader& message) : fields_(messageKeys(), message)
{
}

ServerMsg::ServerMsg(const MessageFields& json)
{
    // Every pushed message comes through here: its keys are found in one pass.
    const auto junk = [this](const char* key, const JsonReader& value) {
        debugPrintPretty(this, QStringLiteral("Unreadable \"%1\" in a pushed message, default used: %2")
                                   .arg(QLatin1String(key), shown(value)));
    };
    // Most keys are absent from most messages: their defaults come first.
    const auto integer = [&](const char* key, MessageFields::Key position) -> qint64 {
        if (!json.has(position))
            return 0;
        const JsonReader& value = json[position];
        // A JSON number is converted once here; unreadableNumber() would convert it a second time.
        if (value.isNumber()) {
            const std::optional<qint64> number = value.toOptionalInt();
            if (!number)
                junk(key, value);
            return number.value_or(0);
        }
        if (unreadableNumber(value))
            junk(key, value);
        return value.toInt();
    };
    const auto text = [&](const char* key, MessageFields::Key position) -> QString {
        if (!json.has(position))
            return {};
        const JsonReader& value = json[position];
        if (unreadableText(value))
            junk(key, value);
        return value.toText();
    };
    const auto exact = [&](const char* key, MessageFields::Key position) -> ExactNumber {
        if (!json.has(position))
            return {};
        const JsonReader& value = json[position];
        // An explicit null counts as absent: default value, no log line.
        if (value.isNull())
            return {};
        const auto n = ExactNumber::read(value);
        if (!n)
            junk(key, value);
        return n.value_or(ExactNumber());
    };

    MsgTypeValue = integer("MsgType", MessageFields::MsgType);
    MsgTypeLog = text("MsgTypeLog", MessageFields::MsgTypeLog);
    Value = integer("Value", MessageFields::Value);
    Value2 = exact("Value2", MessageFields::Value2);
    Value3 = exact("Value3", MessageFields::Value3);
    Id = integer("Id", MessageFields::Id);
    // this-> is needed because the lambda named text hides the member.
    this->text = text("Text", MessageFields::Text);
    text2 = json[MessageFields::Text2].toOptionalText();
    IdPlayer = integer("IdPlayer", MessageFields::IdPlayer);
    IdTable = integer("IdTable", MessageFields::IdTable);
    const JsonReader tournament = json[MessageFields::IdTournament];
    IdTournament = tournament.toOptionalInt();
    // Only a number that does not fit is logged; a value of another kind that gives no integer
    // stays unset without a line.
    if (tournament.isNumber() && !IdTournament)
        junk("IdTournament", tournament);

    if (const JsonReader& list = json[MessageFields::Values]; list.isArray()) {
        QList<ExactNumber> numbers;
        numbers.reserve(elementCount(list));
        bool allNumbers = true;
        // Collected aside so that values is set whole or not at all: [5, "x", 7] leaves it unset,
        // and the 7 is no longer read. An empty array gives a present, empty list.
        forEachElement(list, [&numbers, &allNumbers](const JsonReader& element) {
            const auto n = allNumbers && element.isNumber() ? ExactNumber::read(element) : std::nullopt;
            if (n)
                numbers.append(*n);
            else
                allNumbers = false;
        });
        if (allNumbers)
            values = numbers;
    }

    // Most messages have no cards, and reserving nothing still allocates.
    const JsonReader& cardList = json[MessageFields::Cards];
    if (const qsizetype count = elementCount(cardList); count > 0)
        cards.reserve(count);
    // Unlike Values, one bad element does not void the list: it is skipped, so cards can be
    // shorter than the array and positions may shift.
    forEachElement(cardList, [this](const JsonReader& element) {
        if (auto card = Card::getNumberedCard(element))
            cards.append(std::move(card));
    });
}

MessageType ServerMsg::MsgType() const
{
    // Checked before the narrowing cast, since 4294967297 (2^32 + 1) could otherwise turn into 1
    // and name the wrong request.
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
