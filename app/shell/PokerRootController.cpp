#include "app/shell/PokerRootController.h"

#include "app/account/SettingsController.h"
#include "app/account/SkinSettingsController.h"
#include "app/cashier/CashierController.h"
#include "app/controls/BaseView.h"
#include "app/lobby/LobbyTopHeader.h"
#include "app/lobby/LobbyViewController.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"

#include <QEvent>

namespace varnel {

PokerRootController::PokerRootController(QObject* parent)
    : BaseController(parent),
      lobby_(new LobbyViewController(this)),
      cashier_(new CashierController(this)),
      settings_(new SettingsController(this)),
      skin_(new SkinSettingsController(this))
{
}

PokerRootController::~PokerRootController()
{
    if (isViewLoaded())
        tessaly::Socket::shared().removeConnectionListener(this);
}

QList<BaseController*> PokerRootController::tabControllers() const
{
    QList<BaseController*> tabs{lobby_, settings_, skin_};
    if (tessaly::Skin::shared().config().hasCashier)
        tabs.insert(1, cashier_);
    return tabs;
}

QWidget* PokerRootController::loadView()
{
    auto* view = new BaseView;
    view->setBackgroundColor(tessaly::Colors::navigationSolid());
    view->resize(1024, 800);
    view->installEventFilter(this);
    return view;
}

void PokerRootController::setup()
{
    tessaly::Socket::shared().addConnectionListener(this);

    QStringList sections{QStringLiteral("Lobby"), QStringLiteral("Settings"), QStringLiteral("Table theme")};
    if (tessaly::Skin::shared().config().hasCashier)
        sections.insert(1, QStringLiteral("Cashier"));
    topHeaderView_ = new LobbyTopHeader(sections, view());
    topHeaderView_->setDelegate(this);

    const QList<BaseController*> tabs = tabControllers();
    for (int i = 0; i < tabs.size(); ++i) {
        QWidget* tabView = tabs.at(i)->view();
        if (auto* base = qobject_cast<BaseView*>(tabView))
            base->setTag(i);
        tabView->setParent(view());
    }
    layoutTabs();
    selectedIndex_ = 0;
    showSelectedTab();
}

void PokerRootController::showSelectedTab()
{
    view();
    if (topHeaderView_ && topHeaderView_->currentSelectedIndex() != selectedIndex_)
        topHeaderView_->selectItem(selectedIndex_);
    for (BaseController* tab : tabControllers()) {
        auto* tabView = qobject_cast<BaseView*>(tab->view());
        if (tabView)
            tabView->setVisible(tabView->tag() == selectedIndex_);
    }
}

void PokerRootController::layoutTabs()
{
    const QRect bounds = view()->rect();
    if (topHeaderView_)
        topHeaderView_->setGeometry(0, 0, bounds.width(), headerHeight);
    for (BaseController* tab : tabControllers())
        tab->view()->setGeometry(0, headerHeight, bounds.width(), qMax(0, bounds.height() - headerHeight));
}

bool PokerRootController::eventFilter(QObject* watched, QEvent* event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutTabs();
    return BaseController::eventFilter(watched, event);
}

void PokerRootController::connectionStatusDidChange(tessaly::ConnectionStatus status)
{
    using tessaly::ConnectionStatus;
    const ConnectionStatus ready = tessaly::Settings::shared().appStateLoggedIn() ? ConnectionStatus::loggedin
                                                                                  : ConnectionStatus::checkedIn;
    showOverlay(tessaly::stringToShow(status), status == ready);
}

} // namespace varnel
