/*
 * Hosts a terms page and keeps it stretched over the whole view, turning a page name into the URL
 * that the page loads.
 */
#include "app/account/SignUpWebView.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/ResourceLocator.h"

namespace varnel {

SignUpWebView::SignUpWebView(QWidget* parent) : QWidget(parent), page_(TermsPage::create(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (QWidget* content = page_->widget())
        content->setGeometry(rect());
}

// page_ is destroyed before the QWidget base deletes its children. A page that is itself a child
// widget leaves the parent's list at that point, so it is not deleted twice.
SignUpWebView::~SignUpWebView() = default;

void SignUpWebView::load(const QString& htmlNamed)
{
    // A resource path such as ":/a/b.html" becomes "qrc:/a/b.html", the URL form Qt uses for
    // resources; another path becomes a file URL.
    const QString path = tessaly::Engine::current().resources().path(htmlNamed + QStringLiteral(".html"));
    if (path.isEmpty())
        return;
    // Bundled pages live under ":/", an operator's in a folder.
    page_->load(path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path));
}

void SignUpWebView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (QWidget* content = page_->widget())
        content->setGeometry(rect());
}

} // namespace varnel
