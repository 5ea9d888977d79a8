#pragma once

#include "app/controls/LabelRowDelegate.h"

namespace varnel {

// Paints a line of the tournament's tables list: its four figures and, at
// the right, the button that opens the table ("My Table" where the user
// sits). A click on the button reports the line.
class TournamentTablesDelegate : public LabelRowDelegate {
    Q_OBJECT
public:
    explicit TournamentTablesDelegate(QObject* parent = nullptr);

    // 70 wide, 4 in from the top and bottom, its right edge at 0.95 of the row.
    static QRect buttonRect(const QRect& row);
    static QString buttonTitle(bool mine);
    // The title as the button shows it, within the button less its padding
    // on each side: on two lines where it does not fit on one, the second
    // cut short where it runs on.
    static QString shownButtonTitle(bool mine, const QRect& button);
    static constexpr int buttonPadding = 6;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void buttonClicked(const QModelIndex& index);
};

} // namespace varnel
