#include "fuzz/FuzzSupport.h"

#include "tests/support/FrameReadings.h"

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
    // Lives for the whole run: libFuzzer never returns to main. Never
    // destroyed either: libFuzzer ends with exit(), after Qt's thread-local
    // storage is gone, and the application object's destructor would then
    // reach for the font cache to drop the fonts the engine registered.
    static auto* app = new QGuiApplication(*argc, *argv);
    Q_UNUSED(app);
    QGuiApplication::setOrganizationName(QStringLiteral("VarnelFuzz"));
    QGuiApplication::setApplicationName(QStringLiteral("varnel-fuzz"));
}

void propertyFailed(const char* what, const QByteArray& detail)
{
    std::fprintf(stderr, "\n==== property failed: %s\n%s\n", what, detail.constData());
    std::abort();
}

void expectReadAsQtReads(const QByteArray& text, const std::optional<JsonReader>& read, const char* reader)
{
    const auto qt = JsonReader::parseWithQt(text);
    if (qt.has_value() != read.has_value())
        propertyFailed((QByteArray(reader) + (qt ? " refused a frame Qt reads" : " took a frame Qt refuses")).constData());
    if (!qt)
        return;
    if (const auto difference = testing::differenceInReadings(*qt, *read))
        propertyFailed((QByteArray(reader) + " read the frame otherwise than Qt").constData(), difference->toUtf8());
}

} // namespace tessaly::fuzz
