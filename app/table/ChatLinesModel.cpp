#include "app/table/ChatLinesModel.h"

#include "engine/connection/Message.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

namespace varnel {

ChatLine ChatLine::fromMessage(const tessaly::Message& message)
{
    ChatLine line;
    line.sender = message.playerName.value_or(QString());
    line.playerID = message.playerID;
    line.text.append(message.text.value_or(QString()));
    return line;
}

ChatLine ChatLine::fromDealerItem(const tessaly::DealerChatItem& item)
{
    return ChatLine{item.sender, item.playerID, item.itemDataString, true};
}

QString ChatLine::plainText() const
{
    return sender.isEmpty() ? text.plainText() : sender + QStringLiteral(": ") + text.plainText();
}

bool ChatLine::operator==(const ChatLine& other) const
{
    if (sender != other.sender || playerID != other.playerID || isDealerLine != other.isDealerLine ||
        text.spans.size() != other.text.spans.size())
        return false;
    for (qsizetype i = 0; i < text.spans.size(); ++i) {
        const auto& a = text.spans.at(i);
        const auto& b = other.text.spans.at(i);
        if (a.text != b.text || a.isImage != b.isImage || a.style != b.style || a.imageHeight != b.imageHeight)
            return false;
    }
    return true;
}

ChatLinesModel::ChatLinesModel(qint64 tableID, QObject* parent) : QAbstractListModel(parent), tableID_(tableID) {}

std::optional<qsizetype> ChatLinesModel::droppedBefore(const QList<ChatLine>& lines) const
{
    for (qsizetype dropped = 0; dropped <= lines_.size(); ++dropped) {
        const qsizetype kept = lines_.size() - dropped;
        if (kept > lines.size())
            continue;
        bool continues = true;
        for (qsizetype i = 0; i < kept && continues; ++i)
            continues = lines_.at(dropped + i) == lines.at(i);
        if (continues)
            return dropped;
    }
    return std::nullopt;
}

void ChatLinesModel::setLines(QList<ChatLine> lines)
{
    const std::optional<qsizetype> dropped = droppedBefore(lines);
    if (!dropped) {
        beginResetModel();
        lines_ = std::move(lines);
        heights_ = QList<int>(lines_.size(), -1);
        endResetModel();
        return;
    }
    if (*dropped > 0) {
        beginRemoveRows({}, 0, int(*dropped) - 1);
        lines_.remove(0, *dropped);
        heights_.remove(0, *dropped);
        endRemoveRows();
    }
    if (lines.size() > lines_.size()) {
        beginInsertRows({}, int(lines_.size()), int(lines.size()) - 1);
        for (qsizetype i = lines_.size(); i < lines.size(); ++i) {
            lines_.append(std::move(lines[i]));
            heights_.append(-1);
        }
        endInsertRows();
    }
}

QColor ChatLinesModel::senderColor(const ChatLine& line) const
{
    const QColor fallback = line.isDealerLine ? tessaly::DealerChatItem::tableEventColor() : QColor(Qt::gray);
    if (!line.playerID)
        return fallback;
    const auto table = tessaly::TableManager::shared().activeTableWithId(tableID_);
    if (!table || !table->info)
        return fallback;
    const std::optional<qsizetype> seat = table->info->getRealIndexOfPlayerID(*line.playerID);
    return seat ? tessaly::DealerChatItem::colorForPlayerIndex(*seat) : fallback;
}

int ChatLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(lines_.size());
}

QVariant ChatLinesModel::data(const QModelIndex& index, int role) const
{
    const ChatLine* line = index.isValid() ? lineAt(index.row()) : nullptr;
    if (!line)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return line->plainText();
    default:
        return {};
    }
}

} // namespace varnel
