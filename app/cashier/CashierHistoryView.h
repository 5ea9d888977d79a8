#pragma once

#include "app/controls/BaseView.h"
#include "engine/account/Transaction.h"

#include <QList>

namespace varnel {

class CashierHistoryModel;
class CashierLabelView;
class RowWidgetList;

// The history box of the cashier: the column titles over the player's
// transactions, 50 high each, dark and light by turns. It asks for nothing:
// the cashier screen hands it each history the server sends, and sends the
// cancel a row's button asks for (withdrawalCancelRequested).
class CashierHistoryView : public BaseView {
    Q_OBJECT
public:
    static constexpr int rowHeight = 50;

    explicit CashierHistoryView(QWidget* parent = nullptr);

    CashierLabelView* topHeader() const { return topHeader_; }
    RowWidgetList* table() const { return table_; }
    CashierHistoryModel* model() const { return model_; }

    const QList<tessaly::Transaction>& transactions() const;
    void setTransactions(QList<tessaly::Transaction> transactions);

    // The list and its rows read their texts again.
    void localize() override;

signals:
    void withdrawalCancelRequested(qint64 currencyID);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CashierLabelView* topHeader_;
    RowWidgetList* table_;
    CashierHistoryModel* model_;
};

} // namespace varnel
