#include "app/lobby/LobbyChatModel.h"

#include "app/controls/FillingImage.h"
#include "app/controls/SkinImages.h"
#include "app/lobby/ChatCell.h"
#include "engine/foundation/DateFormats.h"
#include "engine/foundation/ServerText.h"

#include <QTimeZone>

namespace varnel {

LobbyChatModel::LobbyChatModel(QObject* parent) : QAbstractListModel(parent)
{
    avatars_.setFallback(SkinImages::named(QStringLiteral("default_avatar")));
    connect(&avatars_, &AddressPixmaps::arrived, this, [this](const QString& address) {
        for (int row = 0; row < messages_.size(); ++row)
            if (avatarAddress(messages_.at(row)) == address)
                emit dataChanged(index(row), index(row), {AvatarRole});
    });
}

void LobbyChatModel::setMessages(QList<tessaly::Message> messages)
{
    beginResetModel();
    messages_ = std::move(messages);
    endResetModel();
    for (const tessaly::Message& message : messages_)
        avatars_.load(avatarAddress(message));
}

QString LobbyChatModel::avatarAddress(const tessaly::Message& message)
{
    if (!ChatCell::isPlayerMessage(message) || message.playerData->Avatar.isEmpty())
        return {};
    return AspectFillImage::avatarAddress(message.playerData->Avatar);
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
    case Qt::AccessibleTextRole:
        return ChatCell::style(message).sender + tessaly::isolatedServerText(message.text.value_or(QString()));
    case AvatarRole: {
        const auto avatar = avatars_.pixmap(avatarAddress(message));
        return avatar ? QVariant(*avatar) : QVariant();
    }
    default: return {};
    }
}

Qt::ItemFlags LobbyChatModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

} // namespace varnel
