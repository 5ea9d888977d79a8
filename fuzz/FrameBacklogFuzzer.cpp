// Sequences of frames through the connection's inbox (its backlog of blocks),
// the tables' catch-up (the inbox's filter) and the reply coalescer: each
// input byte pair is an operation. Frames of every size around the backlog's
// block (a page here, as the engine may be told: the paths of a megabyte's
// at a fraction of the copying), lobby lists held behind others, frames that
// are no object behind a held list, the events of two open tables of every
// treatment the catch-up gives (kept in order, replaced by the snapshot, kept
// for behind it or released ahead of it, asked of the player at once),
// batches naming both tables, snapshots, time passing with frames waiting so that a table falls
// behind and asks, waits for a snapshot that end so that what was kept is
// released, turns that end, and connections replaced in the middle.
// Everything runs on the engine's manual clock over a hand-played connection
// whose server answers every ping (a silent one is dropped as dead, and what
// it sends after is never read): no socket, no event loop, no real time. One
// engine and one connection serve every input (each input ends with nothing
// waiting or kept on it, or fails): each starts with the tables opened
// afresh, as the engine's own first frames would find them.
// Checked after every operation and at the end: numbered frames are handed on
// once, in the order read; no frame of a replaced connection is handed on
// after it; a table's events keep their order but for those the catch-up
// keeps for behind a snapshot (others' turns, a hand's questions) or releases
// ahead of one (the hand's end, the player's bid); no event is handed on
// twice, and none of the kinds never skipped (kept events, the player's turn
// and questions, snapshots) is lost; what waits and what the filter keeps
// add up to what the bound counts, and what it keeps stays small; the socket
// is read exactly while the inbox is under its bound; once nothing waits, the
// lobby shows the last list read; and in the end nothing waits, nothing is
// kept and no table waits for a snapshot.
#include "engine/connection/ConnectionCallbacks.h"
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
#include "engine/table/Debug.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/CountingGameListener.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

using tessaly::FrameInbox;
using tessaly::ServerMessage;
using tessaly::TableCatchUp;
using tessaly::fuzz::FuzzEngine;
using tessaly::fuzz::propertyFailed;

