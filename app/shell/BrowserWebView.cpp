#include "app/shell/BrowserWebView.h"

#include <QLoggingCategory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace varnel {

namespace {

Q_LOGGING_CATEGORY(pageScriptLog, "varnel.page")

// Pages may move between web addresses only; other schemes (files, custom
// handlers, javascript: links) are refused.
class WebOnlyPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        return WebView::isWebAddress(url);
    }

    // The default line names the script's source address, query and all;
    // the message alone is enough to follow a page's trouble.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override
    {
        qCDebug(pageScriptLog).noquote() << message;
    }
};

} // namespace

BrowserWebView::BrowserWebView(const QString& userAgent, QWidget* parent)
    : profile_(std::make_unique<QWebEngineProfile>()), view_(new QWebEngineView(parent))
{
    profile_->setHttpUserAgent(userAgent);
    auto* page = new WebOnlyPage(profile_.get(), view_);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    // A failed load leaves the view blank and is reported instead.
    page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    QObject::connect(page, &QWebEnginePage::loadingChanged, view_, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
            return;
        const bool http = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
        reportLoadFailure(http ? info.errorCode() : 0);
    });
    view_->setPage(page);
}

BrowserWebView::~BrowserWebView()
{
    // The page must go before its profile.
    delete view_.data();
}

QWidget* BrowserWebView::widget()
{
    return view_;
}

void BrowserWebView::load(const QUrl& url)
{
    if (view_ && isWebAddress(url))
        view_->load(url);
}

void BrowserWebView::stop()
{
    if (view_)
        view_->stop();
}

} // namespace varnel

// The module's one entry point, looked up by BrowserEngine.
extern "C" Q_DECL_EXPORT varnel::WebView* varnelCreateBrowserWebView(const QString& userAgent, QWidget* parent)
{
    return new varnel::BrowserWebView(userAgent, parent);
}
