#include "fuzz/FuzzSupport.h"

#include <QGuiApplication>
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

void propertyFailed(const char* what, const QByteArray& detail)
{
    std::fprintf(stderr, "\n==== property failed: %s\n%s\n", what, detail.constData());
    std::abort();
}

} // namespace tessaly::fuzz
