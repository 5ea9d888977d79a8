// A server's flood of table events at a logged-in client: for 20 s (or 60 s)
// a server on its own thread pushes the hands of an open table (or of four
// tables of one tournament at once, their batches interleaved) as fast as
// the socket takes them (whole hands one after another, each with its own
// number), over a real WebSocket on 127.0.0.1; then it stops.
// Reported beside the aims: the peak resident memory of the process (the
// server's own frames included: they are given too), the longest gap
// between two input events the client handled during the flood (an input
// event is posted every millisecond from another thread, as a device
// delivers them), and the time from the flood's end to every table showing
// the last hand the server sent it (a snapshot asked for is answered at the
// table's hand being sent, behind everything written before). Each case
// starts its peak afresh. Also: the frames
// sent, whether the client stopped reading meanwhile, whether the link
// survived (reconnects: 0), whether every table's hands came in order,
// the snapshots the client asked for, the events they replaced and the
// waits for one given up; when a table has not reached its last hand
// within 150 s, how many hands behind the furthest one was.
// VARNEL_FLOOD_TRACE=1: the catch-up's and the reading's log lines of the
// flood's last seconds and after, and the inbox at the flood's end, each
// timed from the flood's end: where the time to the current hand goes.
#include "bench/burst/BenchLogin.h"
#include "bench/burst/InputDevice.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Keychain.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "tests/support/MemoryKeychain.h"
#include "tests/support/StandaloneEngine.h"
#include "tests/support/TableSession.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace tessaly;
using bench::InputDevice;
using bench::InputSink;
using bench::spinUntil;
using Clock = std::chrono::steady_clock;

constexpr qint64 me = 4242;
// The hands the server cycles through, over all its tables.
constexpr int handsInCycle = 400;
constexpr int mostTables = 4;
// The tournament the tables of a case with several belong to.
constexpr qint64 tournamentId = 9001;
// The server writes while no more than this waits in its own socket.
constexpr qint64 serverBufferBytes = 1024 * 1024;
constexpr int timeLimitMs = 150'000;
// The aims.
constexpr double peakAimMiB = 600;
constexpr double inputGapAimMs = 1000;
constexpr double toCurrentAimMs = 2000;

// The peak of resident memory starts again from what is resident now.
void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The tables of one tournament: every snapshot and lobby entry names it.
void intoTournament(testing::TableSession& session)
{
    const QString tournament = QStringLiteral("IdTournament");
    for (QByteArray& frame : session.openingFrames) {
        QJsonObject object = QJsonDocument::fromJson(frame).object();
        if (object.contains(QStringLiteral("TableSummary"))) {
            QJsonObject entry = object.value(QStringLiteral("TableSummary")).toObject();
            entry.insert(tournament, tournamentId);
            object.insert(QStringLiteral("TableSummary"), entry);
        }
        QJsonArray messages = object.value(QStringLiteral("ServerMsg")).toArray();
        for (QJsonValueRef message : messages) {
            QJsonObject withInfo = message.toObject();
            QJsonObject info = withInfo.value(QStringLiteral("Info")).toObject();
            if (info.isEmpty())
                continue;
            info.insert(tournament, tournamentId);
            withInfo.insert(QStringLiteral("Info"), info);
            message = withInfo;
        }
        if (!messages.isEmpty())
            object.insert(QStringLiteral("ServerMsg"), messages);
        frame = QJsonDocument(object).toJson(QJsonDocument::Compact);
    }
}

qint64 tableOf(QStringView text)
{
    static const QRegularExpression table(QStringLiteral("IdTable\"?\\s*:\\s*'?(\\d+)"));
    return table.match(text).captured(1).toLongLong();
}

// Resident memory at its highest so far, as the kernel counts it.
double peakResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression hwm(QStringLiteral("VmHWM:\\s*(\\d+) kB"));
    const QRegularExpressionMatch match = hwm.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : -1;
}

