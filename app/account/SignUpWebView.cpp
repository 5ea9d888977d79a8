#include "app/account/SignUpWebView.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/ResourceLocator.h"

#include <QUrlQuery>

namespace varnel {

namespace {

const QString linkKey = QStringLiteral("link");

} // namespace

SignUpWebView::SignUpWebView(QWidget* parent) : QWidget(parent), page_(TermsPage::create(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (QWidget* content = page_->widget())
        content->setGeometry(rect());
}

SignUpWebView::~SignUpWebView() = default;

void SignUpWebView::load(const QString& htmlNamed, const QString& termsLink)
{
    const QString path = tessaly::Engine::current().resources().path(htmlNamed + QStringLiteral(".html"));
    if (path.isEmpty())
        return;
    // Bundled pages live under ":/", an operator's in a folder.
    QUrl url = path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path);
    QUrlQuery query;
    query.addQueryItem(linkKey, QString::fromLatin1(QUrl::toPercentEncoding(termsLink)));
    url.setQuery(query);
    page_->load(url);
}

QString SignUpWebView::addUrlScript()
{
    return QStringLiteral("addUrl(new URLSearchParams(window.location.search).get(\"%1\") || \"\")").arg(linkKey);
}

void SignUpWebView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (QWidget* content = page_->widget())
        content->setGeometry(rect());
}

} // namespace varnel
