#pragma once

#include "app/controls/RowsModel.h"
#include "engine/lobby/HandHistory.h"

namespace varnel {

// The player's recent hands, one row each, in the server's order.
class HandHistoryModel : public RowsModel<tessaly::HandHistory> {
    Q_OBJECT
public:
    explicit HandHistoryModel(QObject* parent = nullptr);

    // "1234,\nHold'em, \nMar 3, 14:05": the row's three lines.
    static QString rowText(const tessaly::HandHistory& history);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace varnel
