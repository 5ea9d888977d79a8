#pragma once

#include "app/cashier/CashierHistoryView.h"
#include "app/cashier/GatewayView.h"
#include "app/cashier/P2PTransferView.h"
#include "app/controls/BaseController.h"
#include "app/controls/LabelText.h"
#include "app/controls/SectionTitleView.h"
#include "engine/account/GatewayResponseInfo.h"
#include "engine/account/GatewayViewType.h"
#include "engine/connection/CashierListenerDelegate.h"

#include <QPointer>

namespace varnel {

class CallbackLayout;

// The cashier tab: the withdrawal and deposit forms built from the server's
// payment gateways, the transaction history and the player-to-player
// transfer, each under its section title, side by side, and the player's
// available balance in the chosen currency. It is the engine's
// cashier listener while it exists (the payment page of a deposit, the
// phone-code answer) and asks for the history each time it is shown.
class CashierController : public BaseController, public tessaly::CashierListenerDelegate {
    Q_OBJECT
public:
    static constexpr int oneCellWidth = 280;

    explicit CashierController(QObject* parent = nullptr);

    GatewayView* withdrawView() const { return withdrawView_; }
    GatewayView* depositView() const { return depositView_; }
    CashierHistoryView* cashierView() const { return cashierView_; }
    P2PTransferView* p2pTransfer() const { return p2pTransfer_; }
    SectionTitleView* withdrawTitle() const { return withdrawTitle_; }
    SectionTitleView* depositTitle() const { return depositTitle_; }
    SectionTitleView* cashierTitle() const { return cashierTitle_; }
    SectionTitleView* p2pTransferTitle() const { return p2pTransferTitle_; }
    LabelText* balanceLabel() const { return balance_; }

    void setup() override;
    void localize() override;
    // Every showing: the history again, the forms emptied, and any form whose
    // gateways have arrived since.
    void viewDidAppear();
    void updateViewWithNotification(const tessaly::Notification& notification);
    // Checks the transfer form and sends the transfer; a refusal is told in
    // a message over the main window and keeps the texts.
    void sendTransfer();
    // A form reported another gateway: its height follows, animated.
    void updateFormHeight(tessaly::GatewayViewType type, const tessaly::GatewayResponseInfo& gateway);

    void depositInitiated(const QString& url, bool openInBrowser) override;
    void phoneCodeResponseReceived(const tessaly::JsonReader& message) override;
    void withdrawalResponseReceived(const tessaly::JsonReader& message) override;

protected:
    QWidget* loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeMissingForms();
    GatewayView* makeForm(tessaly::GatewayViewType type);
    SectionTitleView* makeTitle(const QString& text);
    void place(const QRect& rect);
    void relayout();
    void showBalance();
    QWidget* messageHost();

    QPointer<GatewayView> withdrawView_;
    QPointer<CashierHistoryView> cashierView_;
    QPointer<GatewayView> depositView_;
    QPointer<P2PTransferView> p2pTransfer_;
    QPointer<SectionTitleView> cashierTitle_;
    QPointer<SectionTitleView> depositTitle_;
    QPointer<SectionTitleView> withdrawTitle_;
    QPointer<SectionTitleView> p2pTransferTitle_;
    QPointer<SectionTitleView> balanceTitle_;
    QPointer<LabelText> balance_;
    CallbackLayout* layout_ = nullptr;
    int withdrawHeight_ = 0;
    int depositHeight_ = 0;
};

} // namespace varnel
