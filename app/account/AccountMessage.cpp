/*
 * Opens an account popup over the window that holds the given page, and returns null when there is
 * no page.
 */
#include "app/account/AccountMessage.h"

#include "app/controls/OstrelMessagePopup.h"

#include <QMainWindow>
#include <QWidget>

namespace varnel {

namespace {

QWidget* hostFor(QWidget* page)
{
    QWidget* window = page ? page->window() : nullptr;
    // A main window without a central widget serves as host itself.
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget())
        return main->centralWidget();
    return window;
}

} // namespace

OstrelMessagePopup* AccountMessage::show(const QString& title, const QString& message, QWidget* page)
{
    QWidget* host = hostFor(page);
    return host ? OstrelMessagePopup::show(title, message, host) : nullptr;
}

} // namespace varnel