namespace {

// The backlogs' blocks: a page, so that frames about a block's size (one
// that crosses into a block, or takes one of its own) cost an input little.
constexpr qsizetype blockBytes = 4096;
// What one input may push in all: a few frames about a block's size and
// small ones.
constexpr qsizetype inputBytes = blockBytes * 8;
constexpr qint64 me = 42;
constexpr qint64 other = 43;
constexpr qint64 tables[] = {7001, 7002};
// What the filter may keep at once: a few messages a table, each small here.
constexpr qsizetype mostKept = 256 * 1024;

// A frame's length, near the sizes the backlog treats apart: most are small
// (up to a sixteenth of a block), one kind in sixteen about a block (less, a
// little more, or larger).
qsizetype lengthOf(quint8 kind, quint8 amount)
{
    switch (kind % 16) {
    case 15:
        switch (amount % 3) {
        case 0:
            return blockBytes - 64 + amount % 128;
        case 1:
            return blockBytes / 2 + amount;
        default:
            return blockBytes + amount * (blockBytes / 1024);
        }
    case 14:
        return amount * blockBytes / 4096;
    case 13:
        return amount * blockBytes / 10240;
    case 12:
        return amount * blockBytes / 65536;
    default:
        return amount % 64;
    }
}

// A table event the fuzzer can tell apart, and which of the catch-up's
// treatments it gets.
enum class Kind {
    // Applied in its order (a bounty ring): never skipped.
    kept,
    // Replaced by the snapshot: dropped while the table waits.
    othersBid,
    handStart,
    // Replaced, but the latest goes ahead of the snapshot.
    ownBid,
    handEnd,
    // Kept for behind the snapshot while still open.
    othersTurn,
    handQuestion,
    // Asked of the player: at once, never skipped.
    ownTurn,
    ownQuestion,
    snapshot,
};

// Skipped by a table catching up.
bool maySkip(Kind kind)
{
    return kind != Kind::kept && kind != Kind::ownTurn && kind != Kind::ownQuestion && kind != Kind::snapshot;
}

// Handed on after events of its table read after it: kept for behind a
// snapshot, or released ahead of one.
bool mayComeLate(Kind kind)
{
    return kind == Kind::othersTurn || kind == Kind::handQuestion || kind == Kind::ownBid || kind == Kind::handEnd;
}

struct Event {
    qint64 table = 0;
    Kind kind = Kind::kept;
    int epoch = 0;
};

// A message's text with serial standing for its number.
QString messageText(qint64 table, Kind kind, const QString& serial)
{
    using tessaly::rawValue;
    const QString common = QStringLiteral(R"("IdTable":%1,"Value":%2)").arg(table).arg(serial);
    // The player's own event, or another player's.
    const auto byPlayer = [&common](ServerMessage type, bool mine, const char* rest) {
        return QStringLiteral(R"({"MsgType":%1,%2,"IdPlayer":%3%4})")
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
        return byPlayer(ServerMessage::BidCall, kind == Kind::ownBid, ",\"Value2\":900");
    case Kind::handStart:
        return QStringLiteral(R"({"MsgType":%1,%2})").arg(rawValue(ServerMessage::HandStart)).arg(common);
    case Kind::handEnd:
        return QStringLiteral(R"({"MsgType":%1,%2})").arg(rawValue(ServerMessage::EndOfHand)).arg(common);
    case Kind::othersTurn:
    case Kind::ownTurn:
        // The number rides in the call, which a turn holds to the stack: a
        // stack no input's numbers reach.
        return byPlayer(ServerMessage::PlayerTurnChange, kind == Kind::ownTurn,
                        ",\"Values\":[1000000000000,0,0,0,0,20]");
    case Kind::handQuestion:
        return byPlayer(ServerMessage::StartedRabbitHunting, false, "");
    case Kind::ownQuestion:
        return QStringLiteral(R"({"MsgType":%1,%2,"Values":[%3],"Value2":15})")
            .arg(rawValue(ServerMessage::AskPlayerRebuy))
            .arg(common)
            .arg(me);
    case Kind::snapshot:
        return QStringLiteral(R"({"MsgType":%1,"IdTable":%2,"Info":{"Id":%2,"HandNumber":%3,)"
                              R"("Players":[{"Id":%4,"Money":1000},{"Id":%5,"Money":1000,"Name":"Oak"}]}})")
            .arg(rawValue(ServerMessage::Info))
            .arg(table)
            .arg(serial)
            .arg(me)
            .arg(other);
    }
    return {};
}

constexpr int kindCount = int(Kind::snapshot) + 1;

// A message numbered serial: its text around the number written once for
// every table and kind, as the chains of arg() for each cost an input more
// than the frames' handling.
QString message(qint64 table, Kind kind, int serial)
{
    struct Parts {
        QString head;
        QString tail;
    };
    static const auto parts = [] {
        std::array<std::array<Parts, kindCount>, std::size(tables)> made;
        const QString mark = QStringLiteral("\x01");
        for (size_t t = 0; t < std::size(tables); ++t) {
            for (int k = 0; k < kindCount; ++k) {
                const QString text = messageText(tables[t], Kind(k), mark);
                const qsizetype at = text.indexOf(mark);
                made[t][k] = Parts{text.left(at), text.mid(at + mark.size())};
            }
        }
        return made;
    }();
    const Parts& part = parts[table == tables[0] ? 0 : 1][int(kind)];
    QString text;
    text.reserve(part.head.size() + 12 + part.tail.size());
    text.append(part.head).append(QString::number(serial)).append(part.tail);
    return text;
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
    QString head = QStringLiteral(R"({"Response":"ServerMsg","ServerMsg":[)");
    head.append(messages.join(u',')).append(QLatin1StringView(R"(],"Pad":")"));
    return padded(std::move(head), padding);
}

// What one input has read and heard.
struct Run {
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
};

// VARNEL_FUZZ_TRACE=1: the operations, the events heard and the engine's
// log, for reading an input that failed.
bool tracing()
{
    static const bool trace = qEnvironmentVariableIsSet("VARNEL_FUZZ_TRACE");
    return trace;
}

// Hears each table event the fuzzer numbered, in the order the tables are told.
class Heard final : public tessaly::testing::CountingGameListener {
public:
    Run* run = nullptr;

    void bountyRingAwarded(const tessaly::ServerMsg& record) override { heard(record.Value); }
    void playerBid(const tessaly::ServerMsg& record) override { heard(record.Value); }
    void handStarted(const tessaly::ServerMsg& record) override { heard(record.Value); }
    void tableInfoReceived(const tessaly::TableInfo& info) override { heard(info.handNumber()); }
    void playerTurnChanged(const tessaly::PlayerTurnChange& turn) override { heard(turn.minimumBet); }
    void rebuyOffered(const tessaly::ServerMsg& record) override { heard(record.Value); }
    void rabbitHuntingStarted(const tessaly::ServerMsg& record) override { heard(record.Value); }

private:
    void heard(qint64 number)
    {
        if (!run)
            return;
        const auto found = run->events.find(int(number));
        if (found == run->events.end())
            return;
        if (found->second.epoch != run->epoch)
            propertyFailed("a table event of a replaced connection was handed on");
        if (++run->timesHeard[found->first] > 1)
            propertyFailed("a table event was handed on twice", QByteArray::number(found->first));
        run->heard.push_back(found->first);
        if (tracing())
            std::fprintf(stderr, "  heard %d\n", found->first);
    }
};

// The one engine of the process, logged in over a hand-played connection,
// and what listens to it.
struct Session {
    FuzzEngine engine;
    tessaly::testing::FakeWebSocketClientFactory* wire = nullptr;
    Heard listener;
    Run* run = nullptr;

    Session()
    {
        engine.engine().provide(std::make_unique<tessaly::FrameBlockSize>(tessaly::FrameBlockSize{blockBytes}));
        wire = &engine.openSession();
        tessaly::Socket::shared().setStatus(tessaly::ConnectionStatus::loggedin);
        // Every frame written to the log whole would cost more than its
        // handling.
        tessaly::Debug::shared().loggingEnabled = tracing();
        // The numbered frames as the connection hands them to the router
        // (through the catch-up, which takes no frame but a batch, and the
        // coalescer, which holds none but a lobby list). Not from the lines
        // of the log: with nobody listening the engine formats none, and the
        // lines of a frame cost more than the rest of its way.
        auto& callbacks = engine.engine().service<tessaly::ConnectionCallbacks>();
        callbacks.replyReceived = [this, route = callbacks.replyReceived](const tessaly::JsonReader& frame, bool more) {
            static const QString flood = QStringLiteral("Flood");
            const std::optional<QString> response = frame["Response"].toOptionalText();
            if (run && response && response->startsWith(flood))
                run->floodsHandled << QStringView(*response).mid(flood.size()).toInt();
            route(frame, more);
        };
        if (tracing()) {
            tessaly::NotificationCenter::shared().addObserver(tessaly::Logger::notificationName, [](const tessaly::Notification& n) {
                std::fprintf(stderr, "  log: %s\n", qPrintable(n.userInfo.value(tessaly::Logger::lineKey).toString().left(200)));
            });
        }
        tessaly::ServerMessageHandler::shared().addGameListener(&listener);
    }

    // Time passes with its turns and timers, the server answering every
    // ping, as a live one does.
    void advance(qint64 ms)
    {
        do {
            const qint64 step = std::min<qint64>(ms, 1000);
            engine.clock().advance(step);
            // Each ping answered, and nothing more: a pong unasked for is a
            // line of the log and a latency worked out.
            if (!wire->record->pings.isEmpty()) {
                wire->record->pings.clear();
                wire->pongNow();
            }
            ms -= step;
        } while (ms > 0);
    }
    // A new connection: what waits and what is kept go with the old one.
    // Logged in on it, as a login's answer leaves it: the requests made over
    // it (the tables' snapshots) go out, none is held back for a login that
    // never comes, to be copied again at each connection.
    void reconnect()
    {
        tessaly::Socket& socket = tessaly::Socket::shared();
        socket.connect();
        wire->connectNow();
        socket.setStatus(tessaly::ConnectionStatus::loggedin);
        socket.setLoggedInCurrentSession(true);
    }
    // Each input starts as the first: the two tables open at their first
    // snapshot, no lobby list, over the connection the input before left
    // with nothing waiting, nothing kept and no table waiting (or it failed):
    // as a new one would be, without the check-in, the ping and the log
    // lines of one.
    void start(Run& fresh)
    {
        run = &fresh;
        listener.run = &fresh;
        // What the client sent is never read here: it would grow with every
        // input.
        wire->record->sent.clear();
        wire->record->opened.clear();
        wire->record->closes.clear();
        tessaly::LobbyList::shared().clear();
        tessaly::TableManager& manager = tessaly::TableManager::shared();
        manager.activeTables.clear();
        manager.myTurnTableIds.clear();
        // The tables' lobby entries and first snapshots, parsed once.
        static const auto opened = [] {
            std::array<std::pair<QJsonObject, QJsonObject>, std::size(tables)> made;
            for (size_t t = 0; t < std::size(tables); ++t) {
                const QJsonObject snapshot = QJsonDocument::fromJson(message(tables[t], Kind::snapshot, 0).toUtf8()).object();
                made[t] = {QJsonObject{{QStringLiteral("Id"), tables[t]}, {QStringLiteral("MaxPlayers"), 6}},
                           snapshot.value(QStringLiteral("Info")).toObject()};
            }
            return made;
        }();
        for (size_t t = 0; t < std::size(tables); ++t) {
            auto table = std::make_shared<tessaly::ActiveTableModel>(
                std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(opened[t].first)));
            table->tableID = tables[t];
            table->info = std::make_shared<tessaly::TableInfo>(tessaly::JsonReader(opened[t].second));
            manager.activeTables.push_back(table);
        }
    }
};

Session& session()
{
    // Never destroyed, as the application object: libFuzzer ends with exit().
    static auto* made = new Session;
    return *made;
}

} // namespace

