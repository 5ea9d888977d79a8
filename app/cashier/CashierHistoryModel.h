#pragma once

#include "engine/account/Transaction.h"

#include <QAbstractListModel>
#include <QList>

namespace varnel {

// What one history row shows.
struct HistoryRowTexts {
    // Date and time on two lines ("Invalid" and "date." without a date).
    QString date;
    // The kind's words and the server's extra text; only the extra text for a
    // kind this client does not know.
    QString description;
    // Empty for a currency the skin does not know.
    QString money;
    QString status;
    // Only then the row offers to cancel, its status above the button.
    bool withdrawalPending = false;

    static HistoryRowTexts of(const tessaly::Transaction& transaction);
    // The row as a screen reader says it, on one line.
    QString spoken() const;
};

// The player's cashier transactions, in the order the server sent them;
// each new history replaces the whole list.
class CashierHistoryModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        DateRole = Qt::UserRole + 1,
        AmountRole,
        StatusRole,
        PendingRole,
        CurrencyRole,
    };

    explicit CashierHistoryModel(QObject* parent = nullptr);

    const QList<tessaly::Transaction>& transactions() const { return transactions_; }
    void setTransactions(QList<tessaly::Transaction> transactions);
    // The texts again, in the current language.
    void relocalize();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<tessaly::Transaction> transactions_;
};

} // namespace varnel
