// varnel-bench-screens-server: the scripted server of scripts/bench-screens.
// It plays a scenario (the demo's login and lobby) and, told on its standard
// input, opens tables (up to --tables) at the connected client and plays
// whole hands at them:
//   open N          the first N tables of the session sit the user down
//                   (their summaries and snapshots are pushed)
//   play H MS       every open table plays its next H hands
//   upto H MS       every open table plays until it has played H hands
// Hands are played one per MS milliseconds at each table, their frames
// spread evenly over that time. When the last frame of a command went (at
// once for a command with nothing to send), it prints for every open table
// "sent TABLE HAND", the number of the last hand whose frames went there
// (none before its first hand), then "done" and the time, in milliseconds
// since the epoch.
// The session (tests/support/TableSession) seats the user in seat 0 of every
// table, six players, each hand to a showdown; every hand has as many frames.
// A table's request for its snapshot (a client far behind asks for it) is
// answered as a server does, at once: the table as its last hand sent whole
// ended.
//   varnel-bench-screens-server --scenario tests/scenarios/demo.json --port 18767 --me 1001 --tables 24
#include "tests/support/RequestTextParser.h"
#include "tests/support/ScriptedServer.h"
#include "tests/support/ScriptedServerScenario.h"
#include "tests/support/TableSession.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using tessaly::testing::ScriptedServer;
using tessaly::testing::TableSession;

qint64 tableOf(const QByteArray& frame)
{
    const QJsonArray messages = QJsonDocument::fromJson(frame).object().value(QStringLiteral("ServerMsg")).toArray();
    return messages.isEmpty() ? 0 : messages.first().toObject().value(QStringLiteral("IdTable")).toInteger();
}

class Player : public QObject {
public:
    Player(ScriptedServer& server, TableSession session, int handsPerTable)
        : server_(server), session_(std::move(session))
    {
        for (const QByteArray& frame : session_.handFrames)
            pending_[tableOf(frame)] << frame;
        framesPerHand_ = handsPerTable > 0 ? int(pending_.value(session_.tableIds.value(0)).size() / handsPerTable) : 0;
    }

    // A client's request; only a table's request for its snapshot is
    // answered here, the scenario answers the others.
    void request(const QString& text)
    {
        const auto request = tessaly::testing::RequestTextParser::parse(text);
        if (!request.ok || request.type() != 103)
            return;
        // The table's id comes quoted.
        const qint64 id = request.fields.value(QStringLiteral("IdTable")).toVariant().toLongLong();
        const qsizetype index = session_.tableIds.indexOf(id);
        if (index < 0 || index >= opened_ || framesPerHand_ == 0)
            return;
        const qsizetype whole = sent_.value(id) / framesPerHand_;
        const QByteArray snapshot = whole > 0 ? session_.snapshotsAfterHand.value(id).value(whole - 1)
                                              : session_.openingFrames.at(2 * index + 1);
        server_.sendText(QString::fromUtf8(snapshot));
    }

    void command(const QByteArray& line)
    {
        const QList<QByteArray> words = line.simplified().split(' ');
        const QByteArray verb = words.value(0);
        if (verb == "open" && words.size() == 2)
            open(words.at(1).toInt());
        else if (verb == "play" && words.size() == 3)
            play(words.at(2).toInt(), [hands = words.at(1).toInt()](int) { return hands; });
        else if (verb == "upto" && words.size() == 3)
            play(words.at(2).toInt(), [hands = words.at(1).toInt()](int played) { return hands - played; });
        else
            std::fprintf(stderr, "varnel-bench-screens-server: unknown command %s\n", line.constData());
    }

private:
    void open(int tables)
    {
        for (; opened_ < std::min(tables, int(session_.tableIds.size())); ++opened_) {
            server_.sendText(QString::fromUtf8(session_.openingFrames.at(2 * opened_)));
            server_.sendText(QString::fromUtf8(session_.openingFrames.at(2 * opened_ + 1)));
        }
        done();
    }

