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
    void load(const QString& htmlNamed);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<TermsPage> page_;
};

} // namespace varnel
