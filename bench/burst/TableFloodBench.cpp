// A server's flood of table events at a logged-in client: for 20 s a server
// on its own thread pushes the hands of an open table as fast as the socket
// takes them (whole hands one after another, each with its own number),
// over a real WebSocket on 127.0.0.1; then it stops.
// Reported beside the aims: the peak resident memory of the process (the
// server's own frames included: they are given too), the longest gap
// between two input events the client handled during the flood (an input
// event is posted every millisecond from another thread, as a device
// delivers them), and the time from the flood's end to the table showing
// the last hand the server sent (a snapshot asked for is answered at the
// hand being sent, behind everything written before). Also: the frames
// sent, whether the client stopped reading meanwhile, whether the link
// survived (reconnects: 0), whether every hand reached the table in order,
// the snapshots the client asked for, the events they replaced and the
// waits for one given up; when the table has not reached the last hand
// within 150 s, how many hands behind it was.
#include "bench/burst/BenchLogin.h"
#include "bench/burst/InputDevice.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Keychain.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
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
#include <QRegularExpression>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <chrono>
#include <cstdio>

namespace {

using namespace tessaly;
using bench::InputDevice;
using bench::InputSink;
using bench::spinUntil;
using Clock = std::chrono::steady_clock;

constexpr qint64 me = 4242;
constexpr int floodSeconds = 20;
constexpr int handsInCycle = 400;
// The server writes while no more than this waits in its own socket.
constexpr qint64 serverBufferBytes = 1024 * 1024;
constexpr int timeLimitMs = 150'000;
// The aims.
constexpr double peakAimMiB = 600;
constexpr double inputGapAimMs = 1000;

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
    explicit FloodServer(const testing::TableSession& session) : session_(session)
    {
        static const QRegularExpression start(QStringLiteral("\"MsgType\":3,"));
        for (const QByteArray& frame : session_.handFrames)
            startsHand_ << start.match(QString::fromUtf8(frame)).hasMatch();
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
        QTimer::singleShot(std::chrono::seconds(floodSeconds), this, [this] { pump(); });
        pump();
    }

    std::atomic<int> connections_{0};
    std::atomic<qint64> framesSent_{0};
    // Snapshots the client asked for (and was sent).
    std::atomic<int> snapshots_{0};
    std::atomic<qint64> bytesSent_{0};
    // Once the flood is over: when, and the number of the last hand sent.
    std::atomic<bool> floodOver_{false};
    std::atomic<qint64> lastHand_{0};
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
            for (const QByteArray& frame : session_.openingFrames) {
                if (frame.contains("\"Info\""))
                    socket->sendTextMessage(QString::fromUtf8(frame).replace(
                        number, QStringLiteral("\"HandNumber\":%1").arg(hand_)));
            }
        }
    }
    void pump()
    {
        if (!flooding_ || !client_)
            return;
        const qsizetype cycle = session_.handFrames.size();
        for (;;) {
            if (Clock::now() - floodStart_ >= std::chrono::seconds(floodSeconds)) {
                flooding_ = false;
                floodEnd_ = Clock::now().time_since_epoch().count();
                lastHand_ = hand_;
                floodOver_ = true;
                return;
            }
            if (client_->bytesToWrite() >= serverBufferBytes)
                return;
            const qsizetype at = next_ % cycle;
            QByteArray frame = session_.handFrames.at(at);
            if (startsHand_.at(at)) {
                // Each cycle's hands are numbered on from the last cycle's.
                const qint64 written = session_.firstHandNumber + handIndex_ % handsInCycle;
                hand_ = session_.firstHandNumber + handIndex_++;
                frame.replace("\"Value\":" + QByteArray::number(written), "\"Value\":" + QByteArray::number(hand_));
            }
            client_->sendTextMessage(QString::fromUtf8(frame));
            ++next_;
            ++framesSent_;
            bytesSent_ += frame.size();
        }
    }

    const testing::TableSession& session_;
    QList<bool> startsHand_;
    QWebSocketServer server_{QStringLiteral("flood"), QWebSocketServer::NonSecureMode};
    QWebSocket* client_ = nullptr;
    bool flooding_ = false;
    Clock::time_point floodStart_;
    qint64 next_ = 0;
    qint64 handIndex_ = 0;
    qint64 hand_ = 0;
};

// The flooding server on a thread of its own.
class FloodThread {
public:
    explicit FloodThread(const testing::TableSession& session)
    {
        anchor_->moveToThread(&thread_);
        thread_.start();
        run([&] {
            server_ = new FloodServer(session);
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

void TableEventFlood(benchmark::State& state)
{
    Engine engine;
    engine.provide<Keychain>(std::make_unique<testing::MemoryKeychain>());
    engine.provide<Settings>(std::make_unique<Settings>(Settings::InMemory{}));
    const testing::TableSession session = testing::tableSession(1, handsInCycle, me);
    const qint64 tableId = session.tableIds.front();
    qint64 sessionBytes = 0;
    for (const QByteArray& frame : session.handFrames)
        sessionBytes += frame.size();
    FloodThread server(session);
    if (!server.started()) {
        state.SkipWithError("the server did not start");
        return;
    }
    const auto table = [tableId] { return TableManager::shared().activeTableWithId(tableId); };
    if (!bench::logIn(state, server.url(), QStringLiteral("flood"), [&] { return table() && table()->info; }))
        return;
    Socket& socket = Socket::shared();
    // Hands must arrive in order: a hand number going back is a frame out of place.
    qint64 lastSeen = 0;
    bool inOrder = true;
    int paused = 0;
    qint64 skipped = 0;
    int givenUp = 0;
    NotificationCenter::shared().addObserver(Logger::notificationName, [&](const Notification& n) {
        static const QRegularExpression skip(QStringLiteral("Skipped (\\d+) events of table"));
        const QString line = n.userInfo.value(Logger::lineKey).toString();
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
    for (auto _ : state) {
        sink.startMeasuring();
        server.flood();
        FloodServer& flood = server.server();
        const bool reached = spinUntil(
            [&] {
                const auto open = table();
                const qint64 hand = open && open->info ? open->info->handNumber() : 0;
                if (hand < lastSeen)
                    inOrder = false;
                lastSeen = hand;
                if (flood.floodOver_ && longestGap == 0)
                    longestGap = sink.stopMeasuring();
                return flood.floodOver_ && hand == flood.lastHand_;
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
    }
    device.stop();
    FloodServer& flood = server.server();
    const double peak = peakResidentMiB();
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
    state.counters["hands_behind_at_the_end"] = double(flood.lastHand_ - lastSeen);
    std::printf("Aims: peak resident %.0f MiB (aim under %.0f: %s), longest input gap %.0f ms (aim under %.0f: %s), "
                "current hand %.0f ms after the flood (aim: within seconds: %s)\n",
                peak, peakAimMiB, peak < peakAimMiB ? "met" : "MISSED", longestGap, inputGapAimMs,
                longestGap < inputGapAimMs ? "met" : "MISSED", toCurrentMs,
                toCurrentMs >= 0 && toCurrentMs < 5000 ? "met" : "MISSED");
    socket.disconnect();
}
BENCHMARK(TableEventFlood)
    ->Name("Flood/20 s of table events to the current hand")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
