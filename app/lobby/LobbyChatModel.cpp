#include "app/lobby/LobbyChatModel.h"

#include "app/lobby/ChatCell.h"
#include "engine/foundation/DateFormats.h"

#include <QTimeZone>

namespace varnel {

void LobbyChatModel::setMessages(QList<tessaly::Message> messages)
{
    beginResetModel();
    messages_ = std::move(messages);
    endResetModel();
}

const tessaly::Message* LobbyChatModel::messageAt(int row) const
{
    return row >= 0 && row < messages_.size() ? &messages_.at(row) : nullptr;
}

QString LobbyChatModel::dateText(const tessaly::Message& message, const QDateTime& now)
{
    const std::optional<QDateTime> date = message.sentAt();
    if (!date)
        return QStringLiteral("Invalid date");
    const bool older = date->secsTo(now) >= 24 * 60 * 60;
    return tessaly::DateFormats::loggedString(*date, older ? QStringLiteral("MM/dd/yyyy, HH:mm") : QStringLiteral("HH:mm"),
                                              QTimeZone::systemTimeZone());
}

int LobbyChatModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(messages_.size());
}

QVariant LobbyChatModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const tessaly::Message& message = messages_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return ChatCell::style(message).sender + message.text.value_or(QString());
    default: return {};
    }
}

Qt::ItemFlags LobbyChatModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

} // namespace varnel
