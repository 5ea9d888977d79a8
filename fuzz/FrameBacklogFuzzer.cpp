// Sequences of frames through the connection's inbox (its backlog of blocks),
// the tables' catch-up and the reply coalescer: each input byte pair is an
// operation. Frames of every size around the backlog's block (and larger than
// one), lobby lists held behind others, frames that are no object behind a
// held list, the events of two open tables (some kept behind a snapshot, some
// it replaces, the player's own bid and turn, hand starts and ends), batches
// naming both tables, snapshots, time passing with frames waiting so that a
// table falls behind and its events are held, waits for a snapshot given up
// so that held events are given back, turns that end, and connections
// replaced in the middle. Everything runs on the engine's manual clock over a
// hand-played connection whose server answers every ping (a silent one is
// dropped as dead, and what it sends after is never read): no socket, no
// event loop, no real time.
// Checked after every operation and at the end: numbered frames are handed on
// once, in the order read; no frame of a replaced connection is handed on
// after it; a table's events keep their order, but for those the catch-up
// moves around a snapshot (kept ones behind it, the player's own bid ahead);
// no event is handed on twice and none kept is lost; what waits and what is
// held add up to what the bound counts; the socket is read exactly while the
// inbox is under its bound; once nothing waits, the lobby shows the last list
// read; and in the end nothing waits and nothing is held.
#include "engine/connection/FrameBacklog.h"
#include "engine/connection/FrameInbox.h"
#include "engine/connection/ServerMessage.h"
#include "engine/connection/ServerMsg.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/dispatch/TableCatchUp.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/RawValue.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/CountingGameListener.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

using tessaly::FrameBacklog;
using tessaly::FrameInbox;
using tessaly::ServerMessage;
using tessaly::fuzz::FuzzEngine;
using tessaly::fuzz::propertyFailed;

