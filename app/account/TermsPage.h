#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace varnel {

// The page under the terms view: shows one page of the bundle and offers
// the page's three functions, which the login screen calls once it has
// loaded. The real one draws the page natively; tests install a factory
// that records loads and calls.
class TermsPage {
public:
    virtual ~TermsPage() = default;

    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;

    // Makes the page's terms link point at `url`; anything but a web
    // address leaves the words as plain text.
    virtual void addUrl(const QString& url) = 0;
    // "#rrggbb"; anything else is ignored.
    virtual void updateColor(const QString& color) = 0;
    // Digits, in pixels; anything else is ignored.
    virtual void updateFontSize(const QString& size) = 0;

    // After every finished load.
    std::function<void(bool ok)> onLoadFinished;
    // Asked before every navigation, the page's own load included; false
    // cancels it.
    std::function<bool(const QUrl& url, bool linkActivated)> shouldNavigate;

    using Factory = std::function<std::unique_ptr<TermsPage>(QWidget* parent)>;
    // The factory this engine's terms views use; an empty one restores the
    // native page.
    static void setFactory(Factory factory);
    static std::unique_ptr<TermsPage> create(QWidget* parent);
};

} // namespace varnel
