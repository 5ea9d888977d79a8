#pragma once

#include <QHash>
#include <QPair>
#include <QStyledItemDelegate>

class QListView;

namespace varnel {

class LobbyChatModel;

// Paints the lobby chat's rows: one line per message while the chat is
// collapsed; sender, time and wrapping text while it is open, the
// operator's messages on their own background. Open rows keep their
// measured heights per message and width.
class LobbyChatDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int minimumOpenHeight = 50;

    LobbyChatDelegate(QListView* view, LobbyChatModel* model);

    bool expanded() const { return expanded_; }
    void setExpanded(bool expanded) { expanded_ = expanded; }

    // An open row's height for a text in a list this wide.
    static int openRowHeight(const QString& text, int listWidth);
    int measuredCount() const { return int(heights_.size()); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct Measured {
        QString text;
        int height = 0;
    };

    void paintCollapsed(QPainter& painter, const QRect& row, const QModelIndex& index) const;
    void paintExpanded(QPainter& painter, const QRect& row, const QModelIndex& index) const;

    QListView* view_;
    LobbyChatModel* model_;
    bool expanded_ = false;
    mutable QHash<QPair<qint64, int>, Measured> heights_;
};

} // namespace varnel
