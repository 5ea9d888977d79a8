/*
 * Builds the settings panel, ties it to the account requests and brings it up to date whenever it
 * is shown. loadView must run before setting_ is usable, which is why setting() calls view()
 * first.
 */
#include "app/account/SettingsController.h"

#include "app/account/AccountRequests.h"
#include "app/account/SettingView.h"
#include "engine/foundation/Colors.h"

#include <QEvent>

namespace varnel {

SettingsController::SettingsController(QObject* parent) : BaseController(parent) {}

QWidget* SettingsController::loadView()
{
    // Created without a parent and returned to the caller. The request object belongs to this
    // controller instead, and is attached before anyone can use the panel.
    setting_ = new SettingView;
    (new AccountRequests(this))->watch(*setting_);
    setting_->setBackgroundColor(tessaly::Colors::navigationSolid());
    setting_->installEventFilter(this);
    return setting_;
}

bool SettingsController::eventFilter(QObject* watched, QEvent* event)
{
    // A filter sees the event before the panel does, so the texts and switches are renewed first.
    // The event is not consumed here.
    if (watched == setting_ && event->type() == QEvent::Show)
        setting_->refresh();
    return BaseController::eventFilter(watched, event);
}

} // namespace varnel
