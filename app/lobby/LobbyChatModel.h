#pragma once

#include "app/lobby/AddressPixmaps.h"
#include "engine/connection/Message.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>

namespace varnel {

// The lobby chat's messages, a copy of the engine's list, oldest first, with
// the players' avatars as they arrive. Each new list is told to the view as
// the rows that came, went or changed, so the view keeps its place.
class LobbyChatModel : public QAbstractListModel {
    Q_OBJECT
public:
    // A player's avatar once it has loaded (QPixmap); none for the operator's
    // messages and for players without an avatar of their own.
    enum Role { AvatarRole = Qt::UserRole + 1 };

    explicit LobbyChatModel(QObject* parent = nullptr);

    void setMessages(QList<tessaly::Message> messages);
    // Every row asks its delegate for its size again (the rows are drawn in
    // another kind).
    void relayout();
    const QList<tessaly::Message>& messages() const { return messages_; }
    const tessaly::Message* messageAt(int row) const;

    // The time for a message written within the last day, else the date and
    // time; "Invalid date" when the server's date cannot be read.
    static QString dateText(const tessaly::Message& message, const QDateTime& now);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Where a player's message takes its avatar from; empty for the
    // operator's and for a player without one.
    static QString avatarAddress(const tessaly::Message& message);

private:
    // Rows in order of their ids on both sides; otherwise the model resets.
    bool mergeMessages(QList<tessaly::Message>& messages);

    QList<tessaly::Message> messages_;
    AddressPixmaps avatars_;
};

} // namespace varnel
