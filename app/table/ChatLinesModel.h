#pragma once

#include "engine/connection/StyledText.h"

#include <QAbstractListModel>
#include <QCache>
#include <QColor>
#include <QList>
#include <QPixmap>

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
    // The same as a screen reader reads it: cards by their names, without
    // the marks that keep a server's text apart.
    QString readerText() const;
    bool operator==(const ChatLine& other) const;
};

// What every row of a list is drawn for: a picture drawn for another look
// (the panel's width, the screen's pixel ratio, the text size and fonts,
// the list's background, the layout direction) is of no use any more.
struct ChatRowLook {
    int width = 0;
    qreal devicePixelRatio = 1;
    qreal textSize = 0;
    // Counts the delegate's changes of fonts.
    int style = 0;
    QRgb background = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool operator==(const ChatRowLook&) const = default;
};

// The lines of one tab of a table's chat panel. A new list that only drops
// lines at its start and adds lines at its end (what the table's chat does)
// moves the rows that stay instead of rebuilding them, so their measured
// heights and drawn pictures are kept; heights are measured once per width
// and text size, pictures drawn once per look. Any other list (cleared,
// replaced) resets the rows.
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

    // A row drawn in its size for the look, by draw the first time it is
    // asked for; kept, as a new line scrolls the list and repaints every row
    // in view, until the row goes, its height or sender colour changes, or
    // the look does. The pictures kept cost at most budgetKiB: the rows in
    // view and as many again, never more than the list's own bounded lines.
    template <class Draw>
    QPixmap rowPicture(int row, const ChatRowLook& look, QRgb sender, int height, int budgetKiB, Draw&& draw) const
    {
        if (look != picturesLook_) {
            pictures_.clear();
            picturesLook_ = look;
        }
        if (row < 0 || row >= serials_.size())
            return {};
        const quint64 serial = serials_.at(row);
        if (const RowPicture* held = pictures_.object(serial); held && held->sender == sender && held->height == height)
            return held->pixmap;
        auto* picture = new RowPicture{draw(lines_.at(row)), sender, height};
        ++picturesDrawn_;
        const QPixmap pixmap = picture->pixmap;
        pictures_.setMaxCost(qMax(1, budgetKiB));
        pictures_.insert(serial, picture, costKiB(pixmap));
        return pixmap;
    }
    // The line's own number while it stays in the list, unique among all
    // lists: 0 for no line.
    quint64 serialAt(int row) const { return row >= 0 && row < serials_.size() ? serials_.at(row) : 0; }
    // Lets go of the pictures (a list no longer shown).
    void dropPictures() const { pictures_.clear(); }
    // For tests: the pictures drawn so far, and those kept now.
    int picturesDrawn() const { return picturesDrawn_; }
    qsizetype picturesKept() const { return pictures_.size(); }
    qsizetype picturesKeptKiB() const { return pictures_.totalCost(); }
    static int costKiB(const QPixmap& pixmap);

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

    struct RowPicture {
        QPixmap pixmap;
        QRgb sender;
        int height;
    };

    qint64 tableID_;
    QList<ChatLine> lines_;
    // Each line's own number, kept while it stays: its picture's key.
    QList<quint64> serials_;
    mutable QCache<quint64, RowPicture> pictures_;
    mutable ChatRowLook picturesLook_;
    mutable int picturesDrawn_ = 0;
    mutable QList<int> heights_;
    mutable int heightsWidth_ = -1;
    mutable qreal heightsTextSize_ = -1;
};

} // namespace varnel
