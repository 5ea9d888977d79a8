// The main of every test binary: an application object on the offscreen
// platform (unless the caller chose one) and Qt's test mode for standard paths,
// so no test touches the user's real settings. The engine's tests run on a
// QGuiApplication and link no QtWidgets, which proves the engine needs none;
// the application's tests build this file with VARNEL_TEST_WIDGETS.
#ifdef VARNEL_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <QStandardPaths>

#include "engine/foundation/ProcessEnd.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    int result = 0;
    {
        TestApplication app(argc, argv);
        TestApplication::setOrganizationName(QStringLiteral("VarnelTests"));
        TestApplication::setApplicationName(QStringLiteral("varnel-tests"));
        ::testing::InitGoogleMock(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    // As the client ends: sounds played by a test must not abort it at exit.
    tessaly::endProcess(result);
}