namespace {

// What one input may push in all: one frame about a block's size (so that a
// frame crosses into a block, or takes one of its own) and small ones. Every
// megabyte costs an input milliseconds: most frames are small.
constexpr qsizetype inputBytes = FrameBacklog::blockBytes * 3 / 2;
constexpr qint64 me = 42;
constexpr qint64 other = 43;
constexpr qint64 tables[] = {7001, 7002};

// A frame's length, near the sizes the backlog treats apart: most are small
// (up to 64 KiB), one kind in eight about a block (less, a little more, or
// larger).
qsizetype lengthOf(quint8 kind, quint8 amount)
{
    switch (kind % 8) {
    case 0:
    case 1:
    case 2:
    case 3:
        return amount % 64;
    case 4:
        return amount * 16;
    case 5:
        return amount * 97;
    case 6:
        return amount * 251;
    default:
        switch (amount % 3) {
        case 0:
            return FrameBacklog::blockBytes - 64 + amount % 128;
        case 1:
            return FrameBacklog::blockBytes / 2 + amount;
        default:
            return FrameBacklog::blockBytes + amount * 1024;
        }
    }
}

// A table event the fuzzer can tell apart, and which of the catch-up's
// treatments it gets.
enum class Kind { kept, othersBid, ownBid, handStart, handEnd, othersTurn, ownTurn, snapshot };

struct Event {
    qint64 table = 0;
    Kind kind = Kind::kept;
    int epoch = 0;
};

QString message(qint64 table, Kind kind, int serial)
{
    using tessaly::rawValue;
    const QString common = QStringLiteral(R"("IdTable":%1,"Value":%2)").arg(table).arg(serial);
    // The player's own event, or another player's.
    const auto byPlayer = [&common](ServerMessage type, bool mine, const char* rest) {
        return QStringLiteral(R"({"MsgType":%1,%2,"IdPlayer":%3,%4})")
            .arg(rawValue(type))
            .arg(common)
            .arg(mine ? me : other)
            .arg(QLatin1StringView(rest));
    };
    switch (kind) {
    case Kind::kept:
        return QStringLiteral(R"({"MsgType":%1,%2,"Value3":5})").arg(rawValue(ServerMessage::BountyRingAward)).arg(common);
    case Kind::othersBid:
    case Kind::ownBid:
        return byPlayer(ServerMessage::BidCall, kind == Kind::ownBid, "\"Value2\":900");
    case Kind::handStart:
        return QStringLiteral(R"({"MsgType":%1,%2})").arg(rawValue(ServerMessage::HandStart)).arg(common);
    case Kind::handEnd:
        return QStringLiteral(R"({"MsgType":%1,%2})").arg(rawValue(ServerMessage::EndOfHand)).arg(common);
    case Kind::othersTurn:
    case Kind::ownTurn:
        return byPlayer(ServerMessage::PlayerTurnChange, kind == Kind::ownTurn, "\"Values\":[900,0,0,0,0,20]");
    case Kind::snapshot:
        return QStringLiteral(R"({"MsgType":%1,"IdTable":%2,"Info":{"Id":%2,"HandNumber":%3,)"
                              R"("Players":[{"Id":%4,"Money":1000},{"Id":%5,"Money":1000}]}})")
            .arg(rawValue(ServerMessage::Info))
            .arg(table)
            .arg(serial)
            .arg(me)
            .arg(other);
    }
    return {};
}

// A frame whose last key holds a text of length characters: written in
// place, as every megabyte copied costs an input milliseconds.
QString padded(QString head, qsizetype length, QChar fill = u'x')
{
    head.reserve(head.size() + length + 2);
    head.resize(head.size() + length, fill);
    head.append(QLatin1StringView("\"}"));
    return head;
}

QString batch(const QStringList& messages, qsizetype padding)
{
    return padded(QStringLiteral(R"({"Response":"ServerMsg","ServerMsg":[%1],"Pad":")").arg(messages.join(u',')), padding);
}

// Hears each table event the fuzzer numbered, in the order the tables are told.
class Heard final : public tessaly::testing::CountingGameListener {
public:
    std::function<void(qint64 serial)> heard;

    void bountyRingAwarded(const tessaly::ServerMsg& record) override { heard(record.Value); }
    void playerBid(const tessaly::ServerMsg& record) override { heard(record.Value); }
    void handStarted(const tessaly::ServerMsg& record) override { heard(record.Value); }
    void tableInfoReceived(const tessaly::TableInfo& info) override { heard(info.handNumber()); }
    void playerTurnChanged(const tessaly::PlayerTurnChange& turn) override { heard(turn.minimumBet); }
};

void openTables()
{
    for (const qint64 id : tables) {
        auto table = std::make_shared<tessaly::ActiveTableModel>(std::make_shared<tessaly::LobbyTable>(
            tessaly::JsonReader(QJsonObject{{QStringLiteral("Id"), id}, {QStringLiteral("MaxPlayers"), 6}})));
        table->tableID = id;
        const QJsonObject snapshot = QJsonDocument::fromJson(message(id, Kind::snapshot, 0).toUtf8()).object();
        table->info = std::make_shared<tessaly::TableInfo>(tessaly::JsonReader(snapshot.value(QStringLiteral("Info")).toObject()));
        tessaly::TableManager::shared().activeTables.push_back(table);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    tessaly::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEngine session;
    auto* wire = &session.openSession();
    tessaly::Socket& socket = tessaly::Socket::shared();
    socket.setStatus(tessaly::ConnectionStatus::loggedin);
    openTables();
    const tessaly::FrameInbox& inbox = socket.inbox();
    const tessaly::TableCatchUp& catchUp = session.engine().service<tessaly::TableCatchUp>();

    // VARNEL_FUZZ_TRACE=1: the operations, the events heard and the engine's
    // log, for reading an input that failed.
    static const bool trace = qEnvironmentVariableIsSet("VARNEL_FUZZ_TRACE");
    int epoch = 0;
    int serial = 0;
    // Numbered frames no handler knows: read and handed on, this connection's.
    QList<int> floodsRead;
    QList<int> floodsHandled;
    std::optional<qint64> lastList;
    // Table events by serial, and those heard, in order.
    std::map<int, Event> events;
    std::vector<int> heard;
    std::map<int, int> timesHeard;

    tessaly::NotificationCenter::shared().addObserver(tessaly::Logger::notificationName, [&](const tessaly::Notification& n) {
        static const QRegularExpression flood(QStringLiteral("Response with type: Flood(\\d+) not handled!"));
        const QString line = n.userInfo.value(tessaly::Logger::lineKey).toString();
        if (trace)
            std::fprintf(stderr, "  log: %s\n", qPrintable(line.left(200)));
        const QRegularExpressionMatch match = flood.match(line);
        if (match.hasMatch())
            floodsHandled << match.captured(1).toInt();
    });
    Heard listener;
    listener.heard = [&](qint64 number) {
        const auto found = events.find(int(number));
        if (found == events.end())
            return;
        if (found->second.epoch != epoch)
            propertyFailed("a table event of a replaced connection was handed on");
        if (++timesHeard[found->first] > 1)
            propertyFailed("a table event was handed on twice");
        heard.push_back(found->first);
        if (trace)
            std::fprintf(stderr, "  heard %d\n", found->first);
    };
    tessaly::ServerMessageHandler::shared().addGameListener(&listener);

    const auto settle = [&] {
        // Compared element by element: Qt compares two empty lists with a
        // memcmp of null pointers.
        if (floodsHandled.size() > floodsRead.size() ||
            !std::equal(floodsHandled.cbegin(), floodsHandled.cend(), floodsRead.cbegin()))
            propertyFailed("numbered frames were handed on out of order or twice");
        if (inbox.bytesWaiting() != inbox.backlog().bytes() + catchUp.heldBytes())
            propertyFailed("the bound counts other bytes than wait and are held");
        if (wire->record->reading == inbox.readingPaused())
            propertyFailed("the socket is read while the inbox is past its bound, or the reverse");
        if (inbox.waiting() == 0 && lastList) {
            const tessaly::LobbyTableList& shown = tessaly::LobbyList::shared().tables();
            if (shown.empty() || shown.front()->id != *lastList)
                propertyFailed("the frames stopped with a lobby list still held");
        }
    };
    // Events of a table handed on out of the order read: only one kept behind
    // a snapshot read after it, passed by that snapshot or by the player's own
    // bid that goes ahead of it.
    const auto checkOrder = [&] {
        // Each table's snapshots heard: their serial and place.
        std::map<qint64, std::vector<std::pair<int, std::size_t>>> snapshots;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            const Event& event = events.at(heard[i]);
            if (event.kind == Kind::snapshot)
                snapshots[event.table].emplace_back(heard[i], i);
        }
        for (std::size_t j = 0; j < heard.size(); ++j) {
            const int late = heard[j];
            const Event& a = events.at(late);
            for (std::size_t i = 0; i < j; ++i) {
                const int early = heard[i];
                const Event& b = events.at(early);
                if (b.table != a.table || early < late)
                    continue;
                bool passed = false;
                if (b.kind == Kind::snapshot || b.kind == Kind::ownBid) {
                    for (const auto& [number, place] : snapshots[a.table])
                        passed = passed || (number >= early && place < j);
                }
                if (!passed)
                    propertyFailed("a table's events were handed on out of order",
                                   QStringLiteral("event %1 after event %2").arg(late).arg(early).toUtf8());
            }
        }
    };

    const auto reconnect = [&] {
        socket.connect();
        ++epoch;
        floodsRead.clear();
        floodsHandled.clear();
        lastList.reset();
        wire->connectNow();
        socket.setStatus(tessaly::ConnectionStatus::loggedin);
    };
    // Time passes with its turns and timers, the server answering every
    // ping, as a live one does (a silent one is dropped as dead).
    const auto advance = [&](qint64 ms) {
        do {
            const qint64 step = std::min<qint64>(ms, 1000);
            session.clock().advance(step);
            wire->pongNow();
            ms -= step;
        } while (ms > 0);
    };

    qsizetype pushed = 0;
    const auto push = [&](const QString& text) {
        pushed += text.size();
        wire->textNow(text);
    };
    for (size_t at = 0; at + 1 < size; at += 2) {
        const quint8 op = data[at];
        const quint8 arg = data[at + 1];
        if (trace)
            std::fprintf(stderr, "op %d arg %d (serial %d, waiting %d, held %lld)\n", op % 16, arg, serial,
                         inbox.waiting(), qlonglong(catchUp.heldBytes()));
        switch (op % 16) {
        case 0:
        case 1: {
            const qsizetype length = lengthOf(op / 16, arg);
            if (pushed + length > inputBytes)
                break;
            // Some pads carry characters of two and three UTF-8 bytes.
            floodsRead << ++serial;
            const QString head = QStringLiteral(R"({"Response":"Flood%1","Pad":")").arg(serial);
            push((op & 0x80) ? padded(head, length / 3, QChar(0x20AC)) : padded(head, length));
            break;
        }
        case 2: {
            const qint64 id = ++serial;
            lastList = id;
            push(QStringLiteral(R"({"Response":"TableSummaries","TableSummaries":[{"Id":%1,"Name":"Oak","Players":2,"MaxPlayers":9}]})")
                     .arg(id));
            break;
        }
        case 3: {
            static const char* const others[] = {"[]", "\"\"", "plain text", "{}", "{\"Response\":7}", "", "{\"Response\":"};
            push(QString::fromUtf8(others[arg % 7]));
            break;
        }
        case 4:
            // A slow frame's handling: the turn's time is spent.
            session.clock().stall(FrameInbox::sliceMs + arg % 4);
            break;
        case 5:
            // The turn ends; the frames waiting get the next.
            advance(arg % 2);
            break;
        case 6:
            // The client is busy for a while, frames waiting: they fall behind.
            session.clock().stall(qint64(arg % 32) * 250);
            break;
        case 7:
            // Time passes with turns and timers: a wait for a snapshot ends.
            advance(qint64(arg % 32) * 500);
            break;
        case 8:
            // The connection is replaced: what waits and what is held go with it.
            reconnect();
            break;
        case 9:
        case 10:
        case 11: {
            // A table's event, of a kind the catch-up treats in its own way.
            const qint64 table = tables[arg & 1];
            static constexpr Kind kinds[] = {Kind::kept,      Kind::kept,    Kind::othersBid,  Kind::ownBid,
                                             Kind::handStart, Kind::handEnd, Kind::othersTurn, Kind::ownTurn};
            const Kind kind = kinds[(arg >> 1) % 8];
            const qsizetype padding = (op & 0x80) ? lengthOf(op / 16, arg) : 0;
            if (pushed + padding > inputBytes)
                break;
            events[++serial] = Event{table, kind, epoch};
            push(batch({message(table, kind, serial)}, padding));
            break;
        }
        case 12: {
            // A table's snapshot, asked for or not.
            const qint64 table = tables[arg & 1];
            events[++serial] = Event{table, Kind::snapshot, epoch};
            push(batch({message(table, Kind::snapshot, serial)}, 0));
            break;
        }
        case 13: {
            // One batch naming both tables.
            QStringList both;
            for (const qint64 table : tables) {
                const Kind kind = (arg & 1) ? Kind::kept : Kind::othersBid;
                events[++serial] = Event{table, kind, epoch};
                both << message(table, kind, serial);
            }
            if (arg & 2)
                std::swap(both[0], both[1]);
            push(batch(both, 0));
            break;
        }
        default: {
            // Several events of one table in one batch.
            const qint64 table = tables[arg & 1];
            QStringList several;
            for (int i = 0; i < 1 + (arg >> 1) % 4; ++i) {
                const Kind kind = (arg >> (3 + i)) & 1 ? Kind::kept : Kind::othersBid;
                events[++serial] = Event{table, kind, epoch};
                several << message(table, kind, serial);
            }
            push(batch(several, 0));
            break;
        }
        }
        // Nothing drops the link but the operation that replaces it.
        if (socket.status() != tessaly::ConnectionStatus::loggedin)
            propertyFailed("the connection was lost");
        settle();
    }
    // Every turn and every wait to come runs.
    for (int turn = 0; turn < 100000 && (inbox.waiting() > 0 || catchUp.heldBytes() > 0); ++turn)
        advance(turn % 64 == 63 ? tessaly::TableCatchUp::snapshotWaitMs : 0);
    settle();
    if (inbox.waiting() > 0 || catchUp.heldBytes() > 0)
        propertyFailed("frames still wait or are held after every turn and wait ran");
    if (floodsHandled.size() != floodsRead.size())
        propertyFailed("numbered frames of the connection were not handed on");
    for (const auto& [number, event] : events) {
        if (event.kind == Kind::kept && event.epoch == epoch && !timesHeard.contains(number))
            propertyFailed("a kept table event was lost", QByteArray::number(number));
    }
    checkOrder();
    tessaly::ServerMessageHandler::shared().removeGameListener(&listener);
    return 0;
}
