/*
 * Holds the chat's messages for the list view and turns each new full list into the smallest row
 * changes it can. setMessages() tries mergeMessages() and falls back to a model reset, then asks
 * for the avatars. These arrive later by address and refresh the rows that show them. The delegate
 * reads whole messages through messageAt(), while data() serves the spoken text and the avatar.
 */
#include "app/lobby/LobbyChatModel.h"

#include "app/controls/FillingImage.h"
#include "app/controls/SkinImages.h"
#include "app/lobby/ChatCell.h"
#include "engine/foundation/DateFormats.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/ServerText.h"

#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <limits>

namespace varnel {

LobbyChatModel::LobbyChatModel(QObject* parent) : QAbstractListModel(parent)
{
    avatars_.setFallback(SkinImages::named(QStringLiteral("default_avatar")));
    // Several messages may come from one player, so every row with this address is refreshed, and
    // for the avatar role only.
    connect(&avatars_, &AddressPixmaps::arrived, this, [this](const QString& address) {
        for (int row = 0; row < messages_.size(); ++row)
            if (avatarAddress(messages_.at(row)) == address)
                emit dataChanged(index(row), index(row), {AvatarRole});
    });
}

namespace {

bool inIdOrder(const QList<tessaly::Message>& messages)
{
    // Looks for a neighbour pair that does not rise, so equal ids count as out of order too. Empty
    // and single-message lists pass.
    return std::adjacent_find(messages.begin(), messages.end(), [](const tessaly::Message& a, const tessaly::Message& b) {
               return a.id() >= b.id();
           }) == messages.end();
}

// What a row shows of a message; an edit or a deletion changes its text.
bool sameLine(const tessaly::Message& a, const tessaly::Message& b)
{
    return a.text == b.text && a.playerName == b.playerName && a.playerID == b.playerID
        && a.sentAt() == b.sentAt() && a.isAdmin() == b.isAdmin()
        && LobbyChatModel::avatarAddress(a) == LobbyChatModel::avatarAddress(b);
}

} // namespace

void LobbyChatModel::setMessages(QList<tessaly::Message> messages)
{
    // A refused merge has changed neither list, so the new one can still be moved in whole.
    if (!mergeMessages(messages)) {
        beginResetModel();
        messages_ = std::move(messages);
        endResetModel();
    }
    for (const tessaly::Message& message : messages_)
        avatars_.load(avatarAddress(message));
}

// Works on rising ids only. Held 1, 2, 3, 5 and new 2, 4, 5, 6: first 3 and then 1 are removed, 2
// and 5 stay, 4 goes in at row 1 and 6 at row 3. Returns false before touching anything when
// either list is out of order.
bool LobbyChatModel::mergeMessages(QList<tessaly::Message>& messages)
{
    if (!inIdOrder(messages_) || !inIdOrder(messages))
        return false;
    QSet<qint64> incoming;
    incoming.reserve(messages.size());
    for (const tessaly::Message& message : std::as_const(messages))
        incoming.insert(message.id());
    // The lines that went, a run at a time from the end.
    for (int last = int(messages_.size()) - 1; last >= 0;) {
        if (incoming.contains(messages_.at(last).id())) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !incoming.contains(messages_.at(first - 1).id()))
            --first;
        // Qt needs the begin call before the list changes and the end call after it. Going from
        // the end keeps the row numbers still to be visited valid.
        beginRemoveRows({}, first, last);
        messages_.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }
    // What is left is in the new list in the same order: the new lines go in
    // between, a run at a time, and kept lines take their new content.
    int row = 0;
    for (int i = 0; i < messages.size();) {
        if (row < messages_.size() && messages_.at(row).id() == messages.at(i).id()) {
            if (!sameLine(messages_.at(row), messages.at(i))) {
                messages_[row] = messages.at(i);
                emit dataChanged(index(row), index(row));
            }
            ++row;
            ++i;
            continue;
        }
        // The new lines up to the next kept id belong in front of it. After the last kept line the
        // largest number stands in, so that the rest is taken in one run.
        const qint64 before = row < messages_.size() ? messages_.at(row).id() : std::numeric_limits<qint64>::max();
        int end = i;
        while (end < messages.size() && messages.at(end).id() < before)
            ++end;
        // The last row is inclusive: two new lines at row 3 are announced as 3 to 4.
        beginInsertRows({}, row, row + end - i - 1);
        for (int j = i; j < end; ++j)
            messages_.insert(row + (j - i), messages.at(j));
        endInsertRows();
        row += end - i;
        i = end;
    }
    return true;
}

// Moves no row; the signals make the view lay itself out and ask for the row sizes again.
void LobbyChatModel::relayout()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

QString LobbyChatModel::avatarAddress(const tessaly::Message& message)
{
    // An empty address stands for no avatar of its own: the operator's messages and players
    // without one.
    if (!ChatCell::isPlayerMessage(message) || message.playerData->Avatar.isEmpty())
        return {};
    return AspectFillImage::avatarAddress(message.playerData->Avatar);
}

const tessaly::Message* LobbyChatModel::messageAt(int row) const
{
    // The pointer leads into the list and holds only until the messages change.
    return row >= 0 && row < messages_.size() ? &messages_.at(row) : nullptr;
}

QString LobbyChatModel::dateText(const tessaly::Message& message, const QDateTime& now)
{
    const std::optional<QDateTime> date = message.sentAt();
    if (!date)
        return tessaly::clean(QStringLiteral("TEXT.INVALIDDATE"));
    // A message 86399 seconds old still shows the time alone; at 86400 the date joins it. One
    // dated after now shows the time alone as well.
    const bool older = date->secsTo(now) >= 24 * 60 * 60;
    return tessaly::DateFormats::loggedString(
        *date, older ? tessaly::DateFormats::dateAndTimePattern() : QStringLiteral("HH:mm"), QTimeZone::systemTimeZone());
}

int LobbyChatModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has no rows beneath a row.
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
        // The isolating marks serve the display of mixed writing directions, so this plain text
        // leaves them out.
        return tessaly::withoutIsolates(ChatCell::style(message).sender + tessaly::isolatedServerLine(message.text.value_or(QString())));
    case AvatarRole: {
        const auto avatar = avatars_.pixmap(avatarAddress(message));
        return avatar ? QVariant(*avatar) : QVariant();
    }
    default: return {};
    }
}

Qt::ItemFlags LobbyChatModel::flags(const QModelIndex& index) const
{
    // Rows are enabled but not selectable.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

} // namespace varnel
