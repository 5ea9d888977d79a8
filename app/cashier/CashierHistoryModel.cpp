/*
 * Holds the list of transactions and turns each into display texts on demand. No text is stored,
 * so every data() call and every new row reads them from the transaction afresh, and a reset is
 * enough to bring in another language. Both the replacing of the list and the change of language
 * go through such a reset, which makes views drop the rows and indexes they had.
 */
#include "app/cashier/CashierHistoryModel.h"

#include <QSize>

namespace varnel {

HistoryRowTexts HistoryRowTexts::of(const tessaly::Transaction& transaction)
{
    HistoryRowTexts texts;
    // Every space becomes a line break, so a text with two spaces would take three lines.
    texts.date = transaction.getDateString().replace(u' ', u'\n');
    texts.description = transaction.descriptionText().trimmed();
    texts.money = transaction.getMoney();
    texts.status = transaction.getStatus();
    texts.withdrawalPending = transaction.isPendingWithdrawal();
    return texts;
}

QString HistoryRowTexts::spoken() const
{
    // Works on a copy of the date, which keeps its line break for display. An empty text still
    // leaves its separator, so a row without money has two commas in a row.
    return QStringList{QString(date).replace(u'\n', u' '), description, money, status}.join(QStringLiteral(", "));
}

CashierHistoryModel::CashierHistoryModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void CashierHistoryModel::setTransactions(QList<tessaly::Transaction> transactions)
{
    beginResetModel();
    transactions_ = std::move(transactions);
    endResetModel();
}

void CashierHistoryModel::relocalize()
{
    // Rows are widgets made from the texts: a reset makes them again.
    beginResetModel();
    endResetModel();
}

int CashierHistoryModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows, an entry has no children.
    return parent.isValid() ? 0 : int(transactions_.size());
}

QVariant CashierHistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= transactions_.size())
        return {};
    const tessaly::Transaction& transaction = transactions_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return HistoryRowTexts::of(transaction).description;
    case Qt::AccessibleTextRole:
        return HistoryRowTexts::of(transaction).spoken();
    case Qt::SizeHintRole:
        // The same 50 as CashierHistoryView::rowHeight, written separately, so the two must change
        // together.
        return QSize(0, 50);
    case DateRole:
        return HistoryRowTexts::of(transaction).date;
    case AmountRole:
        return HistoryRowTexts::of(transaction).money;
    case StatusRole:
        return HistoryRowTexts::of(transaction).status;
    case PendingRole:
        // This is isPending(), while the cancel button follows isPendingWithdrawal(); the two need
        // not agree for a transaction.
        return transaction.isPending();
    case CurrencyRole:
        return transaction.currency;
    default:
        return {};
    }
}

} // namespace varnel