// Every input allocates thousands of small blocks (frames, JSON, lists):
// ASan's filling of each, the deep stack it records for each and a quarantine
// of a quarter of a gigabyte (every freed block a fresh page touched) cost
// more than the frames' handling. A block used after it is freed is still
// caught while it sits among the last sixteen megabytes freed, and five
// frames still tell an allocation apart. Options given in ASAN_OPTIONS win.
extern "C" const char* __asan_default_options()
{
    return "max_malloc_fill_size=0:malloc_context_size=5:quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The log lines' clock reads the local time once a second, and the
    // manual clock moves seconds at a time: without a zone named, the
    // system looks its zone file up for each.
    qputenv("TZ", "UTC");
    tessaly::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Session& on = session();
    Run run;
    on.start(run);
    tessaly::Socket& socket = tessaly::Socket::shared();
    const tessaly::FrameInbox& inbox = socket.inbox();
    const TableCatchUp& catchUp = on.engine.engine().service<TableCatchUp>();

    const auto settle = [&] {
        // Compared element by element: Qt compares two empty lists with a
        // memcmp of null pointers.
        if (run.floodsHandled.size() > run.floodsRead.size() ||
            !std::equal(run.floodsHandled.cbegin(), run.floodsHandled.cend(), run.floodsRead.cbegin()))
            propertyFailed("numbered frames were handed on out of order or twice");
        if (inbox.bytesWaiting() != inbox.backlog().bytes() + catchUp.keptBytes())
            propertyFailed("the bound counts other bytes than wait and are kept");
        if (catchUp.keptBytes() > mostKept)
            propertyFailed("the catch-up keeps more than a few messages", QByteArray::number(catchUp.keptBytes()));
        if (on.wire->record->reading == inbox.readingPaused())
            propertyFailed("the socket is read while the inbox is past its bound, or the reverse");
        if (inbox.waiting() == 0 && run.lastList) {
            const tessaly::LobbyTableList& shown = tessaly::LobbyList::shared().tables();
            if (shown.empty() || shown.front()->id != *run.lastList)
                propertyFailed("the frames stopped with a lobby list still held");
        }
    };
    // Events of a table handed on out of the order read: only those the
    // catch-up hands on late, kept for behind a snapshot or released ahead
    // of one.
    // (Against the latest event of its table heard before it: one pass.)
    const auto checkOrder = [&] {
        std::map<qint64, int> latestHeard;
        for (const int late : run.heard) {
            const Event& a = run.events.at(late);
            int& early = latestHeard[a.table];
            if (early > late && !mayComeLate(a.kind))
                propertyFailed("a table's events were handed on out of order",
                               QStringLiteral("event %1 after event %2").arg(late).arg(early).toUtf8());
            early = std::max(early, late);
        }
    };

    qsizetype pushed = 0;
    const auto push = [&](const QString& text) {
        pushed += text.size();
        on.wire->textNow(text);
    };
    for (size_t at = 0; at + 1 < size; at += 2) {
        const quint8 op = data[at];
        const quint8 arg = data[at + 1];
        if (tracing())
            std::fprintf(stderr, "op %d arg %d (serial %d, waiting %d, kept %lld)\n", op % 16, arg, run.serial,
                         inbox.waiting(), qlonglong(catchUp.keptBytes()));
        switch (op % 16) {
        case 0:
        case 1: {
            const qsizetype length = lengthOf(op / 16, arg);
            if (pushed + length > inputBytes)
                break;
            // Some pads carry characters of two and three UTF-8 bytes.
            run.floodsRead << ++run.serial;
            const QString head =
                QStringLiteral(R"({"Response":"Flood)") + QString::number(run.serial) + QLatin1StringView(R"(","Pad":")");
            push((op & 0x80) ? padded(head, length / 3, QChar(0x20AC)) : padded(head, length));
            break;
        }
        case 2: {
            const qint64 id = ++run.serial;
            run.lastList = id;
            push(QStringLiteral(R"({"Response":"TableSummaries","TableSummaries":[{"Id":)") + QString::number(id) +
                 QLatin1StringView(R"(,"Name":"Oak","Players":2,"MaxPlayers":9}]})"));
            break;
        }
        case 3: {
            static const char* const others[] = {"[]", "\"\"", "plain text", "{}", "{\"Response\":7}", "", "{\"Response\":"};
            push(QString::fromUtf8(others[arg % 7]));
            break;
        }
        case 4:
            // A slow frame's handling: the turn's time is spent.
            on.engine.clock().stall(FrameInbox::sliceMs + arg % 4);
            break;
        case 5:
            // The turn ends; the frames waiting get the next.
            on.advance(arg % 2);
            break;
        case 6:
            // The client is busy for a while, frames waiting: they fall behind.
            on.engine.clock().stall(qint64(arg % 32) * 250);
            break;
        case 7:
            // Time passes with turns and timers: a wait for a snapshot ends.
            on.advance(qint64(arg % 32) * 500);
            break;
        case 8:
            // The connection is replaced: what waits and what is kept go with it.
            on.reconnect();
            ++run.epoch;
            run.floodsRead.clear();
            run.floodsHandled.clear();
            run.lastList.reset();
            break;
        case 9:
        case 10:
        case 11: {
            // A table's event, of a kind the catch-up treats in its own way.
            const qint64 table = tables[arg & 1];
            static constexpr Kind kinds[] = {Kind::kept,       Kind::othersBid,  Kind::ownBid,  Kind::handStart,
                                             Kind::handEnd,    Kind::othersTurn, Kind::ownTurn, Kind::handQuestion,
                                             Kind::ownQuestion, Kind::kept,      Kind::othersBid, Kind::handStart,
                                             Kind::othersBid,  Kind::othersTurn, Kind::kept,    Kind::handStart};
            const Kind kind = kinds[(arg >> 1) % 16];
            const qsizetype padding = (op & 0x80) ? lengthOf(op / 16, arg) : 0;
            if (pushed + padding > inputBytes)
                break;
            run.events[++run.serial] = Event{table, kind, run.epoch};
            push(batch({message(table, kind, run.serial)}, padding));
            break;
        }
        case 12: {
            // A table's snapshot, asked for or not.
            const qint64 table = tables[arg & 1];
            run.events[++run.serial] = Event{table, Kind::snapshot, run.epoch};
            push(batch({message(table, Kind::snapshot, run.serial)}, 0));
            break;
        }
        case 13: {
            // One batch naming both tables.
            QStringList both;
            for (const qint64 table : tables) {
                const Kind kind = (arg & 1) ? Kind::kept : Kind::othersBid;
                run.events[++run.serial] = Event{table, kind, run.epoch};
                both << message(table, kind, run.serial);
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
                static constexpr Kind kinds[] = {Kind::kept, Kind::othersBid, Kind::othersTurn, Kind::ownTurn};
                const Kind kind = kinds[(arg >> (3 + i)) & 3];
                run.events[++run.serial] = Event{table, kind, run.epoch};
                several << message(table, kind, run.serial);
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
    const auto waitsLeft = [&] {
        return inbox.waiting() > 0 || catchUp.keptBytes() > 0 || catchUp.awaitingSnapshot(tables[0]) ||
               catchUp.awaitingSnapshot(tables[1]);
    };
    for (int turn = 0; turn < 100000 && waitsLeft(); ++turn)
        on.advance(inbox.waiting() > 0 ? 0 : TableCatchUp::lastWaitMs);
    settle();
    if (waitsLeft())
        propertyFailed("frames still wait or are kept, or a table still waits, after every turn and wait ran");
    if (run.floodsHandled.size() != run.floodsRead.size())
        propertyFailed("numbered frames of the connection were not handed on");
    for (const auto& [number, event] : run.events) {
        if (event.epoch == run.epoch && !maySkip(event.kind) && !run.timesHeard.contains(number))
            propertyFailed("a table event never skipped was lost", QByteArray::number(number));
    }
    checkOrder();
    on.run = nullptr;
    on.listener.run = nullptr;
    return 0;
}