    // Each open table sends the frames of as many hands as handsFor gives
    // for the hands it has played, each frame when its share of the time is
    // up (a timer's whole milliseconds would drift).
    void play(int msPerHand, const std::function<int(int)>& handsFor)
    {
        playing_ = 0;
        for (int t = 0; t < opened_ && framesPerHand_ > 0; ++t) {
            const qint64 id = session_.tableIds.at(t);
            QList<QByteArray>& queue = pending_[id];
            const int hands = std::min(handsFor(played_.value(id)), int(queue.size() / framesPerHand_));
            if (hands <= 0)
                continue;
            played_[id] += hands;
            auto frames = std::make_shared<QList<QByteArray>>(queue.mid(0, qsizetype(hands) * framesPerHand_));
            queue.remove(0, frames->size());
            auto* timer = new QTimer(this);
            timer->setTimerType(Qt::PreciseTimer);
            timer->setInterval(1);
            const double msPerFrame = double(msPerHand) / framesPerHand_;
            auto clock = std::make_shared<QElapsedTimer>();
            clock->start();
            auto sent = std::make_shared<qint64>(0);
            ++playing_;
            connect(timer, &QTimer::timeout, this, [this, id, timer, frames, msPerFrame, clock, sent] {
                while (!frames->isEmpty() && double(*sent) * msPerFrame <= double(clock->elapsed())) {
                    server_.sendText(QString::fromUtf8(frames->takeFirst()));
                    ++*sent;
                    ++sent_[id];
                }
                if (frames->isEmpty()) {
                    timer->stop();
                    timer->deleteLater();
                    if (--playing_ == 0)
                        done();
                }
            });
            timer->start();
        }
        if (playing_ == 0)
            done();
    }

    void done()
    {
        for (int t = 0; t < opened_; ++t) {
            const qint64 id = session_.tableIds.at(t);
            if (const int played = played_.value(id); played > 0)
                std::printf("sent %lld %lld\n", static_cast<long long>(id),
                            static_cast<long long>(session_.firstHandNumber + played - 1));
        }
        std::printf("done %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stdout);
    }

    ScriptedServer& server_;
    TableSession session_;
    QHash<qint64, QList<QByteArray>> pending_;
    QHash<qint64, int> played_;
    // The hand frames sent to each table in all.
    QHash<qint64, qsizetype> sent_;
    int framesPerHand_ = 0;
    int opened_ = 0;
    int playing_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption scenarioOption(QStringLiteral("scenario"), QStringLiteral("The scenario file."),
                                            QStringLiteral("FILE"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("The port."), QStringLiteral("N"),
                                        QStringLiteral("18767"));
    const QCommandLineOption meOption(QStringLiteral("me"), QStringLiteral("The logged-in user's id."),
                                      QStringLiteral("ID"), QStringLiteral("1001"));
    const QCommandLineOption handsOption(QStringLiteral("hands"), QStringLiteral("Hands per table in all."),
                                         QStringLiteral("N"), QStringLiteral("600"));
    const QCommandLineOption tablesOption(QStringLiteral("tables"), QStringLiteral("Tables of the session."),
                                          QStringLiteral("N"), QStringLiteral("12"));
    options.addOption(scenarioOption);
    options.addOption(portOption);
    options.addOption(meOption);
    options.addOption(handsOption);
    options.addOption(tablesOption);
    options.process(app);

    QString error;
    auto scenario = tessaly::testing::ScriptedServerScenario::fromFile(options.value(scenarioOption), &error);
    if (!scenario) {
        std::fprintf(stderr, "varnel-bench-screens-server: %s\n", qPrintable(error));
        return 2;
    }
    ScriptedServer server;
    if (server.start(std::move(*scenario), quint16(options.value(portOption).toUInt())) == 0)
        return 1;

    const int hands = options.value(handsOption).toInt();
    const int tables = std::clamp(options.value(tablesOption).toInt(), 1, 99);
    Player player(server, tessaly::testing::tableSession(tables, hands, options.value(meOption).toLongLong()), hands);
    QObject::connect(&server, &ScriptedServer::requestReceived, &player, &Player::request);
    QFile input;
    input.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered);
    QSocketNotifier notifier(0, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        const QByteArray line = input.readLine();
        if (line.isEmpty()) {
            QCoreApplication::quit();
            return;
        }
        player.command(line);
    });
    std::printf("listening\n");
    std::fflush(stdout);
    return app.exec();
}
