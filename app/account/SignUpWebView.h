#pragma once

#include "app/account/TermsPage.h"

#include <QWidget>

#include <memory>

namespace varnel {

// The small transparent view of the operator's terms under the login form:
// a page of the bundle that the login screen fills in once it has loaded.
class SignUpWebView : public QWidget {
    Q_OBJECT
public:
    explicit SignUpWebView(QWidget* parent = nullptr);
    ~SignUpWebView() override;

    TermsPage& page() { return *page_; }

    // Loads the bundle page "<name>.html"; nothing when the bundle has none.
    // The terms link travels to the page as data in the page address (the
    // page reads it from there), never as script text.
    void load(const QString& htmlNamed, const QString& termsLink);

    // The page's copy of the link, read from its own address.
    static QString addUrlScript();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<TermsPage> page_;
};

} // namespace varnel
