/*
 * Builds the tabbed main screen and opens casino games in separate windows. The section
 * controllers exist from construction, but their views are made and tagged in setup(); from then
 * on selectedIndex_ is compared with those tags to decide which view shows. A resize of the root
 * view comes back through the event filter and lays out header and tabs again. A casino request
 * first looks for an open window, then may ask for a buy-in, and ends in openCasinoPage(), which
 * records the new window in casinoWindows_.
 */
#include "app/shell/PokerRootController.h"

#include "app/account/SettingsController.h"
#include "app/account/SkinSettingView.h"
#include "app/account/SkinSettingsController.h"
#include "app/cashier/CashierController.h"
#include "app/controls/BaseView.h"
#include "app/lobby/LobbyTopHeader.h"
#include "app/lobby/LobbyViewController.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"

#include "app/controls/DunmorButton.h"
#include "app/controls/OnlyIntegerValueFormatter.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/PokerTextField.h"
#include "app/shell/ContentWindow.h"
#include "app/shell/SafariController.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/LocalizationKeys.h"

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
    // The listener is registered in setup(), so without a loaded view there is nothing to remove.
    if (isViewLoaded())
        tessaly::Socket::shared().removeConnectionListener(this);
}

QList<BaseController*> PokerRootController::tabControllers() const
{
    // The position in this list becomes the view's tag and so the index the header selects. With a
    // cashier the order is lobby 0, cashier 1, settings 2, theme 3; without one, settings moves to
    // 1 and theme to 2.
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
    // Tab views are placed by setGeometry() and not by a layout, so the root has to watch its own
    // resize events.
    view->installEventFilter(this);
    return view;
}

void PokerRootController::setup()
{
    tessaly::Socket::shared().addConnectionListener(this);

    topHeaderView_ = new LobbyTopHeader(view());
    topHeaderView_->setDelegate(this);
    connect(topHeaderView_, &LobbyTopHeader::resizeRequested, this, &PokerRootController::resizeRequested);
    connect(topHeaderView_, &LobbyTopHeader::handHistoryRequested, this, &PokerRootController::handHistoryRequested);
    connect(topHeaderView_, &LobbyTopHeader::rakebackRequested, this, &PokerRootController::rakebackRequested);
    connect(topHeaderView_, &LobbyTopHeader::ticketsRequested, this, &PokerRootController::ticketsRequested);

    const QList<BaseController*> tabs = tabControllers();
    for (int i = 0; i < tabs.size(); ++i) {
        QWidget* tabView = tabs.at(i)->view();
        if (auto* base = qobject_cast<BaseView*>(tabView))
            base->setTag(i);
        // setParent() hides a widget, and the tags are only complete after this loop;
        // showSelectedTab() therefore has to come last.
        tabView->setParent(view());
    }
    layoutTabs();
    selectedIndex_ = 0;
    showSelectedTab();
}

void PokerRootController::reloadTableTheme()
{
    // Not made yet: it reads them when it is.
    if (skin_->isViewLoaded())
        skin_->skinSettingView()->loadChoices();
}

void PokerRootController::showSelectedTab()
{
    view();
    // The header is told only when it disagrees, so a selection it already shows is not sent back
    // to it.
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
    // At 1024 by 800 each tab gets 1024 by 750 below the 50 pixel header. qMax keeps the height at
    // 0 when the window is lower than the header.
    for (BaseController* tab : tabControllers())
        tab->view()->setGeometry(0, headerHeight, bounds.width(), qMax(0, bounds.height() - headerHeight));
}

bool PokerRootController::eventFilter(QObject* watched, QEvent* event)
{
    // isViewLoaded() is tested first so that an early event does not make view() build the screen.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutTabs();
    return BaseController::eventFilter(watched, event);
}

void PokerRootController::connectionStatusDidChange(tessaly::ConnectionStatus status)
{
    showConnectionStatus(status);
}

QString PokerRootController::casinoKey(const tessaly::CasinoInfo& casino)
{
    // Games can share a landing page and differ only in product, so both form the key. The line
    // break keeps the two parts apart.
    return casino.landingUrl() + QLatin1Char('\n') + casino.parameters().value(QStringLiteral("product")).toString();
}

bool PokerRootController::raiseCasinoWindow(const tessaly::CasinoInfo& casino)
{
    // value() gives null both for a game never opened and for one whose window has been destroyed,
    // so stale entries need no clearing.
    ContentWindow* open = casinoWindows_.value(casinoKey(casino));
    if (!open)
        return false;
    open->makeKeyAndOrderFront();
    return true;
}

