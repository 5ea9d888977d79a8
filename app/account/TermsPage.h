#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace varnel {

// The page engine under the terms view: shows one local page of the bundle
// and runs the view's fixed script calls on it. The real one is the browser
// engine; tests install a factory that records loads and scripts.
class TermsPage {
public:
    virtual ~TermsPage() = default;

    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
    // Fire and forget: results and errors are ignored.
    virtual void runScript(const QString& script) = 0;

    // After every finished load.
    std::function<void(bool ok)> onLoadFinished;
    // Asked before every navigation; false cancels it.
    std::function<bool(const QUrl& url, bool linkActivated)> shouldNavigate;

    using Factory = std::function<std::unique_ptr<TermsPage>(QWidget* parent)>;
    // The factory this engine's terms views use; an empty one restores the
    // browser engine.
    static void setFactory(Factory factory);
    static std::unique_ptr<TermsPage> create(QWidget* parent);
};

} // namespace varnel
