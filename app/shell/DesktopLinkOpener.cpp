/*
 * Passes web and mail addresses to a launch function and turns a failed launch into an alert over
 * one of the client's windows. open() filters by scheme, then launches; on failure it logs and
 * calls tellFailure(), which builds the alert with the address in a read-only field and a copy
 * button. notice_ tracks the alert last presented, so the next failure can dismiss it first.
 */
#include "app/shell/DesktopLinkOpener.h"

#include "app/controls/OstrelAlertView.h"
#include "app/controls/PokerTextField.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QWidget>

namespace varnel {

namespace {

// The window the player is looking at, else any window shown.
QWidget* noticeHost()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        // Popups and tooltips are top-level widgets too, but short-lived ones, so a notice is not
        // put over them.
        if (window->isVisible() && type != Qt::Popup && type != Qt::ToolTip)
            return window;
    }
    return nullptr;
}

} // namespace

DesktopLinkOpener::DesktopLinkOpener(Launch launch)
    : launch_(launch ? std::move(launch) : Launch([](const QUrl& url) { return QDesktopServices::openUrl(url); }))
{
}

DesktopLinkOpener::~DesktopLinkOpener() = default;

bool DesktopLinkOpener::open(const QUrl& url)
{
    // The engine only hands over web addresses and the support desk's mail
    // address; checked again here as this is where the address leaves the
    // client.
    const QString scheme = url.scheme().toLower();
    // A refused scheme returns false with no notice and no log line; the notice is for addresses
    // the desktop was asked to open.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto"))
        return false;
    if (launch_(url))
        return true;
    tessaly::debugPrintPretty(QStringLiteral("DesktopLinkOpener"),
                              QStringLiteral("The desktop opened no browser for %1; the player is told.")
                                  .arg(url.toString()));
    tellFailure(url);
    return false;
}

OstrelAlertView* DesktopLinkOpener::notice() const
{
    return notice_.data();
}

void DesktopLinkOpener::tellFailure(const QUrl& url)
{
    QWidget* host = noticeHost();
    if (!host)
        return;
    // One already on its way out is not dismissed a second time.
    if (notice_ && !notice_->isDismissing())
        notice_->dismiss();
    const QString address = url.toString();
    auto notice = OstrelAlertView::create(
        tessaly::LocalizationKeys::error(),
        tessaly::LocalizationKeys::browserNotOpened());
    notice->addTextField(QString());
    // value(0) gives null for an empty list, and the notice then goes up without the address
    // filled in.
    if (PokerTextField* field = notice->textfields().value(0)) {
        field->setText(address);
        field->setReadOnly(true);
        field->setCursorPosition(0);
        field->setAccessibleName(tessaly::LocalizationKeys::address());
    }
    notice->addAction(tessaly::LocalizationKeys::ok());
    notice->addAction(tessaly::LocalizationKeys::copyAddress(),
                      [address] { QApplication::clipboard()->setText(address); });
    notice_ = alerts_.present(std::move(notice), host);
}

} // namespace varnel
