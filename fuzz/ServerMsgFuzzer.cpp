// One pushed message (or a batch of them) read into the generic record and
// the table code's shortcuts: never a crash, and the record only holds what
// it promises (real cards, both ids, values only from an all-number list).
#include "engine/connection/ServerMsg.h"
#include "fuzz/FuzzSupport.h"

#include <QJsonDocument>

#include <memory>

using tessaly::JsonReader;
using tessaly::ServerMsg;
using tessaly::fuzz::propertyFailed;

namespace {

std::unique_ptr<tessaly::fuzz::FuzzEngine> engine;

void readOne(const JsonReader& message)
{
    const ServerMsg record(message);
    const QByteArray shown = QJsonDocument(message.raw().toObject()).toJson(QJsonDocument::Compact);
    if (!record.IdTable || !record.IdPlayer)
        propertyFailed("a record without its table or player id", shown);
    for (const auto& card : record.cards) {
        const int rank = card ? rawValue(card->name) : 0;
        const int suit = card ? rawValue(card->type) : -1;
        if (rank < 2 || rank > 14 || suit < 0 || suit > 3)
            propertyFailed("a card outside the deck", shown);
    }
    if (record.values && !message["Values"].isArray())
        propertyFailed("values from something that is no list", shown);
    if (record.text2 && !message["Text2"].isString())
        propertyFailed("a second text from something that is no text", shown);
    (void)record.MsgType();
    (void)tessaly::tableId(message);
    (void)tessaly::playerID(message);
    (void)tessaly::tournamentID(message);
    for (const JsonReader& card : tessaly::cardsArr(message))
        (void)tessaly::Card::getCard(card);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    tessaly::fuzz::startApplication(argc, argv);
    engine = std::make_unique<tessaly::fuzz::FuzzEngine>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto json = JsonReader::parse(tessaly::fuzz::bytes(data, size));
    if (!json)
        return 0;
    if (json->isObject()) {
        readOne(*json);
        // The message as it arrives inside a reply frame.
        for (const JsonReader& element : (*json)["ServerMsg"].toList())
            readOne(element);
    }
    for (const JsonReader& element : json->toList())
        readOne(element);
    return 0;
}
