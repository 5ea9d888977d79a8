// The main of every test binary: an application object on the offscreen
// platform (unless the caller chose one) and Qt's test mode for standard paths,
// so no test touches the user's real settings. The engine's tests run on a
// QGuiApplication and link no QtWidgets, which proves the engine needs none;
// the application's tests build this file with VARNEL_TEST_WIDGETS, and the
// desktop tests (tests/app/desktop) with VARNEL_TEST_DESKTOP too: their
// desktop, an X server with a window manager, comes first.
#ifdef VARNEL_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <QStandardPaths>

#include "engine/foundation/ProcessEnd.h"
#ifdef VARNEL_TEST_DESKTOP
#include "tests/app/desktop/DesktopSession.h"

#include <optional>
#endif

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
#ifdef VARNEL_TEST_DESKTOP
    // Before the application object, which then runs on that desktop.
    std::optional<varnel::testing::DesktopSession> desktop(std::in_place, argc, argv);
    if (!desktop->problem().isEmpty())
        return 1;
#endif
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
#ifdef VARNEL_TEST_DESKTOP
    desktop.reset();
#endif
    // As the client ends: sounds played by a test must not abort it at exit.
    tessaly::endProcess(result);
}
