#include "app/account/PreferencesController.h"

#include "app/account/PreferencesGameSettingsController.h"
#include "engine/foundation/LocalizationKeys.h"

#include <QEvent>
#include <QTabWidget>

namespace varnel {

PreferencesController::PreferencesController(QObject* parent)
    : BaseController(parent), gameSettings_(new PreferencesGameSettingsController(this))
{
}

QWidget* PreferencesController::loadView()
{
    tabView_ = new QTabWidget;
    tabView_->resize(270, 340);
    tabView_->setAccessibleName(QStringLiteral("Preferences"));
    tabView_->addTab(gameSettings_->view(), tessaly::LocalizationKeys::gameSettings());
    tabView_->installEventFilter(this);
    return tabView_;
}

void PreferencesController::localize()
{
    tabView_->setTabText(0, tessaly::LocalizationKeys::gameSettings());
}

bool PreferencesController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tabView_ && event->type() == QEvent::Show && tabView_->window())
        tabView_->window()->setWindowTitle(QStringLiteral("Preferences"));
    return BaseController::eventFilter(watched, event);
}

} // namespace varnel
