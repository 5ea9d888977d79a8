#pragma once

#include "app/shell/WebView.h"

#include <QPointer>
#include <QWebEngineView>

#include <memory>

class QWebEngineProfile;

namespace varnel {

// The web view over the browser engine: its own profile (user agent, cookie
// store kept apart from any other window), script on, and navigation kept to
// http and https.
class BrowserWebView : public WebView {
public:
    BrowserWebView(const QString& userAgent, QWidget* parent);
    ~BrowserWebView() override;

    QWidget* widget() override;
    void load(const QUrl& url) override;
    void stop() override;

private:
    // Outlives the page shown with it.
    std::unique_ptr<QWebEngineProfile> profile_;
    QPointer<QWebEngineView> view_;
};

} // namespace varnel
