#pragma once

#include "engine/connection/StyledText.h"

#include <QAbstractListModel>
#include <QColor>
#include <QList>

#include <optional>

namespace tessaly {
class DealerChatItem;
class Message;
} // namespace tessaly

namespace varnel {

// One row of the table chat or of the dealer chat: who wrote it or whom it
// is about, and its text (a dealer line keeps its colours and card pictures).
struct ChatLine {
    // No prefix when empty.
    QString sender;
    std::optional<qint64> playerID;
    tessaly::StyledText text;
    bool isDealerLine = false;

    static ChatLine fromMessage(const tessaly::Message& message);
    static ChatLine fromDealerItem(const tessaly::DealerChatItem& item);
    // The row as plain text: "sender: text".
    QString plainText() const;
    bool operator==(const ChatLine& other) const;
};

// The lines of one tab of a table's chat panel. A new list that only drops
// lines at its start and adds lines at its end (what the table's chat does)
// moves the rows that stay instead of rebuilding them, so their measured
// heights are kept; heights are measured once per width and text size. Any
// other list (cleared, replaced) resets the rows.
class ChatLinesModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ChatLinesModel(qint64 tableID, QObject* parent = nullptr);

    // The table whose seats give the senders' colours.
    void setTableID(qint64 tableID) { tableID_ = tableID; }
    void setLines(QList<ChatLine> lines);
    // The table's dealer lines as the engine keeps them: only the lines past
    // the ones already held are converted, as a table adds one line at a time
    // to a list of up to 500.
    void setDealerItems(const QList<tessaly::DealerChatItem>& items);
    const QList<ChatLine>& lines() const { return lines_; }
    const ChatLine* lineAt(int row) const { return row >= 0 && row < lines_.size() ? &lines_.at(row) : nullptr; }

    // The sender's colour as the table's seats stand now: the seat's colour
    // for a seated player; otherwise grey for a chat message and the table
    // events' colour for a dealer line.
    QColor senderColor(const ChatLine& line) const;

    // A row's height for the width and text size, measured by measure the
    // first time it is asked for and kept until the width or size changes.
    template <class Measure>
    int rowHeight(int row, int width, qreal textSize, Measure&& measure) const
    {
        if (width != heightsWidth_ || textSize != heightsTextSize_) {
            heights_.fill(-1);
            heightsWidth_ = width;
            heightsTextSize_ = textSize;
        }
        if (row < 0 || row >= heights_.size())
            return 0;
        int& height = heights_[row];
        if (height < 0)
            height = measure(lines_.at(row));
        return height;
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // How many lines at the start of the current list go so that the rest
    // begins items; nothing when items is no such continuation.
    template <class Item, class Same>
    std::optional<qsizetype> droppedBefore(const QList<Item>& items, Same&& same) const;
    // Keeps the rows that stay, appends items converted by convert from
    // the first new one on, or resets to all of them converted.
    template <class Item, class Same, class Convert>
    void follow(const QList<Item>& items, Same&& same, Convert&& convert);

    qint64 tableID_;
    QList<ChatLine> lines_;
    mutable QList<int> heights_;
    mutable int heightsWidth_ = -1;
    mutable qreal heightsTextSize_ = -1;
};

} // namespace varnel
