// Whole frame texts, one per line of the input, through the connection into
// reply routing and the dispatcher with every handler live, while three
// tables are open in the middle of a hand and a table window listens.
// Besides no crash, hang or growth: a frame that is rejected (not a JSON
// object, no kind, a kind nobody handles, a batch that is not a list of
// messages) leaves every open table's model as it was.
#include "engine/connection/ServerResponseType.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/RawValue.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/CountingGameListener.h"
#include "tests/support/TableSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

using tessaly::fuzz::propertyFailed;

namespace {

const tessaly::testing::TableSession& session()
{
    static const auto made = tessaly::testing::tableSession(3, 1, 42);
    return made;
}

// Everything of the open tables a frame could change, as text.
QString fingerprint()
{
    QString out;
    QTextStream s(&out);
    const auto& tables = tessaly::TableManager::shared().activeTables;
    s << tables.size() << '|';
    for (const auto& table : tables) {
        s << table->tableID << ':' << table->isR2TActive << table->postBigBlind << table->hadRaiseThisRound << ' '
          << table->dealerChatMessages.size() << ' ' << table->chatMessages.size() << ' ' << bool(table->playerTurn)
          << ' ' << table->amounts.size() << ' ' << table->playersLeftNextHand.size() << ';';
        if (const auto& summary = table->summary)
            s << summary->blind << ',' << summary->ante << ',' << summary->limit << ',' << summary->playerCount << ','
              << summary->breakEndsIn << ';';
        if (const auto& info = table->info) {
            s << info->handNumber() << ',' << info->publicCards.size() << ',' << info->potDetails.size() << ';';
            for (const auto& player : info->players)
                s << player.id << '/' << player.money << '/' << player.moneyBid << '/' << player.moneyBidTotal << '/'
                  << (player.cards ? player.cards->size() : -1) << '/' << player.hasFolded << ',';
        }
        s << '|';
    }
    return out;
}

// Whether routing refuses the frame before any handler sees it.
bool rejected(const QByteArray& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return true;
    const QJsonObject frame = document.object();
    const QJsonValue kind = frame.value(QStringLiteral("Response"));
    if (!kind.isString())
        return true;
    const auto known = tessaly::fromRawValue<tessaly::ServerResponseType>(kind.toString());
    if (!known || *known == tessaly::ServerResponseType::unknown)
        return true;
    if (*known != tessaly::ServerResponseType::serverMessage)
        return false;
    const QJsonValue batch = frame.value(QStringLiteral("ServerMsg"));
    if (!batch.isArray())
        return true;
    for (const QJsonValue& message : batch.toArray()) {
        if (!message.isObject())
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    tessaly::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tessaly::fuzz::FuzzEngine engine;
    auto& wire = engine.openSession();
    const auto receive = [&](const QByteArray& frame) {
        wire.textNow(QString::fromUtf8(frame));
        engine.clock().advance(0);
    };
    for (const QByteArray& frame : session().openingFrames)
        receive(frame);
    if (tessaly::TableManager::shared().activeTables.size() != 3)
        propertyFailed("the tables did not open");
    // The hand as far as the flop, at every table.
    const QList<QByteArray>& hand = session().handFrames;
    for (qsizetype i = 0; i < hand.size() / 2; ++i)
        receive(hand.at(i));
    tessaly::testing::CountingGameListener listener;
    tessaly::ServerMessageHandler::shared().addGameListener(&listener);

    for (const QByteArray& frame : tessaly::fuzz::bytes(data, size).split('\n')) {
        // The wire hands over text: bytes that are not UTF-8 arrive replaced.
        const bool refused = rejected(QString::fromUtf8(frame).toUtf8());
        const QString before = refused ? fingerprint() : QString();
        receive(frame);
        if (refused && fingerprint() != before)
            propertyFailed("a rejected frame changed an open table", (before + u'\n' + fingerprint()).toUtf8());
        // Time moves between frames: turn clocks, delayed calls.
        engine.clock().advance(1000);
    }
    engine.clock().advance(60000);
    tessaly::ServerMessageHandler::shared().removeGameListener(&listener);
    return 0;
}