// The flooding server: answers the check-in and a login, opens the table
// with the session's frames, then floods its hands when told, numbering
// each cycle of them on from the last.
class FloodServer : public QObject {
public:
    FloodServer(const testing::TableSession& session, int seconds) : session_(session), seconds_(seconds)
    {
        static const QRegularExpression start(QStringLiteral("\"MsgType\":3,"));
        for (const QByteArray& frame : session_.handFrames) {
            startsHand_ << start.match(QString::fromUtf8(frame)).hasMatch();
            tableAt_ << int(session_.tableIds.indexOf(tableOf(QString::fromUtf8(frame))));
        }
        QObject::connect(&server_, &QWebSocketServer::newConnection, this, [this] {
            while (QWebSocket* socket = server_.nextPendingConnection()) {
                ++connections_;
                client_ = socket;
                QObject::connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& text) {
                    answer(socket, text);
                });
                QObject::connect(socket, &QWebSocket::bytesWritten, this, [this] { pump(); });
                QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    quint16 listen()
    {
        return server_.listen(QHostAddress::LocalHost) ? server_.serverPort() : 0;
    }
    void flood()
    {
        floodStart_ = Clock::now();
        flooding_ = true;
        // Ends on time even while the client reads nothing.
        QTimer::singleShot(std::chrono::seconds(seconds_), this, [this] { pump(); });
        pump();
    }

    std::atomic<int> connections_{0};
    std::atomic<qint64> framesSent_{0};
    // Snapshots the client asked for (and was sent).
    std::atomic<int> snapshots_{0};
    std::atomic<qint64> bytesSent_{0};
    // Once the flood is over: when, and the number of the last hand sent
    // to each table.
    std::atomic<bool> floodOver_{false};
    std::array<std::atomic<qint64>, mostTables> lastHand_{};
    std::atomic<Clock::rep> floodEnd_{0};

private:
    void answer(QWebSocket* socket, const QString& text)
    {
        static const QRegularExpression type(QStringLiteral("type\\s*:\\s*(\\d+)"));
        const int kind = type.match(text).captured(1).toInt();
        if (kind == 3) {
            socket->sendTextMessage(QStringLiteral(R"({"Response":"Settings","Settings":{}})"));
        } else if (kind == 1) {
            socket->sendTextMessage(
                QStringLiteral(R"({"Response":"MemberProfile","MemberProfile":{"Id":%1,"Username":"flood","Verified":true}})")
                    .arg(me));
            for (const QByteArray& frame : session_.openingFrames)
                socket->sendTextMessage(QString::fromUtf8(frame));
        } else if (kind == 103) {
            // The table's snapshot as it stands: behind every frame already
            // written, at the hand being sent.
            ++snapshots_;
            static const QRegularExpression number(QStringLiteral("\"HandNumber\":\\d+"));
            const qint64 table = tableOf(text);
            const qsizetype at = session_.tableIds.indexOf(table);
            for (const QByteArray& frame : session_.openingFrames) {
                if (at >= 0 && frame.contains("\"Info\"") && tableOf(QString::fromUtf8(frame)) == table)
                    socket->sendTextMessage(QString::fromUtf8(frame).replace(
                        number, QStringLiteral("\"HandNumber\":%1").arg(hand_[std::size_t(at)])));
            }
        }
    }
    void pump()
    {
        if (!flooding_ || !client_)
            return;
        const qsizetype cycle = session_.handFrames.size();
        for (;;) {
            if (Clock::now() - floodStart_ >= std::chrono::seconds(seconds_)) {
                flooding_ = false;
                floodEnd_ = Clock::now().time_since_epoch().count();
                for (std::size_t t = 0; t < hand_.size(); ++t)
                    lastHand_[t] = hand_[t];
                floodOver_ = true;
                return;
            }
            if (client_->bytesToWrite() >= serverBufferBytes)
                return;
            const qsizetype at = next_ % cycle;
            QByteArray frame = session_.handFrames.at(at);
            if (startsHand_.at(at)) {
                // Each cycle's hands are numbered on from the last cycle's,
                // table by table.
                const std::size_t table = std::size_t(tableAt_.at(at));
                const qint64 handsPerTable = handsInCycle / session_.tableIds.size();
                const qint64 written = session_.firstHandNumber + handIndex_[table] % handsPerTable;
                hand_[table] = session_.firstHandNumber + handIndex_[table]++;
                frame.replace("\"Value\":" + QByteArray::number(written),
                              "\"Value\":" + QByteArray::number(hand_[table]));
            }
            client_->sendTextMessage(QString::fromUtf8(frame));
            ++next_;
            ++framesSent_;
            bytesSent_ += frame.size();
        }
    }

    const testing::TableSession& session_;
    const int seconds_;
    QList<bool> startsHand_;
    // The index of the table each frame is of.
    QList<int> tableAt_;
    QWebSocketServer server_{QStringLiteral("flood"), QWebSocketServer::NonSecureMode};
    QWebSocket* client_ = nullptr;
    bool flooding_ = false;
    Clock::time_point floodStart_;
    qint64 next_ = 0;
    std::array<qint64, mostTables> handIndex_{};
    std::array<qint64, mostTables> hand_{};
};

// The flooding server on a thread of its own.
class FloodThread {
public:
    FloodThread(const testing::TableSession& session, int seconds)
    {
        anchor_->moveToThread(&thread_);
        thread_.start();
        run([&] {
            server_ = new FloodServer(session, seconds);
            port_ = server_->listen();
        });
    }
    ~FloodThread()
    {
        run([this] { delete server_; });
        anchor_->deleteLater();
        thread_.quit();
        thread_.wait();
    }
    QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port_)); }
    bool started() const { return port_ != 0; }
    FloodServer& server() { return *server_; }
    void flood()
    {
        QMetaObject::invokeMethod(anchor_, [this] { server_->flood(); });
    }

