/*
 * Runs the cashier screen: builds its forms, history, transfer box and balance, sends the player's
 * requests through the socket and answers replies with messages. loadView makes the bare view;
 * setup fills it and ends by installing a layout whose callback is place, which sets all the rects
 * in one pass. The form heights are shared: makeForm and updateFormHeight write them and place
 * reads them, so a new height or a change of gateways needs another layout pass. The forms can be
 * missing until a login has brought their gateways, hence the many null tests.
 */
#include "app/cashier/CashierController.h"

#include "app/cashier/CallbackLayout.h"
#include "app/cashier/CashierChecks.h"
#include "app/cashier/CashierHistoryView.h"
#include "app/cashier/CashierLayout.h"
#include "app/cashier/GatewayView.h"
#include "app/cashier/P2PTransferView.h"
#include "app/controls/BaseView.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/SectionTitleView.h"
#include "app/controls/ViewAnimation.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Socket.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/LinkOpener.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"

#include <QEvent>

namespace varnel {

namespace {

using Keys = tessaly::LocalizationKeys;

int formHeight(const std::optional<tessaly::GatewayResponseInfo>& gateway)
{
    // A form without a gateway is measured as one with no description and no fields, so it still
    // has a height.
    if (!gateway)
        return gatewayFormHeight(QString(), 0, tessaly::Fonts::customFont(13));
    return gatewayFormHeight(tessaly::current(gateway->description).value, int(gateway->fieldsObjects().size()),
                             tessaly::Fonts::customFont(13));
}

// A form is shown while its currency offers at least one gateway.
bool offersGateways(const GatewayView* form)
{
    // A form not yet made counts as offering nothing, so place can ask before the login.
    return form && !form->currentGateways().isEmpty();
}

} // namespace

CashierController::CashierController(QObject* parent)
    : BaseController(parent)
{
}

QWidget* CashierController::loadView()
{
    auto* view = new BaseView;
    view->setObjectName(QStringLiteral("cashier"));
    const tessaly::SkinConfiguration& config = tessaly::Skin::shared().config();
    view->setBackgroundColor(config.hasWhiteDesign ? config.colors.bgDark : tessaly::Colors::navigationSolid());
    // The controller is no widget itself; this filter is how it learns that its view was shown or
    // resized.
    view->installEventFilter(this);
    return view;
}

void CashierController::setup()
{
    QWidget* root = view();
    makeMissingForms();

    cashierView_ = new CashierHistoryView(root);
    connect(cashierView_, &CashierHistoryView::withdrawalCancelRequested, this,
            [](qint64 currencyID) { tessaly::Socket::shared().cancelWithdrawal(currencyID); });
    // The history view is made either way, so notifications have somewhere to go; when the skin
    // turns history off it stays hidden and gets no title. The transfer box below follows the same
    // pattern. place sets the geometry of both but leaves their visibility as decided here.
    if (tessaly::Skin::shared().config().showHistory)
        cashierTitle_ = makeTitle(Keys::history());
    else
        cashierView_->hide();

    p2pTransfer_ = new P2PTransferView(root);
    if (tessaly::Skin::shared().config().p2pTransferEnabled)
        p2pTransferTitle_ = makeTitle(Keys::transfer());
    else
        p2pTransfer_->hide();
    QPointer<CashierController> self(this);
    p2pTransfer_->onTransferTap = [self] {
        if (self)
            self->sendTransfer();
    };

    // What the player can pay out or transfer is in sight beside the forms.
    balanceTitle_ = makeTitle(Keys::available());
    balance_ = new LabelText(root);
    balance_->setObjectName(QStringLiteral("cashierBalance"));
    balance_->setFont(tessaly::Fonts::customFont(18));
    balance_->setTextColor(tessaly::Skin::shared().config().colors.textColor);
    balance_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    balance_->show();
    showBalance();
    addListener(tessaly::NotificationNames::availableChanged, [this](const tessaly::Notification&) { showBalance(); });

    addListener(tessaly::NotificationNames::cashierHistory, &CashierController::updateViewWithNotification);
    // The cashier outlives a login; the next one sees none of its history.
    addListener(tessaly::NotificationNames::logout, [this](const tessaly::Notification&) {
        if (cashierView_)
            cashierView_->setTransactions({});
    });
    // A currency without gateways hides its form; the forms re-pick theirs.
    addListener(tessaly::NotificationNames::currencyChanged, [this](const tessaly::Notification&) {
        showBalance();
        relayout();
    });
    tessaly::ServerMessageHandler::shared().setCashierListener(this);
    // Made last, so that the first layout pass finds the widgets above already in their members.
    // relayout and updateFormHeight skip their pass while layout_ is null.
    layout_ = new CallbackLayout(root, [this](const QRect& rect) { place(rect); });
}

SectionTitleView* CashierController::makeTitle(const QString& text)
{
    auto* title = new SectionTitleView(view());
    title->titleLabel()->setText(text);
    // A child added to a parent already on screen stays hidden until shown, and titles can be made
    // as late as viewDidAppear.
    title->show();
    return title;
}

// Builds the form from the login's response for its kind and wires its requests to the socket. The
// starting height is taken from the selected gateway here, because onNewGateway is set after the
// constructor and so cannot report that first choice.
GatewayView* CashierController::makeForm(tessaly::GatewayViewType type)
{
    const bool withdraw = type == tessaly::GatewayViewType::Withdraw;
    tessaly::UserManager& user = tessaly::UserManager::shared();
    auto* form = new GatewayView(type, withdraw ? user.withdrawResponse : user.depositResponse, view());
    QPointer<CashierController> self(this);
    form->onNewGateway = [self, type](const tessaly::GatewayResponseInfo& gateway) {
        if (self)
            self->updateFormHeight(type, gateway);
    };
    form->onWithdraw = [](qint64 amount, const GatewayView::BankingInfo& bankingInfo, const QString& gateway) {
        // Empty banking details go out as no value at all rather than as an empty set.
        tessaly::Socket::shared().withdraw(amount, bankingInfo.empty() ? std::nullopt : std::optional(bankingInfo),
                                           gateway);
    };
    form->onDeposit = [](qint64 amount, const QString& gateway) {
        tessaly::Socket::shared().deposit(amount, gateway, QString());
    };
    // The form passes its refusal as text and the controller shows it, as long as the controller
    // still exists.
    form->onRefused = [self](const QString& why) {
        if (self)
            self->showAlert(Keys::error(), why, {});
    };
    (withdraw ? withdrawHeight_ : depositHeight_) = formHeight(form->selectedGateway());
    form->show();
    return form;
}

void CashierController::makeMissingForms()
{
    // The gateways come with the login; a screen built before them gets its
    // forms at the next showing.
    tessaly::UserManager& user = tessaly::UserManager::shared();
    // The null test lets this run at each showing without making a second form. A form once made
    // is not removed here; place hides it when its currency has no gateways.
    if (!withdrawView_ && user.withdrawEnabled()) {
        withdrawView_ = makeForm(tessaly::GatewayViewType::Withdraw);
        withdrawTitle_ = makeTitle(Keys::withdraw());
    }
    if (!depositView_ && user.depositEnabled()) {
        depositView_ = makeForm(tessaly::GatewayViewType::Deposit);
        depositTitle_ = makeTitle(Keys::deposit());
    }
}

void CashierController::showBalance()
{
    // localize can call this before setup has made the label.
    if (!balance_)
        return;
    const auto& currency = tessaly::Skin::shared().currency();
    // Without a current currency the label is blank, not zero.
    const QString amount = currency ? tessaly::UserManager::shared().getAvailableStringFor(*currency) : QString();
    balance_->setText(amount);
    balance_->setAccessibleName(Keys::available() + QStringLiteral(" ") + amount);
}

// Sets the titles again in the current language. Which ones exist depends on the skin and on the
// login, so each is tested first.
void CashierController::localize()
{
    if (balanceTitle_)
        balanceTitle_->titleLabel()->setText(Keys::available());
    showBalance();
    if (cashierTitle_)
        cashierTitle_->titleLabel()->setText(Keys::history());
    if (depositTitle_)
        depositTitle_->titleLabel()->setText(Keys::deposit());
    if (p2pTransferTitle_)
        p2pTransferTitle_->titleLabel()->setText(Keys::transfer());
    if (withdrawTitle_)
        withdrawTitle_->titleLabel()->setText(Keys::withdraw());
}

// Missing forms come first, so the field reload and the layout pass below include them. The
// history asked for here arrives later, through the cashierHistory notification.
void CashierController::viewDidAppear()
{
    makeMissingForms();
    tessaly::Socket::shared().getTransactionHistory();
    if (depositView_)
        depositView_->reloadFields();
    if (withdrawView_)
        withdrawView_->reloadFields();
    relayout();
}

void CashierController::relayout()
{
    if (!layout_)
        return;
    // activate does nothing on a layout that already counts as active, so it is invalidated first.
    // The boxes are not items of the layout, so hiding or showing one would not start a pass by
    // itself.
    layout_->invalidate();
    layout_->activate();
}

void CashierController::updateViewWithNotification(const tessaly::Notification& notification)
{
    // A notification carrying anything but a transaction list is ignored and leaves the shown
    // history as it is.
    if (!cashierView_ || !notification.object.canConvert<QList<tessaly::Transaction>>())
        return;
    cashierView_->setTransactions(notification.object.value<QList<tessaly::Transaction>>());
}

void CashierController::sendTransfer()
{
    if (!p2pTransfer_)
        return;
    const QString amount = p2pTransfer_->amountTf()->text();
    const QString name = p2pTransfer_->playerName()->text();
    const std::optional<tessaly::Currency>& currency = tessaly::Skin::shared().currency();
    // Zero makes transferFailure refuse the amount, so nothing is sent without a currency.
    const qint64 multiplier = currency ? currency->multiplier : 0;
    if (const std::optional<QString> failure = CashierChecks::transferFailure(amount, name, multiplier)) {
        OstrelMessagePopup::show(Keys::error(), *failure, messageHost());
        return;
    }
    // transferFailure has just accepted this same amount and multiplier, so the optional holds a
    // value; "25" with multiplier 100 sends 2500. Both have to stay unchanged between the two
    // calls.
    tessaly::Socket::shared().sendMoney(*CashierChecks::transferUnits(amount, multiplier), name);
    // Cleared without waiting for a reply; a second tap then finds no amount and gets the error
    // message instead of sending the money twice.
    p2pTransfer_->amountTf()->clear();
    p2pTransfer_->playerName()->clear();
}

// The height is stored even when there is no layout yet, so the first pass picks it up. Later
// changes move the boxes in an animation, unlike relayout, which places them at once.
void CashierController::updateFormHeight(tessaly::GatewayViewType type, const tessaly::GatewayResponseInfo& gateway)
{
    (type == tessaly::GatewayViewType::Deposit ? depositHeight_ : withdrawHeight_) = formHeight(gateway);
    if (!layout_)
        return;
    layout_->invalidate();
    ViewAnimation::animateLayout(view());
}

// Collects what is to be shown, lets CashierBoxes work out the rects and applies them. A form's
// height is handed over only while it offers gateways; one left out keeps the default of its input
// field.
void CashierController::place(const QRect& rect)
{
    CashierBoxes::Input input;
    input.view = rect.size();
    const bool showWithdraw = offersGateways(withdrawView_);
    const bool showDeposit = offersGateways(depositView_);
    if (showWithdraw)
        input.withdrawHeight = withdrawHeight_;
    if (showDeposit)
        input.depositHeight = depositHeight_;
    input.showHistory = tessaly::Skin::shared().config().showHistory;
    input.showTransfer = p2pTransfer_ && tessaly::Skin::shared().config().p2pTransferEnabled;
    const CashierBoxes boxes = CashierBoxes::place(input);

    // A box and its title share one visibility, set in both directions on each pass, so a form
    // hidden for one currency comes back with the next that has gateways. Without a rect the old
    // geometry stays.
    const auto placeBox = [](QWidget* box, QWidget* title, const std::optional<QRect>& where) {
        if (box)
            box->setVisible(where.has_value());
        if (title)
            title->setVisible(where.has_value());
        if (!where)
            return;
        if (box)
            box->setGeometry(*where);
        if (title)
            title->setGeometry(CashierBoxes::titleFor(*where));
    };
    placeBox(withdrawView_, withdrawTitle_, boxes.withdraw);
    placeBox(depositView_, depositTitle_, boxes.deposit);
    if (cashierView_)
        cashierView_->setGeometry(boxes.history);
    if (cashierTitle_)
        cashierTitle_->setGeometry(CashierBoxes::titleFor(boxes.history));
    if (p2pTransfer_)
        p2pTransfer_->setGeometry(boxes.transfer);
    if (p2pTransferTitle_)
        p2pTransferTitle_->setGeometry(CashierBoxes::titleFor(boxes.transfer));
    if (balance_)
        balance_->setGeometry(boxes.balance);
    if (balanceTitle_)
        balanceTitle_->setGeometry(CashierBoxes::titleFor(boxes.balance));
}

// Reacts to the view's events and then passes them to the base filter, whose answer decides
// whether they go on. Each show event runs viewDidAppear, so returning to the screen asks for the
// history afresh.
bool CashierController::eventFilter(QObject* watched, QEvent* event)
{
    if (isViewLoaded() && watched == view()) {
        if (event->type() == QEvent::Show)
            viewDidAppear();
        // Every layout pass claims the cashier replies again, as the one
        // cashier screen.
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
            tessaly::ServerMessageHandler::shared().setCashierListener(this);
    }
    return BaseController::eventFilter(watched, event);
}

QWidget* CashierController::messageHost()
{
    // The root controller's view holds the tabs; messages cover all of it.
    QWidget* root = view()->parentWidget();
    // A view without a parent has to host its own messages.
    return root ? root : view();
}

void CashierController::depositInitiated(const QString& url, bool openInBrowser)
{
    // The order matters: the link is opened only when the reply asks for the browser, and the
    // message below appears only when openWebLink returned true.
    if (!openInBrowser || !tessaly::openWebLink(url))
        return;
    OstrelMessagePopup::show(Keys::success(), tessaly::clean(QStringLiteral("TEXT.BROWSEROPENEDFORDEPOSIT")),
                             messageHost());
}

void CashierController::phoneCodeResponseReceived(const tessaly::JsonReader& message)
{
    // Only a Value of exactly 1 is a success; a missing one compares unequal and is titled as an
    // error.
    const bool success = message["Value"].toOptionalInt() == 1;
    tessaly::showPopupWithTitle(success ? Keys::success() : Keys::error(), message["Text"].toText());
}

void CashierController::withdrawalResponseReceived(const tessaly::JsonReader& message)
{
    // Only a reply without an ErrorCode integer is announced as a pending withdrawal.
    if (message["ErrorCode"].toOptionalInt())
        return;
    tessaly::showPopupWithTitle(Keys::success(), tessaly::clean(QStringLiteral("TEXT.WITHDRAWALPENDING")));
}

} // namespace varnel
