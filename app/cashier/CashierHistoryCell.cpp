/*
 * Builds one history row by turning its transaction into texts once, in the constructor, and
 * handing them to a label view that fills the row. Nothing rewrites those texts later, so a change
 * of language or status needs a new row. A press on the cancel button leaves here as a signal for
 * the owner to act on.
 */
#include "app/cashier/CashierHistoryCell.h"

#include "app/cashier/CashierHistoryModel.h"
#include "app/cashier/CashierLabelView.h"
#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/LocalizationKeys.h"

namespace varnel {

CashierHistoryCell::CashierHistoryCell(const tessaly::Transaction& transaction, QWidget* parent)
    : BaseView(parent), transaction_(transaction), cashierLbls_(new CashierLabelView(this))
{
    setBackgroundColor(tessaly::Colors::greyDarkBg());
    // The row look comes first: once it is set, the label view's localize() leaves the texts below
    // alone instead of writing column titles over them.
    cashierLbls_->setCell(true);
    const HistoryRowTexts texts = HistoryRowTexts::of(transaction_);
    cashierLbls_->amountLbl()->setText(texts.money);
    cashierLbls_->dateLbl()->setText(texts.date);
    cashierLbls_->typeLbl()->setText(texts.description);
    cashierLbls_->statusLbl()->setText(texts.status);
    // Comes after the texts because it also lays the labels out again, and that layout measures
    // the status text.
    cashierLbls_->setWithdrawalPending(texts.withdrawalPending);
    cashierLbls_->cancelWithdraw()->setActionHandler([this] { cancelTapped(); });
    // Rows may hold more than one cancel: each says which withdrawal it is.
    cashierLbls_->cancelWithdraw()->setAccessibleName(
        QStringList{tessaly::LocalizationKeys::cancel(), texts.description, texts.money}.join(u' ').trimmed());
    setAccessibleName(texts.spoken());
}

void CashierHistoryCell::cancelTapped()
{
    emit cancelRequested(transaction_.currency);
}

void CashierHistoryCell::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    cashierLbls_->setGeometry(rect());
}

} // namespace varnel
