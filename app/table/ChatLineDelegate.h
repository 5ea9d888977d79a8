#pragma once

#include <QCache>
#include <QFont>
#include <QStyledItemDelegate>

#include <memory>

class QTextDocument;

namespace varnel {

struct ChatLine;

// Paints the rows of the chat panel: the sender and ": " in the bold font in
// the sender's colour, then the text in the regular font (a dealer line in
// its own colours, with its small cards), wrapped within the row. A row is as
// high as its text needs, and never lower than the dealer rows' 24 points.
class ChatLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int dealerRowHeight = 24;

    explicit ChatLineDelegate(QObject* parent = nullptr);

    // The text size and the width the rows are laid out in.
    void setTextSize(qreal size);
    qreal textSize() const { return textSize_; }
    void setLineWidth(int width) { lineWidth_ = width; }
    int lineWidth() const { return lineWidth_; }

    // The row's text laid out for a width, sender in senderColor: the
    // sender in bold, the text in regular.
    static std::unique_ptr<QTextDocument> document(const ChatLine& line, const QColor& senderColor, const QFont& bold,
                                                   const QFont& regular, qreal width, qreal devicePixelRatio);
    static std::unique_ptr<QTextDocument> document(const ChatLine& line, const QColor& senderColor, qreal textSize,
                                                   qreal width, qreal devicePixelRatio);
    static int rowHeight(const ChatLine& line, const QFont& bold, const QFont& regular, int lineWidth);
    static int rowHeight(const ChatLine& line, qreal textSize, int lineWidth);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    qreal textSize_ = 13;
    // The fonts of textSize_, looked up once per size.
    QFont bold_;
    QFont regular_;
    int lineWidth_ = 0;
    // The rows' texts laid out and shaped as last painted: a new line scrolls
    // the panel and repaints every row in view, which would otherwise lay
    // out and shape each again. A panel shows a dozen rows; the rest of the
    // cache is for scrolling back a little.
    mutable QCache<QString, QTextDocument> painted_{64};
};

} // namespace varnel
