#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {
class Engine;
}

namespace varnel {

// Start-up of the process: reads the command line, checks the operator's skin
// folder, builds the engine and hands over to the application delegate.
class Launcher {
public:
    static int run(int argc, char** argv);

    // The operator's skin folder: "--skin DIR" (or "--skin=DIR") wins over the
    // environment variable VARNEL_SKIN_DIR; empty when neither is given.
    static QString skinDirFrom(const QStringList& arguments, const QString& environmentValue);

    // The desktop's keychain and message boxes for the engine's warnings.
    static void installPlatformServices(tessaly::Engine& engine);
};

} // namespace varnel
