#pragma once

#include "app/shell/WebView.h"

#include <QString>

#include <memory>
#include <optional>

namespace varnel {

// Loads the browser engine (the module "varnel-browser" beside the
// executable) at the first remote page, never at start-up. An engine that
// cannot start would take the whole client down with it, so it is not even
// tried then: the page is offered in the desktop browser instead and the log
// says why.
class BrowserEngine {
public:
    static inline const QString moduleName = QStringLiteral("varnel-browser");

    // What decides whether the engine can start.
    struct Conditions {
        bool runsAsRoot = false;
        // QTWEBENGINE_DISABLE_SANDBOX or "--no-sandbox" in the engine's flags.
        bool sandboxSwitchedOff = false;
        bool hasOpenGL = true;
    };

    // Why the engine cannot start under these conditions; nothing when it can.
    static std::optional<QString> whyItCannotStart(const Conditions& conditions);
    // This process's conditions. Tries an OpenGL context: call it only when
    // a page is about to be shown.
    static Conditions present();

    // The engine's view, or the link-only one with the reason logged.
    static std::unique_ptr<WebView> createWebView(const QString& userAgent, QWidget* parent);
};

} // namespace varnel
