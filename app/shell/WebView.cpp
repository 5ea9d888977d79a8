/*
 * Chooses what makes a web view: the factory installed in the current engine, or else the browser
 * engine.
 */
#include "app/shell/WebView.h"

#include "app/shell/BrowserEngine.h"
#include "engine/foundation/Engine.h"

namespace varnel {

namespace {

// Kept by the engine, so each test engine starts without one.
struct InstalledWebViewFactory {
    WebView::Factory make;
};

} // namespace

void WebView::setFactory(Factory factory)
{
    // An empty factory is stored like any other; create tests for it and falls back to the browser
    // engine.
    tessaly::Engine::current().provide<InstalledWebViewFactory>(
        std::make_unique<InstalledWebViewFactory>(InstalledWebViewFactory{std::move(factory)}));
}

std::unique_ptr<WebView> WebView::create(const QString& userAgent, QWidget* parent)
{
    const auto* installed = tessaly::Engine::current().find<InstalledWebViewFactory>();
    if (installed && installed->make)
        return installed->make(userAgent, parent);
    return BrowserEngine::createWebView(userAgent, parent);
}

} // namespace varnel
