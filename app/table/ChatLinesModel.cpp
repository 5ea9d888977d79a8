/*
 * Turns messages and dealer items into chat lines and keeps a list model in step with each list it
 * is handed. Held lines are matched against the new list: those gone from the start are removed as
 * rows, the rest stay, and new ones are appended. Lines, serials and heights are parallel lists
 * and change together between the model's begin and end calls, while pictures are keyed by serial.
 * Sender colours are looked up from the table's seats when asked for, not stored with the line.
 */
#include "app/table/ChatLinesModel.h"

#include "engine/connection/Message.h"
#include "engine/foundation/ServerText.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

#include <algorithm>

namespace varnel {

ChatLine ChatLine::fromMessage(const tessaly::Message& message)
{
    ChatLine line;
    // A missing name becomes an empty sender, which leaves out the prefix. The name stays unmarked
    // here; plainText isolates it when joining it to the text.
    line.sender = message.playerName.value_or(QString());
    line.playerID = message.playerID;
    line.text.append(tessaly::isolatedServerLine(message.text.value_or(QString())));
    return line;
}

ChatLine ChatLine::fromDealerItem(const tessaly::DealerChatItem& item)
{
    return ChatLine{item.sender, item.playerID, item.itemDataString, true};
}

QString ChatLine::plainText() const
{
    return sender.isEmpty() ? text.plainText()
                            : tessaly::isolatedServerText(sender) + QStringLiteral(": ") + text.plainText();
}

QString ChatLine::readerText() const
{
    const QString words = text.readerText();
    return tessaly::withoutIsolates(sender.isEmpty() ? words : sender + QStringLiteral(": ") + words);
}

namespace {

quint64 nextSerial()
{
    // The lists live in the user interface's thread.
    static quint64 last = 0;
    // Incremented before it is returned: the first line gets 1, and 0 stays free to mean no line.
    return ++last;
}

// Lines copied from one list share their spans: most rows compare without
// looking at a character.
bool sameText(const tessaly::StyledText& a, const tessaly::StyledText& b)
{
    if (a.spans.size() != b.spans.size())
        return false;
    // Qt lists share their data until one is written to, so equal sizes and pointers mean equal
    // spans.
    if (a.spans.constData() == b.spans.constData())
        return true;
    for (qsizetype i = 0; i < a.spans.size(); ++i) {
        const auto& x = a.spans.at(i);
        const auto& y = b.spans.at(i);
        if (x.text != y.text || x.isImage != y.isImage || x.style != y.style || x.imageHeight != y.imageHeight)
            return false;
    }
    return true;
}

// Compares an unconverted item with a held line, so a row that stays costs no conversion. The
// fields must be those fromDealerItem copies: one left out would let a changed item pass as the
// old line.
bool isLineOf(const ChatLine& line, const tessaly::DealerChatItem& item)
{
    return line.isDealerLine && line.sender == item.sender && line.playerID == item.playerID &&
           sameText(line.text, item.itemDataString);
}

} // namespace

bool ChatLine::operator==(const ChatLine& other) const
{
    return sender == other.sender && playerID == other.playerID && isDealerLine == other.isDealerLine &&
           sameText(text, other.text);
}

ChatLinesModel::ChatLinesModel(qint64 tableID, QObject* parent) : QAbstractListModel(parent), tableID_(tableID) {}

// Tries the smallest drop first, so as many rows as possible stay. Held A B C against B C D: a
// drop of 0 fails at A, a drop of 1 matches B C and is returned. Against B C alone the search
// starts at 1.
template <class Item, class Same>
std::optional<qsizetype> ChatLinesModel::droppedBefore(const QList<Item>& items, Same&& same) const
{
    // At least the lines that could not all fit in items go.
    for (qsizetype dropped = std::max<qsizetype>(0, lines_.size() - items.size()); dropped <= lines_.size(); ++dropped) {
        const qsizetype kept = lines_.size() - dropped;
        bool continues = true;
        for (qsizetype i = 0; i < kept && continues; ++i)
            continues = same(lines_.at(dropped + i), items.at(i));
        if (continues)
            return dropped;
    }
    return std::nullopt;
}

template <class Item, class Same, class Convert>
void ChatLinesModel::follow(const QList<Item>& items, Same&& same, Convert&& convert)
{
    const std::optional<qsizetype> dropped = droppedBefore(items, same);
    if (!dropped) {
        beginResetModel();
        lines_.clear();
        serials_.clear();
        pictures_.clear();
        lines_.reserve(items.size());
        serials_.reserve(items.size());
        for (const Item& item : items) {
            lines_.append(convert(item));
            serials_.append(nextSerial());
        }
        heights_ = QList<int>(lines_.size(), -1);
        endResetModel();
        return;
    }
    if (*dropped > 0) {
        beginRemoveRows({}, 0, int(*dropped) - 1);
        lines_.remove(0, *dropped);
        heights_.remove(0, *dropped);
        // Has to run before the serials are removed, as they are the pictures' keys.
        for (qsizetype i = 0; i < *dropped; ++i)
            pictures_.remove(serials_.at(i));
        serials_.remove(0, *dropped);
        endRemoveRows();
    }
    // What is left of lines_ now equals the start of items, so its size is the index of the first
    // new one: with 500 held and one dropped, 499 stay and conversion starts at item 499.
    if (items.size() > lines_.size()) {
        beginInsertRows({}, int(lines_.size()), int(items.size()) - 1);
        for (qsizetype i = lines_.size(); i < items.size(); ++i) {
            lines_.append(convert(items.at(i)));
            serials_.append(nextSerial());
            // -1 marks a height not measured yet; rowHeight fills it in when asked.
            heights_.append(-1);
        }
        endInsertRows();
    }
}

void ChatLinesModel::setLines(QList<ChatLine> lines)
{
    follow(
        lines, [](const ChatLine& held, const ChatLine& line) { return held == line; },
        [](const ChatLine& line) { return line; });
}

void ChatLinesModel::setDealerItems(const QList<tessaly::DealerChatItem>& items)
{
    follow(items, isLineOf, ChatLine::fromDealerItem);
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

int ChatLinesModel::costKiB(const QPixmap& pixmap)
{
    // Widened to 64 bits before multiplying, so a large picture does not overflow. A picture of
    // 300 by 24 at 32 bits takes 28800 bytes, rounded up to 29 KiB; the least is 1, so none is
    // free in the cache.
    const qint64 bytes = qint64(pixmap.width()) * pixmap.height() * qMax(1, pixmap.depth() / 8);
    return int(qMax<qint64>(1, (bytes + 1023) / 1024));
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
    case Qt::DisplayRole: return line->plainText();
    case Qt::AccessibleTextRole: return line->readerText();
    default:
        return {};
    }
}

} // namespace varnel