private:
    void run(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(anchor_, work, Qt::BlockingQueuedConnection);
    }

    QThread thread_;
    QObject* anchor_ = new QObject;
    FloodServer* server_ = nullptr;
    quint16 port_ = 0;
};

// Arguments: the flood's seconds, and its tables (several are of one
// tournament).
void TableEventFlood(benchmark::State& state)
{
    const int floodSeconds = int(state.range(0));
    const int tables = int(std::clamp<qint64>(state.range(1), 1, mostTables));
    resetPeakResident();
    Engine engine;
    engine.provide<Keychain>(std::make_unique<testing::MemoryKeychain>());
    engine.provide<Settings>(std::make_unique<Settings>(Settings::InMemory{}));
    testing::TableSession session = testing::tableSession(tables, handsInCycle / tables, me);
    if (tables > 1)
        intoTournament(session);
    qint64 sessionBytes = 0;
    for (const QByteArray& frame : session.handFrames)
        sessionBytes += frame.size();
    FloodThread server(session, floodSeconds);
    if (!server.started()) {
        state.SkipWithError("the server did not start");
        return;
    }
    // The hand each table shows (0 while it has no snapshot).
    const auto handAt = [&session](qsizetype t) {
        const auto open = TableManager::shared().activeTableWithId(session.tableIds.at(t));
        return open && open->info ? open->info->handNumber() : 0;
    };
    const auto allOpen = [&] {
        for (qsizetype t = 0; t < tables; ++t) {
            if (handAt(t) == 0)
                return false;
        }
        return true;
    };
    if (!bench::logIn(state, server.url(), QStringLiteral("flood"), allOpen))
        return;
    Socket& socket = Socket::shared();
    // Hands must arrive in order: a hand number going back is a frame out of place.
    std::array<qint64, mostTables> lastSeen{};
    bool inOrder = true;
    int paused = 0;
    qint64 skipped = 0;
    int givenUp = 0;
    const bool tracing = qEnvironmentVariableIsSet("VARNEL_FLOOD_TRACE");
    struct Traced {
        Clock::time_point at;
        QString line;
    };
    std::vector<Traced> trace;
    NotificationCenter::shared().addObserver(Logger::notificationName, [&](const Notification& n) {
        static const QRegularExpression skip(QStringLiteral("Skipped (\\d+) events of table"));
        static const QRegularExpression traced(
            QStringLiteral("snapshot|Skipped|reading the connection|Reading the connection"),
            QRegularExpression::CaseInsensitiveOption);
        const QString line = n.userInfo.value(Logger::lineKey).toString();
        if (tracing && traced.match(line).hasMatch())
            trace.push_back({Clock::now(), line});
        if (line.contains(QStringLiteral("Stopped reading the connection")))
            ++paused;
        else if (const QRegularExpressionMatch match = skip.match(line); match.hasMatch())
            skipped += match.captured(1).toLongLong();
        else if (line.contains(QStringLiteral("stops waiting for its snapshot")))
            ++givenUp;
    });

    InputSink sink;
    InputDevice device(&sink);
    device.start();
    double longestGap = 0;
    double toCurrentMs = -1;
    // The inbox as the flood ended: frames and MiB waiting, the oldest's wait.
    QString atFloodEnd;
    FloodServer& flood = server.server();
    for (auto _ : state) {
        sink.startMeasuring();
        server.flood();
        const bool reached = spinUntil(
            [&] {
                bool current = flood.floodOver_.load();
                for (qsizetype t = 0; t < tables; ++t) {
                    const qint64 hand = handAt(t);
                    const std::size_t at = std::size_t(t);
                    if (hand < lastSeen[at])
                        inOrder = false;
                    lastSeen[at] = hand;
                    current = current && hand == flood.lastHand_[at];
                }
                if (flood.floodOver_ && longestGap == 0) {
                    longestGap = sink.stopMeasuring();
                    const FrameInbox& inbox = socket.inbox();
                    const qint64 oldest = inbox.backlog().empty()
                                              ? 0
                                              : Engine::current().scheduler().elapsedMs() - inbox.backlog().frontStamp();
                    atFloodEnd = QStringLiteral("%1 frames, %2 MiB waiting, the oldest for %3 ms; showing hands %4")
                                     .arg(inbox.waiting())
                                     .arg(double(inbox.bytesWaiting()) / (1024 * 1024), 0, 'f', 1)
                                     .arg(oldest)
                                     .arg(handAt(0));
                }
                return current;
            },
            timeLimitMs);
        if (longestGap == 0)
            longestGap = sink.stopMeasuring();
        const Clock::time_point end{Clock::duration(flood.floodEnd_.load())};
        toCurrentMs = std::chrono::duration<double, std::milli>(Clock::now() - end).count();
        state.SetIterationTime(double(floodSeconds) + toCurrentMs / 1000);
        // Not reached within the time limit: how far behind it still was.
        if (!reached)
            toCurrentMs = -1;
        if (tracing) {
            const auto sinceEnd = [end](Clock::time_point at) {
                return std::chrono::duration<double, std::milli>(at - end).count();
            };
            std::printf("trace: at the flood's end: %s (last hand sent %lld)\n", qPrintable(atFloodEnd),
                        qlonglong(flood.lastHand_[0]));
            for (const Traced& line : trace) {
                if (sinceEnd(line.at) >= -20000)
                    std::printf("trace: %+9.1f ms  %s\n", sinceEnd(line.at), qPrintable(line.line.right(160)));
            }
            std::printf("trace: %+9.1f ms  every table shows its current hand\n", toCurrentMs);
        }
    }
    device.stop();
    qint64 behind = 0;
    for (std::size_t t = 0; t < std::size_t(tables); ++t)
        behind = std::max(behind, flood.lastHand_[t] - lastSeen[t]);
    const double peak = peakResidentMiB();
    state.counters["tables"] = tables;
    state.counters["peak_resident_MiB"] = peak;
    state.counters["longest_input_gap_ms"] = longestGap;
    state.counters["to_current_hand_ms"] = toCurrentMs;
    state.counters["frames_sent"] = double(flood.framesSent_);
    state.counters["MiB_sent"] = double(flood.bytesSent_) / (1024 * 1024);
    state.counters["server_frames_MiB"] = double(sessionBytes) / (1024 * 1024);
    state.counters["reading_paused"] = paused;
    state.counters["reconnects"] = flood.connections_ - 1;
    state.counters["snapshots_asked"] = flood.snapshots_.load();
    state.counters["events_skipped"] = double(skipped);
    state.counters["snapshot_waits_given_up"] = givenUp;
    state.counters["in_order"] = inOrder ? 1 : 0;
    state.counters["hands_behind_at_the_end"] = double(behind);
    std::printf("Aims (%d s, %d table%s): peak resident %.0f MiB (aim under %.0f: %s), longest input gap %.0f ms "
                "(aim under %.0f: %s), current hand %.0f ms after the flood (aim under %.0f: %s)\n",
                floodSeconds, tables, tables > 1 ? "s of one tournament" : "", peak, peakAimMiB,
                peak < peakAimMiB ? "met" : "MISSED", longestGap, inputGapAimMs,
                longestGap < inputGapAimMs ? "met" : "MISSED", toCurrentMs, toCurrentAimMs,
                toCurrentMs >= 0 && toCurrentMs < toCurrentAimMs ? "met" : "MISSED");
    socket.disconnect();
}
// One case at a time: --benchmark_filter='20s of', =60s or =four.
const bool registered = [] {
    struct Case {
        const char* name;
        int seconds;
        int tables;
    };
    for (const Case& flood : {Case{"Flood/20s of table events to the current hand", 20, 1},
                              Case{"Flood/60s of table events to the current hand", 60, 1},
                              Case{"Flood/20s at four tables of one tournament to each current hand", 20, 4}}) {
        benchmark::RegisterBenchmark(flood.name, TableEventFlood)
            ->Args({flood.seconds, flood.tables})
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
