#include "app/account/AccountMessage.h"

#include "app/controls/OstrelMessagePopup.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/PokerRootController.h"

#include <QWidget>

namespace varnel {

OstrelMessagePopup* AccountMessage::show(const QString& title, const QString& message, QWidget* page)
{
    QWidget* host = page ? page->window() : nullptr;
    if (AppDelegate* delegate = AppDelegate::shared()) {
        if (PokerRootController* root = delegate->rootController(); root && root->isViewLoaded())
            host = root->view();
    }
    return host ? OstrelMessagePopup::show(title, message, host) : nullptr;
}

} // namespace varnel
