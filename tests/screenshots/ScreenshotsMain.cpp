// varnel-screenshots: the client in this process, against the scripted
// server that scripts/screenshots started, driven through every step of
// screenshotSteps() with one PNG each.
//   varnel-screenshots --server ws://127.0.0.1:8765 --out build/screenshots
#include "app/controls/SkinnedAlertPresenter.h"
#include "app/shell/AlertHost.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/ContentWindow.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Skin.h"
#include "tests/screenshots/DesktopSteps.h"
#include "tests/screenshots/ScreenshotDriver.h"
#include "tests/screenshots/ScreenshotSteps.h"
#include "tests/support/widgets/AccessibilityAudit.h"
#include "tests/support/MemoryKeychain.h"
#include "tests/support/RecordingLinkOpener.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

// Returns 0 once each step of the chosen set has been reached and its picture written, and 1 at
// the first that fails; pictures written before that stay in the folder.
int main(int argc, char** argv)
{
    // Qt reads this attribute when the application object is built, so it has to be set before
    // app.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Settings and saved logins of this run stay apart from the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varnel-screenshots"));

    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption serverOption(QStringLiteral("server"), QStringLiteral("The scripted server's address."),
                                          QStringLiteral("URL"), QStringLiteral("ws://127.0.0.1:8765"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The folder of the pictures."),
                                       QStringLiteral("DIR"), QStringLiteral("build/screenshots"));
    // "desktop" and "scaled": the whole-screen pictures taken where a
    // window manager runs, the second at twice the scale.
    const QCommandLineOption setOption(QStringLiteral("set"), QStringLiteral("The steps: all, desktop, scaled or 4k."),
                                       QStringLiteral("SET"), QStringLiteral("all"));
    options.addOption(serverOption);
    options.addOption(outOption);
    options.addOption(setOption);
    // Handles --help and unknown options by ending the process itself, so nothing below runs in
    // those cases.
    options.process(app);

    tessaly::Engine engine(tessaly::EngineOptions{});
    // The keychain, alert and link services are provided before the delegate launches, so code
    // that runs during the launch already finds these and not others.
    engine.provide<tessaly::Keychain>(std::make_unique<tessaly::testing::MemoryKeychain>());
    engine.provide<tessaly::AlertPresenter>(std::make_unique<varnel::SkinnedAlertPresenter>(&varnel::AlertHost::controller));
    engine.provide<tessaly::LinkOpener>(std::make_unique<tessaly::testing::RecordingLinkOpener>());
    // Written to the shared skin ahead of the launch, so that a connection opened from there on
    // goes to the server named on the command line.
    tessaly::Skin::shared().config().sockerURL = options.value(serverOption);

    // Declared before the delegate and so destroyed after it: the folder is still there while the
    // delegate shuts down, and is removed afterwards.
    QTemporaryDir crashes;
    varnel::AppDelegate delegate;
    delegate.applicationDidFinishLaunching(crashes.path());

    varnel::screenshots::ScreenshotDriver driver(delegate, options.value(outOption));
    const QString set = options.value(setOption);
    // A name that matches none of the three falls through to the full list, which is also how
    // "all" is served.
    const QList<varnel::screenshots::ScreenshotStep> steps = set == u"desktop" ? varnel::screenshots::desktopSteps()
                                                             : set == u"scaled"  ? varnel::screenshots::scaledSteps()
                                                             : set == u"4k"      ? varnel::screenshots::fourKSteps()
                                                                                 : varnel::screenshots::screenshotSteps();
    for (const varnel::screenshots::ScreenshotStep& step : steps) {
        // A step starts from the screen the last one left, so going on after a failure would
        // picture the wrong screens; the run stops here instead.
        if (!step.reach(driver)) {
            std::fprintf(stderr, "varnel-screenshots: step \"%s\" did not reach its screen\n", qPrintable(step.name));
            return 1;
        }
        varnel::screenshots::ScreenshotDriver::settle();
        // Asked for only after reach, since the step itself may have opened the window.
        QWidget* window = step.window ? step.window(driver) : delegate.mainWindow();
        // The window plays no part in a whole-screen picture, but it is still the one whose
        // controls are checked below.
        if (step.wholeScreen ? !driver.shootScreen(step.name) : !driver.shoot(step.name, window)) {
            std::fprintf(stderr, "varnel-screenshots: could not write %s.png\n", qPrintable(step.name));
            return 1;
        }
        std::printf("%s.png\n", qPrintable(step.name));
        // Every control a player reaches on this screen has a name a screen reader can say.
        for (const QString& control : tessaly::testing::unnamedControls(window))
            std::printf("  unnamed control: %s\n", qPrintable(control));
    }
    // Unnamed controls are only listed under their picture's line; they leave the exit code at 0.
    return 0;
}
