/*
 * Builds the window's content, a tab widget with the game-settings page above a close button, and
 * keeps title and size in step with the language. loadView() ends by calling localize(), which
 * therefore also has to cope with a view that is not in a window yet. An event filter on the tab
 * widget sets the window's title when the tabs are shown.
 */
#include "app/account/PreferencesController.h"

#include "app/account/PreferencesGameSettingsController.h"
#include "app/controls/BaseView.h"
#include "app/controls/PaddedButton.h"
#include "app/controls/SkinPalette.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"

#include <QEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace varnel {

using Keys = tessaly::LocalizationKeys;

PreferencesController::PreferencesController(QObject* parent)
    : BaseController(parent), gameSettings_(new PreferencesGameSettingsController(this))
{
}

QWidget* PreferencesController::loadView()
{
    const QColor background = tessaly::Colors::navigationSolid();
    auto* view = new BaseView;
    view->setBackgroundColor(background);
    view->setPalette(SkinPalette::over(view->palette(), background));

    tabView_ = new QTabWidget(view);
    tabView_->setDocumentMode(true);
    tabView_->tabBar()->setFont(tessaly::Fonts::customFont(13));
    tabView_->addTab(gameSettings_->view(), Keys::gameSettings());
    tabView_->installEventFilter(this);

    closeButton_ = new PaddedButton(4, 8, 4, 8, view);
    closeButton_->updateAppearance();
    QPointer<PreferencesController> self(this);
    // The window is looked up at the click, as the view is not in one while it is being built. The
    // guarded pointer covers a button that outlives the controller.
    closeButton_->setActionHandler([self] {
        if (self && self->isViewLoaded())
            self->view()->window()->close();
    });

    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(4);
    layout->addWidget(tabView_);
    layout->addWidget(closeButton_, 0, Qt::AlignHCenter);
    localize();
    // At least 300 wide, with the height left to the hint: 240 by 180 becomes 300 by 180.
    view->resize(view->sizeHint().expandedTo(QSize(300, 0)));
    return view;
}

void PreferencesController::localize()
{
    // Before the view is loaded there is nothing to rename; loadView() sets the words itself.
    if (!tabView_)
        return;
    tabView_->setTabText(0, Keys::gameSettings());
    tabView_->setAccessibleName(Keys::preferences());
    // Called while the view loads too, before it has a window of its own.
    if (isViewLoaded() && tabView_->window() != view())
        tabView_->window()->setWindowTitle(Keys::preferences());
    closeButton_->setTitle(Keys::close(), Qt::white, 14, 18);
    // The window fits the language's words: back from a longer language it
    // narrows again. Once every page has taken its new words.
    if (isViewLoaded() && tabView_->window() != view()) {
        // The window can be hidden or deleted before the queued call runs, so it is held by a
        // guarded pointer and tested again there.
        QPointer<QWidget> window = tabView_->window();
        QMetaObject::invokeMethod(
            this,
            [window] {
                if (window && window->isVisible())
                    window->adjustSize();
            },
            Qt::QueuedConnection);
    }
}

bool PreferencesController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tabView_ && event->type() == QEvent::Show && tabView_->window())
        tabView_->window()->setWindowTitle(Keys::preferences());
    // The event is only observed here; the base class decides whether it goes on.
    return BaseController::eventFilter(watched, event);
}

} // namespace varnel
