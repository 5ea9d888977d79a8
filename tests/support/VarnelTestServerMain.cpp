// varnel-test-server: the scripted WebSocket server on its own, so that the
// client can be run against a scenario without an operator's server.
//   varnel-test-server --scenario tests/scenarios/demo.json --port 8765
// Several --scenario options play their steps together, the first file's
// first.
#include "tests/support/ScriptedServer.h"
#include "tests/support/ScriptedServerScenario.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDebug>

#include <cstdio>

// Returns 2 for a bad command line or an unreadable scenario, 1 when the server does not start,
// and otherwise what the event loop returns.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("varnel-test-server"));

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Plays a scripted poker-server scenario on 127.0.0.1."));
    options.addHelpOption();
    const QCommandLineOption scenarioOption(QStringLiteral("scenario"), QStringLiteral("A scenario file (JSON); repeat it to play several, the first one's steps first."),
                                            QStringLiteral("FILE"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("The port to listen on."),
                                        QStringLiteral("N"), QStringLiteral("8765"));
    const QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("Do not log requests and frames."));
    options.addOption(scenarioOption);
    options.addOption(portOption);
    options.addOption(quietOption);
    // Answers --help and rejects unknown options by ending the process itself, so the checks below
    // see only options that parsed.
    options.process(app);

    if (!options.isSet(scenarioOption)) {
        std::fprintf(stderr, "varnel-test-server: --scenario FILE is required\n");
        return 2;
    }
    bool portOk = false;
    const uint port = options.value(portOption).toUInt(&portOk);
    // The range is checked on the wide number because the cast to quint16 below would wrap: 70000
    // would become port 4464. Text that is no number leaves portOk false.
    if (!portOk || port == 0 || port > 65535) {
        std::fprintf(stderr, "varnel-test-server: --port takes a number from 1 to 65535\n");
        return 2;
    }
    QString error;
    // The files are passed in the order of the command line, which decides whose steps come first.
    auto scenario = tessaly::testing::ScriptedServerScenario::fromFiles(options.values(scenarioOption), &error);
    if (!scenario) {
        std::fprintf(stderr, "varnel-test-server: %s\n", qPrintable(error));
        return 2;
    }

    tessaly::testing::ScriptedServer server;
    server.setVerbose(!options.isSet(quietOption));
    if (server.start(std::move(*scenario), quint16(port)) == 0)
        return 1;
    std::printf("varnel-test-server listening on %s\n", qPrintable(server.url().toString()));
    // Output to a pipe is buffered in blocks, and exec() does not return while the server runs;
    // without the flush a program that waits for this line to learn the address could wait for
    // good.
    std::fflush(stdout);
    return app.exec();
}
