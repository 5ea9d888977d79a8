#include "app/shell/Launcher.h"

#include "engine/foundation/BundleVersion.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/SecretServiceKeychain.h"
#include "engine/foundation/Skin.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include <cstdio>

namespace varnel {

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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    QApplication::setOrganizationName(QStringLiteral("Varnel"));
    // The check-in and the login screen show this version.
    QApplication::setApplicationVersion(tessaly::BundleVersion::releaseVersionNumber().value_or(QString()));

    const QString skinDir =
        skinDirFrom(QApplication::arguments(), qEnvironmentVariable("VARNEL_SKIN_DIR"));
    tessaly::ResourceLocator locator(skinDir);
    if (const auto error = locator.validateOverrides()) {
        std::fprintf(stderr, "varnel: %s\n", qPrintable(*error));
        QMessageBox::critical(nullptr, QStringLiteral("Varnel"), *error);
        return 2;
    }

    tessaly::Engine engine(tessaly::EngineOptions{nullptr, skinDir});
    // Saved passwords live in the desktop's keychain, never in the settings file.
    engine.provide<tessaly::Keychain>(std::make_unique<tessaly::SecretServiceKeychain>());
    const QString operatorName = tessaly::Skin::shared().config().checkInName;

    QMainWindow window;
    window.setWindowTitle(operatorName.isEmpty() ? QStringLiteral("Varnel") : operatorName);
    window.resize(1024, 720);
    window.show();
    return app.exec();
}

} // namespace varnel