void PokerRootController::openCasino(const tessaly::CasinoInfo& casino)
{
    if (raiseCasinoWindow(casino))
        return;
    // "##" marks a value the client has to fill in. With any other buy-in value, or none, the page
    // opens at once and no amount is passed on.
    if (casino.parameters().value(QStringLiteral("buyInAmount")).toString() != QLatin1String("##")) {
        openCasinoPage(casino, 0, true);
        return;
    }
    const std::optional<tessaly::Currency>& currency = tessaly::Skin::shared().currency();
    const QString balance = currency ? tessaly::UserManager::shared().getAvailable(*currency) : QString();
    auto alert = OstrelAlertView::create(tessaly::LocalizationKeys::add(), balance);
    alert->addCancelAction();
    alert->addTextField(tessaly::LocalizationKeys::amount());
    if (PokerTextField* field = alert->textfields().value(0))
        field->setValidator(new OnlyIntegerValueFormatter(field));
    // The alert is moved into present() below, so the action keeps a plain pointer to read the
    // field later. The casino is captured by value because the caller's reference may be gone by
    // the time the player confirms; self covers the controller going first.
    OstrelAlertView* shown = alert.get();
    QPointer<PokerRootController> self(this);
    alert->addAction(tessaly::LocalizationKeys::confirm(), [self, casino, shown] {
        if (self)
            self->confirmBuyInAmount(casino, shown);
    });
    alertManager().present(std::move(alert), view());
}

void PokerRootController::confirmBuyInAmount(const tessaly::CasinoInfo& casino, OstrelAlertView* alert)
{
    const PokerTextField* field = alert->textfields().value(0);
    const QString text = field ? field->text() : QString();
    bool isNumber = false;
    const qint64 amount = text.toLongLong(&isNumber);
    // Text too large for 64 bits also fails the conversion and gets the "enter amount" message.
    if (text.isEmpty() || !isNumber || amount < 0) {
        tessaly::showPopupWithTitle(tessaly::LocalizationKeys::error(), tessaly::LocalizationKeys::enterAmount());
        return;
    }
    // The balance is kept in hundredths; the player types whole units.
    const std::optional<tessaly::Currency>& currency = tessaly::Skin::shared().currency();
    // Without a currency the balance counts as 0, so no positive amount is accepted.
    const qint64 available = currency ? tessaly::UserManager::shared().availableCurrencyFor(*currency) : 0;
    qint64 hundredths = 0;
    // Typing 25 gives 2500 hundredths, which passes with 2500 available and fails with 2499. An
    // amount whose product overflows is treated as more than the player has. The page receives the
    // whole units, 25, not the hundredths.
    if (!__builtin_mul_overflow(amount, qint64(100), &hundredths) && hundredths <= available) {
        openCasinoPage(casino, amount, false);
        return;
    }
    tessaly::showPopupWithTitle(tessaly::LocalizationKeys::error(), tessaly::LocalizationKeys::notEnoughFunds());
}

void PokerRootController::openCasinoPage(const tessaly::CasinoInfo& casino, qint64 amount, bool omitAmount)
{
    const std::optional<tessaly::User>& user = tessaly::UserManager::shared().currentUser();
    // Checked again because the same game may have been opened while the amount question was
    // waiting.
    if (!user || raiseCasinoWindow(casino))
        return;
    const QJsonValue product = casino.parameters().value(QStringLiteral("product"));
    if (!product.isString())
        return;
    QMap<QString, QString> parameters{{QStringLiteral("product"), product.toString()}};
    if (casino.parameters().value(QStringLiteral("username")).toString() == QLatin1String("##"))
        parameters.insert(QStringLiteral("username"), user->username);
    if (!omitAmount)
        parameters.insert(QStringLiteral("buyInAmount"), QString::number(amount));

    auto* window = new ContentWindow;
    // insert() replaces the null entry a closed window of the same game left behind.
    casinoWindows_.insert(casinoKey(casino), window);
    // The window is the controller's parent, so the two go together.
    auto* controller = new SafariController(casino, parameters, window);
    window->setContentController(controller);
    window->setWindowTitle(tessaly::isolatedServerText(casino.name()));
    window->setResizable(false);
    window->setContentSize(QSize(1080, 620));
    // Gives the token back as soon as the window closes, without waiting for the controller's
    // destruction.
    connect(window, &ContentWindow::closing, controller, &SafariController::windowWillClose);
    window->makeKeyAndOrderFront();
}

} // namespace varnel
