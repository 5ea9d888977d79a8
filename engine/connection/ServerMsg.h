#pragma once

#include "engine/connection/Card.h"
#include "engine/connection/MessageType.h"
#include "engine/foundation/ExactNumber.h"
#include "engine/foundation/JsonFields.h"
#include "engine/foundation/JsonReader.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>
#include <optional>

namespace tessaly {

// The keys of a pushed message that the dispatcher and the records it builds
// read. Every action at every open table is such a message, and a lookup per
// key costs more than what is then done with the value: the keys are found in
// one pass over the message and read from here.
class MessageFields {
public:
    enum Key : int { MsgType, MsgTypeLog, Value, Value2, Value3, Id, Text, Text2, IdPlayer, IdTable, IdTournament,
                     Values, Cards, ErrorCode, AllCards, Pot, Pots };

    // Implicit: whatever takes a message's keys also takes the message.
    MessageFields(const JsonReader& message);
    const JsonReader& operator[](Key key) const { return fields_[key]; }
    bool has(Key key) const { return fields_.has(key); }

private:
    JsonFields fields_;
};

// One pushed server message (an element of a "ServerMsg" batch) as the
// generic record every dispatcher part starts from. Nothing in the message is
// required: a missing key or a value of another kind gives the default below.
struct ServerMsg {
    ServerMsg() = default;
    explicit ServerMsg(const MessageFields& json);

    // The request code that MsgTypeValue names, MessageType::unknown for a
    // number that is none (the dispatcher itself goes by ServerMessage).
    MessageType MsgType() const;

    qint64 Id = 0;
    qint64 MsgTypeValue = 0;
    QString MsgTypeLog;
    qint64 Value = 0;
    // Stacks, blinds, antes and bounties travel here: read without losing a
    // unit (a whole number as an integer, anything else as a double).
    ExactNumber Value2;
    ExactNumber Value3;
    QString text;
    QList<std::shared_ptr<Card>> cards;
    // Only when "Text2" is a text.
    std::optional<QString> text2;
    // Never read from the message; set by whoever keeps the record.
    std::optional<QDateTime> date;
    // Never read from the message: how long its frame waited in the client
    // before it was handled, set by the dispatcher. A countdown the server
    // started when it sent the message has run that long already.
    qint64 waitedMs = 0;
    // Always present after reading (0 without the key).
    std::optional<qint64> IdTable;
    // Only when "IdTournament" is a number or a boolean.
    std::optional<qint64> IdTournament;
    // Always present after reading (0 without the key).
    std::optional<qint64> IdPlayer;
    // Only when "Values" is an array of numbers only. Player ids and amounts
    // travel here too: read as exactly as Value2 and Value3.
    std::optional<QList<ExactNumber>> values;
};

// Readings of a pushed message's most used keys, for table code.
qint64 tableId(const JsonReader& message);
qint64 playerID(const JsonReader& message);
QList<JsonReader> cardsArr(const JsonReader& message);
qint64 tournamentID(const JsonReader& message);

} // namespace tessaly

Q_DECLARE_METATYPE(tessaly::ServerMsg)
