/*
 * Decides at run time whether remote pages get the engine's view or a LinkOnlyWebView.
 * createWebView reads the process's conditions, has whyItCannotStart judge them, and only then
 * touches the module and calls its C entry point. A refusal and a failed load both end in
 * linkOnly, which logs the reason. No outcome is remembered, so the next call checks again.
 */
#include "app/shell/BrowserEngine.h"

#include "app/shell/LinkOnlyWebView.h"
#include "engine/foundation/Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QOpenGLContext>

#include <unistd.h>

namespace varnel {

namespace {

using CreateBrowserWebView = WebView* (*)(const QString& userAgent, QWidget* parent);

const QString logName = QStringLiteral("varnel.BrowserEngine");

bool sandboxSwitchedOff()
{
    const QString off = qEnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX");
    // Unset, empty and "0" leave the sandbox on; another value, even "false", counts as off.
    if (!off.isEmpty() && off != QLatin1String("0"))
        return true;
    return qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").split(QLatin1Char(' ')).contains(QLatin1String("--no-sandbox"));
}

bool openGLWorks()
{
    QOpenGLContext context;
    return context.create();
}

std::unique_ptr<WebView> linkOnly(const QString& why, QWidget* parent)
{
    tessaly::debugPrintPretty(logName, QStringLiteral("Web pages open in the desktop browser: ") + why);
    return std::make_unique<LinkOnlyWebView>(parent);
}

} // namespace

std::optional<QString> BrowserEngine::whyItCannotStart(const Conditions& conditions)
{
    if (conditions.runsAsRoot && !conditions.sandboxSwitchedOff)
        return QStringLiteral("the browser engine refuses to run as root with its sandbox on "
                              "(QTWEBENGINE_DISABLE_SANDBOX=1 switches the sandbox off).");
    if (!conditions.hasOpenGL)
        return QStringLiteral("the browser engine needs OpenGL, and this display offers none.");
    return std::nullopt;
}

BrowserEngine::Conditions BrowserEngine::present()
{
    // The effective user id counts, so a process started by another user but running with root's
    // rights is root here.
    return Conditions{geteuid() == 0, sandboxSwitchedOff(), openGLWorks()};
}

std::unique_ptr<WebView> BrowserEngine::createWebView(const QString& userAgent, QWidget* parent)
{
    if (const std::optional<QString> why = whyItCannotStart(present()))
        return linkOnly(*why, parent);
    // Stays loaded when this handle goes: QLibrary unloads only when told.
    QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(moduleName));
    // resolve() loads the module first if needed and gives null when either the file or the symbol
    // is missing. The cast checks nothing: its signature must match varnelCreateBrowserWebView
    // exactly.
    auto create = reinterpret_cast<CreateBrowserWebView>(module.resolve("varnelCreateBrowserWebView"));
    if (!create)
        return linkOnly(QStringLiteral("the browser engine did not load (") + module.errorString() + QLatin1Char(')'),
                        parent);
    return std::unique_ptr<WebView>(create(userAgent, parent));
}

} // namespace varnel
