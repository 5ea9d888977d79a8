#include "app/shell/Launcher.h"

#include "app/controls/SkinnedAlertPresenter.h"
#include "app/shell/AlertHost.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/DesktopLinkOpener.h"
#include "app/shell/HeapTrimmer.h"
#include "app/shell/QuitQuestion.h"
#include "app/shell/ScreenTimings.h"
#include "app/shell/TerminationSignals.h"
#include "engine/connection/ApiManager.h"
#include "engine/foundation/AddressPolicy.h"
#include "engine/foundation/BundleVersion.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/SecretServiceKeychain.h"
#include "engine/foundation/Skin.h"

#include <QApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QMessageBox>

namespace varnel {

namespace {

// A skin that cannot be used ends the start before the engine and its log exist.
Q_LOGGING_CATEGORY(launchLog, "varnel.launch")

// Whoever started the client reads why on the standard error; the player in a box.
void refuse(const QStringList& problems)
{
    for (const QString& problem : problems)
        qCCritical(launchLog).noquote() << problem;
    QMessageBox::critical(nullptr, QStringLiteral("Varnel"), problems.join(u'\n'));
}

} // namespace

QString Launcher::desktopEntryId()
{
#ifdef VARNEL_DESKTOP_ID
    return QStringLiteral(VARNEL_DESKTOP_ID);
#else
    return QStringLiteral("varnel");
#endif
}

void Launcher::setDesktopIdentity()
{
    // A Wayland compositor knows the client's windows by this name (their
    // app id): it finds the menu entry, its name and icon, through it.
    QGuiApplication::setDesktopFileName(desktopEntryId());
    // The installed theme's icon, as the menu shows it; run from the build
    // tree (nothing installed) the bundled artwork stands in.
    QApplication::setWindowIcon(QIcon::fromTheme(desktopEntryId(), QIcon(QStringLiteral(":/images/AppIcon.svg"))));
}

QString Launcher::skinDirFrom(const QStringList& arguments, const QString& environmentValue)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (arg == QLatin1String("--skin") && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (arg.startsWith(QLatin1String("--skin=")))
            return arg.mid(7);
    }
    return environmentValue;
}

int Launcher::run(int argc, char** argv)
{
    // The in-app web pages share the application's graphics context; this
    // must be set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    QApplication::setOrganizationName(QStringLiteral("Varnel"));
    // The check-in and the login screen show this version.
    QApplication::setApplicationVersion(tessaly::BundleVersion::releaseVersionNumber().value_or(QString()));
    setDesktopIdentity();

    return start(QApplication::arguments(), qEnvironmentVariable("VARNEL_SKIN_DIR"));
}

int Launcher::start(const QStringList& arguments, const QString& environmentSkinDir)
{
    const QString skinDir = skinDirFrom(arguments, environmentSkinDir);
    tessaly::ResourceLocator locator(skinDir);
    if (const auto error = locator.validateOverrides()) {
        refuse({*error});
        return refusedExitCode;
    }

    tessaly::Engine engine(tessaly::EngineOptions{nullptr, skinDir});
    // An address the client would refuse to use would otherwise leave a
    // silent "Disconnected".
    if (const QStringList problems = tessaly::AddressPolicy::problems(tessaly::Skin::shared().config());
        !problems.isEmpty()) {
        refuse(problems);
        return refusedExitCode;
    }
    installPlatformServices(engine);
    const auto timings = ScreenTimings::installIfAsked(engine);
    HeapTrimmer heapTrimmer;

    AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    TerminationSignals endingSignals([&delegate](int) { endWithoutAsking(delegate); });
    return QApplication::exec();
}

void Launcher::endWithoutAsking(AppDelegate& delegate)
{
    delegate.quitQuestion()->endWithoutAsking();
}

void Launcher::installPlatformServices(tessaly::Engine& engine)
{
    // Saved passwords live in the desktop's keychain, never in the settings file.
    engine.provide<tessaly::Keychain>(std::make_unique<tessaly::SecretServiceKeychain>());
    engine.provide<tessaly::AlertPresenter>(std::make_unique<SkinnedAlertPresenter>(&AlertHost::controller));
    engine.provide<tessaly::LinkOpener>(std::make_unique<DesktopLinkOpener>());
    // Purchase receipts go to the operator's web service.
    engine.provide<tessaly::ReceiptService>(std::make_unique<tessaly::ApiManager>(engine));
}

} // namespace varnel
