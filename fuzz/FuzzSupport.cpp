#include "fuzz/FuzzSupport.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

namespace tessaly::fuzz {

namespace {

void quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "qFatal: %s\n", qPrintable(message));
        std::abort();
    }
}

} // namespace

void startApplication(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    qInstallMessageHandler(quiet);
    // Lives for the whole run: libFuzzer never returns to main.
    static QGuiApplication app(*argc, *argv);
    QGuiApplication::setOrganizationName(QStringLiteral("VarnelFuzz"));
    QGuiApplication::setApplicationName(QStringLiteral("varnel-fuzz"));
}

testing::FakeWebSocketClientFactory& FuzzEngine::openSession()
{
    Skin::shared().config().sockerURL = QStringLiteral("ws://127.0.0.1:9/poker");
    Currency euro;
    euro.id = 3;
    euro.code = QStringLiteral("EUR");
    euro.multiplier = 100;
    Skin::shared().setCurrency(euro);
    UserManager::shared().setCurrentUser(User(JsonReader(QJsonObject{{QStringLiteral("Id"), 42}})));
    auto& wire = testing::FakeWebSocketClientFactory::install(engine());
    Socket& socket = Socket::shared();
    socket.connect();
    wire.connectNow();
    socket.setStatus(ConnectionStatus::checkedIn);
    socket.setLoggedInCurrentSession(true);
    wire.record->sent.clear();
    return wire;
}

void propertyFailed(const char* what, const QByteArray& detail)
{
    std::fprintf(stderr, "\n==== property failed: %s\n%s\n", what, detail.constData());
    std::abort();
}

} // namespace tessaly::fuzz
