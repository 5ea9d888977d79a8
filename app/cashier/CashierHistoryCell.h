#pragma once

#include "app/controls/BaseView.h"
#include "engine/account/Transaction.h"

namespace varnel {

class CashierLabelView;

// One row of the cashier history: a transaction's date, description, amount
// and status, and for a pending one the button that asks the server to
// cancel the pending withdrawal of its currency.
class CashierHistoryCell : public BaseView {
    Q_OBJECT
public:
    CashierHistoryCell(const tessaly::Transaction& transaction, QWidget* parent = nullptr);

    const tessaly::Transaction& transaction() const { return transaction_; }
    CashierLabelView* cashierLbls() const { return cashierLbls_; }

    // The request names the currency only, not the transaction; the list
    // changes when the next history arrives.
    // Reported (cancelRequested): the owner sends the cancel.
    void cancelTapped();

signals:
    // The pending withdrawal of this currency is to be cancelled.
    void cancelRequested(qint64 currencyID);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    tessaly::Transaction transaction_;
    CashierLabelView* cashierLbls_;
};

} // namespace varnel
