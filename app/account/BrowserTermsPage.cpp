/*
 * Shows the terms in a web view and hands its events to the callbacks of TermsPage. PolicyPage
 * asks shouldNavigate before a navigation, and loadFinished is passed on to onLoadFinished. The
 * view is held through a QPointer, since a Qt parent may delete it first.
 */
#include "app/account/BrowserTermsPage.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace varnel {

namespace {

// Every navigation is put to the owner of the terms page first.
class PolicyPage : public QWebEnginePage {
public:
    PolicyPage(TermsPage& owner, QObject* parent) : QWebEnginePage(parent), owner_(owner) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        Q_UNUSED(isMainFrame);
        if (!owner_.shouldNavigate)
            return true;
        // The second argument is true only for a clicked link, so a navigation started by load()
        // arrives with false.
        return owner_.shouldNavigate(url, type == NavigationTypeLinkClicked);
    }

private:
    TermsPage& owner_;
};

} // namespace

BrowserTermsPage::BrowserTermsPage(QWidget* parent) : view_(new QWebEngineView(parent))
{
    auto* page = new PolicyPage(*this, view_);
    page->setBackgroundColor(Qt::transparent);
    view_->setPage(page);
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool ok) {
        if (onLoadFinished)
            onLoadFinished(ok);
    });
}

BrowserTermsPage::~BrowserTermsPage()
{
    // If the parent has already deleted the view, the pointer is null and this does nothing.
    delete view_.data();
}

QWidget* BrowserTermsPage::widget()
{
    return view_;
}

void BrowserTermsPage::load(const QUrl& url)
{
    if (view_)
        view_->load(url);
}

void BrowserTermsPage::runScript(const QString& script)
{
    if (view_)
        view_->page()->runJavaScript(script);
}

} // namespace varnel
