#pragma once

#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace varnel {

// The page view of the in-app web window. The real one runs a browser
// engine; tests install a factory that records what would be loaded.
class WebView {
public:
    virtual ~WebView() = default;
    virtual QWidget* widget() = 0;
    // Loads an http or https address; any other is refused.
    virtual void load(const QUrl& url) = 0;
    virtual void stop() = 0;

    // Told when a page fails to load: the answer's HTTP status, or 0 when
    // none came (no connection, a name that does not resolve). The window
    // says so in its own words: the browser's error page prints the whole
    // address, and a casino address carries the player's session token.
    using LoadFailed = std::function<void(int httpStatus)>;
    void setLoadFailedHandler(LoadFailed handler) { loadFailed_ = std::move(handler); }

    using Factory = std::function<std::unique_ptr<WebView>(const QString& userAgent, QWidget* parent)>;
    // The factory this engine's new web windows use; an empty one restores
    // the browser engine (see BrowserEngine).
    static void setFactory(Factory factory);
    static std::unique_ptr<WebView> create(const QString& userAgent, QWidget* parent);

    // Inline: the browser module checks addresses with it too.
    static bool isWebAddress(const QUrl& url)
    {
        const QString scheme = url.scheme().toLower();
        return url.isValid() && !url.host().isEmpty() &&
               (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    }

protected:
    void reportLoadFailure(int httpStatus) const
    {
        if (loadFailed_)
            loadFailed_(httpStatus);
    }

private:
    LoadFailed loadFailed_;
};

} // namespace varnel
