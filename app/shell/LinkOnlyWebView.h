#pragma once

#include "app/shell/WebView.h"

#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;

namespace varnel {

// Stands in for the browser engine where it cannot run: says the page opens
// in the desktop browser and offers a button that opens it there.
class LinkOnlyWebView : public QWidget, public WebView {
    Q_OBJECT
public:
    explicit LinkOnlyWebView(QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    void load(const QUrl& url) override;
    void stop() override {}

    const QUrl& url() const { return url_; }
    QPushButton* openButton() const { return openButton_; }

private:
    QUrl url_;
    QLabel* message_;
    QPushButton* openButton_;
};

} // namespace varnel
