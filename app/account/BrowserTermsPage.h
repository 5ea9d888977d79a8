#pragma once

#include "app/account/TermsPage.h"

#include <QPointer>

class QWebEngineView;

namespace varnel {

// The terms page over the browser engine, with a transparent background so
// the login screen shows through.
class BrowserTermsPage : public TermsPage {
public:
    explicit BrowserTermsPage(QWidget* parent);
    ~BrowserTermsPage() override;

    QWidget* widget() override;
    void load(const QUrl& url) override;
    void runScript(const QString& script) override;

private:
    QPointer<QWebEngineView> view_;
};

} // namespace varnel
