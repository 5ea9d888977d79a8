/*
 * Shows the history as a fixed strip of column titles over a list whose rows are real widgets. A
 * new list of transactions goes into the model, whose reset makes the list ask the row factory for
 * cells again. A cell's cancel request is passed on unchanged as this view's own signal.
 */
#include "app/cashier/CashierHistoryView.h"

#include "app/cashier/CashierHistoryCell.h"
#include "app/cashier/CashierHistoryModel.h"
#include "app/cashier/CashierLabelView.h"
#include "app/cashier/RowWidgetList.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/LocalizationKeys.h"

namespace varnel {

CashierHistoryView::CashierHistoryView(QWidget* parent)
    : BaseView(parent),
      topHeader_(new CashierLabelView(this)),
      table_(new RowWidgetList(this)),
      model_(new CashierHistoryModel(this))
{
    setObjectName(QStringLiteral("cashierHistory"));
    setBackgroundColor(tessaly::Colors::greyBgLight());
    topHeader_->setBackgroundColor(tessaly::Colors::greyDarkBg());
    table_->setObjectName(QStringLiteral("cashierHistoryList"));
    // The factory is set before the model, so it is ready whenever the list first needs a row.
    table_->setRowFactory([this](const QModelIndex& index) -> QWidget* {
        const tessaly::Transaction* transaction = index.row() < model_->transactions().size()
                                                      ? &model_->transactions().at(index.row())
                                                      : nullptr;
        // The pointer into the model's list is used only during this call. The cell keeps its own
        // copy of the transaction, so replacing the list does not leave it with a dangling
        // reference.
        if (!transaction)
            return nullptr;
        auto* cell = new CashierHistoryCell(*transaction);
        connect(cell, &CashierHistoryCell::cancelRequested, this, &CashierHistoryView::withdrawalCancelRequested);
        // Replaces the background the cell chose for itself: rows 0, 2, 4 are dark, rows 1, 3, 5
        // light.
        cell->setBackgroundColor(index.row() % 2 == 0 ? tessaly::Colors::greyDarkBg() : tessaly::Colors::greyBgLight());
        return cell;
    });
    table_->setModel(model_);
    localize();
}

const QList<tessaly::Transaction>& CashierHistoryView::transactions() const
{
    return model_->transactions();
}

void CashierHistoryView::setTransactions(QList<tessaly::Transaction> transactions)
{
    model_->setTransactions(std::move(transactions));
}

void CashierHistoryView::localize()
{
    table_->setAccessibleName(tessaly::LocalizationKeys::history());
    // Resets the model, so rows are rebuilt and not edited in place; pointers to cells should not
    // be kept across this call.
    model_->relocalize();
}

void CashierHistoryView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    topHeader_->setGeometry(0, 0, width(), 30);
    // The list gets what the 30 high header leaves; at a height of 20 that is 0, not -10.
    table_->setGeometry(0, 30, width(), std::max(0, height() - 30));
}

} // namespace varnel
