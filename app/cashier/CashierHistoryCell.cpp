#include "app/cashier/CashierHistoryCell.h"

#include "app/cashier/CashierHistoryModel.h"
#include "app/cashier/CashierLabelView.h"
#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Colors.h"

namespace varnel {

CashierHistoryCell::CashierHistoryCell(const tessaly::Transaction& transaction, QWidget* parent)
    : BaseView(parent), transaction_(transaction), cashierLbls_(new CashierLabelView(this))
{
    setBackgroundColor(tessaly::Colors::greyDarkBg());
    cashierLbls_->setCell(true);
    const HistoryRowTexts texts = HistoryRowTexts::of(transaction_);
    cashierLbls_->amountLbl()->setText(texts.money);
    cashierLbls_->dateLbl()->setText(texts.date);
    cashierLbls_->typeLbl()->setText(texts.description);
    cashierLbls_->statusLbl()->setText(texts.status);
    cashierLbls_->setWithdrawalPending(texts.withdrawalPending);
    cashierLbls_->cancelWithdraw()->setActionHandler([this] { cancelTapped(); });
    setAccessibleName(texts.spoken());
}

void CashierHistoryCell::cancelTapped()
{
    tessaly::Socket::shared().cancelWithdrawal(transaction_.currency);
}

void CashierHistoryCell::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    cashierLbls_->setGeometry(rect());
}

} // namespace varnel
