// A burst of lobby lists at a logged-in client with its lobby tab on screen
// and its settings in a file: the server pushes 10,000 list replies of about
// 970 bytes each (9.7 MB) at once, over a real WebSocket on 127.0.0.1 from a
// server on its own thread.
// Each run reports the time from the burst's first frame sent to its last
// list applied (the benchmark's time), the longest gap between two input
// events the client handled meanwhile (an input event is posted every
// millisecond from another thread, as a device delivers them), how many
// lists the lobby applied, whether the link survived (reconnects: 0) and
// whether the last list was applied at all (last_applied: 1) within two
// minutes.
#include "app/lobby/LobbyViewController.h"
#include "bench/LobbyReply.h"
#include "bench/burst/BenchLogin.h"
#include "bench/burst/InputDevice.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Keychain.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbyTable.h"
#include "tests/support/MemoryKeychain.h"
#include "tests/support/StandaloneEngine.h"
#include "tests/support/ScriptedServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

namespace {

using namespace tessaly;
using bench::InputDevice;
using bench::InputSink;
using bench::spinUntil;

constexpr int burstSize = 10000;
constexpr int entriesPerList = 2;
constexpr qint64 firstId = 500000;
constexpr int timeLimitMs = 120'000;

// The scripted server with the demo scenario, on a thread of its own.
class ServerThread {
public:
    ServerThread()
    {
        anchor_->moveToThread(&thread_);
        thread_.start();
        run([this] {
            QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/demo.json"));
            server_ = new testing::ScriptedServer;
            port_ = file.open(QIODevice::ReadOnly) ? server_->start(file.readAll()) : 0;
        });
    }
    ~ServerThread()
    {
        run([this] { delete server_; });
        // Deleted by its own thread as that thread ends.
        anchor_->deleteLater();
        thread_.quit();
        thread_.wait();
    }
    bool started() const { return port_ != 0; }
    QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port_)); }
    int connections()
    {
        int count = 0;
        run([&] { count = server_->connectionCount(); });
        return count;
    }
    // Queued: the server writes them while the client reads.
    void send(const QStringList& frames)
    {
        QMetaObject::invokeMethod(anchor_, [this, frames] {
            for (const QString& frame : frames)
                server_->sendText(frame);
        });
    }

private:
    void run(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(anchor_, work, Qt::BlockingQueuedConnection);
    }

    QThread thread_;
    // Lives in the server's thread: what is invoked on it runs there.
    QObject* anchor_ = new QObject;
    testing::ScriptedServer* server_ = nullptr;
    quint16 port_ = 0;
};

// Lists of entries numbered apart, so that the last one applied is known by
// its ids.
QStringList burstFrames()
{
    const QString kind = QStringLiteral("TableSummaries");
    QStringList frames;
    frames.reserve(burstSize);
    for (int list = 0; list < burstSize; ++list) {
        QJsonObject reply = QJsonDocument::fromJson(bench::lobbyReply(kind, entriesPerList, unsigned(list))).object();
        QJsonArray entries = reply.value(kind).toArray();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            QJsonObject entry = entries.at(i).toObject();
            entry.insert(QStringLiteral("Id"), firstId + list * entriesPerList + i);
            entries.replace(i, entry);
        }
        reply.insert(kind, entries);
        frames << QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
    }
    return frames;
}

void LobbyListBurst(benchmark::State& state)
{
    Engine engine;
    engine.provide<Keychain>(std::make_unique<testing::MemoryKeychain>());
    // A settings file, as the client keeps one: a lobby list writes to it.
    QTemporaryDir home;
    engine.provide<Settings>(std::make_unique<Settings>(home.filePath(QStringLiteral("settings.json"))));
    ServerThread server;
    if (!server.started()) {
        state.SkipWithError("the server did not start");
        return;
    }
    if (!bench::logIn(state, server.url(), QStringLiteral("demo")))
        return;
    Socket& socket = Socket::shared();
    varnel::LobbyViewController lobby;
    lobby.view()->resize(1024, 750);
    lobby.view()->show();
    spinUntil([] { return false; }, 500);

    const QStringList frames = burstFrames();
    qint64 bytes = 0;
    for (const QString& frame : frames)
        bytes += frame.toUtf8().size();
    const qint64 lastId = firstId + qint64(burstSize - 1) * entriesPerList;
    // Outlives this function inside the engine's observer.
    auto applied = std::make_shared<int>(0);
    NotificationCenter::shared().addObserver(NotificationNames::lobbyTablesRecieved,
                                             [applied](const Notification&) { ++*applied; });

    InputSink sink;
    InputDevice device(&sink);
    device.start();
    const int connectionsBefore = server.connections();
    double longestGap = 0;
    bool allApplied = true;
    for (auto _ : state) {
        LobbyList::shared().clear();
        *applied = 0;
        sink.startMeasuring();
        QElapsedTimer clock;
        clock.start();
        server.send(frames);
        // A client that drops the link loses the rest of the burst: the
        // run ends at the time limit, and says so.
        allApplied = spinUntil(
                         [&] {
                             const LobbyTableList& tables = LobbyList::shared().tables();
                             return std::any_of(tables.begin(), tables.end(),
                                                [&](const auto& entry) { return entry->id == lastId; });
                         },
                         timeLimitMs) &&
            allApplied;
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        longestGap = std::max(longestGap, sink.stopMeasuring());
    }
    device.stop();
    state.counters["longest_input_gap_ms"] = longestGap;
    state.counters["lists_applied"] = *applied;
    state.counters["burst_bytes"] = double(bytes);
    state.counters["reconnects"] = server.connections() - connectionsBefore;
    state.counters["last_applied"] = allApplied ? 1 : 0;
    socket.disconnect();
    // A burst whose last list never arrived measured the time limit, not the burst.
    if (!allApplied)
        state.SkipWithError("the last list was not applied within the time limit");
}
BENCHMARK(LobbyListBurst)
    ->Name("Burst/10000 lobby lists (9.7 MB) to the last applied")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
