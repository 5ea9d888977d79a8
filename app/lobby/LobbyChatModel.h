#pragma once

#include "engine/connection/Message.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>

namespace varnel {

// The lobby chat's messages, a copy of the engine's list taken whole at each
// change of it, oldest first.
class LobbyChatModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setMessages(QList<tessaly::Message> messages);
    const QList<tessaly::Message>& messages() const { return messages_; }
    const tessaly::Message* messageAt(int row) const;

    // The time for a message written within the last day, else the date and
    // time; "Invalid date" when the server's date cannot be read.
    static QString dateText(const tessaly::Message& message, const QDateTime& now);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<tessaly::Message> messages_;
};

} // namespace varnel
