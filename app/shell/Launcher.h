#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {
class Engine;
}

namespace varnel {

class AppDelegate;

// Start-up of the process: reads the command line, checks the operator's skin
// folder, builds the engine and hands over to the application delegate.
class Launcher {
public:
    // The exit status of a start refused for a broken skin or an address the
    // client will not use.
    static constexpr int refusedExitCode = 2;

    static int run(int argc, char** argv);
    // Everything after the application object: checks the skin, builds the
    // engine, starts the application and runs its event loop. A refused start
    // is told on the standard error and in a message box, and returns
    // refusedExitCode once the box is closed, before any window or connection.
    static int start(const QStringList& arguments, const QString& environmentSkinDir);

    // The id of the client's desktop entry (its .desktop file's name without
    // the extension), as the build names the installed entry.
    static QString desktopEntryId();
    // The desktop file name and window icon every window of the client
    // carries, so the desktop ties them to the menu entry.
    static void setDesktopIdentity();

    // The operator's skin folder: "--skin DIR" (or "--skin=DIR") wins over the
    // environment variable VARNEL_SKIN_DIR; empty when neither is given.
    static QString skinDirFrom(const QStringList& arguments, const QString& environmentValue);

    // The desktop's keychain and message boxes for the engine's warnings.
    static void installPlatformServices(tessaly::Engine& engine);

    // SIGTERM, SIGHUP and SIGINT: the Quit road without its question (the
    // desktop that ends the session, or Ctrl+C, cannot answer one). The seated tables are left,
    // the player logged out, the connection closed with its close frame,
    // then the event loop ends; TerminationSignals bounds the whole.
    static void endWithoutAsking(AppDelegate& delegate);
};

} // namespace varnel
