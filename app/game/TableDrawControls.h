#pragma once

#include <QList>
#include <QtGlobal>

#include <vector>

namespace varnel {

class TableWindow;

// The draw game's buttons of a table window: the player's picked cards,
// stand pat and discard, and the answer they send.
class TableDrawControls {
public:
    explicit TableDrawControls(TableWindow& window) : window_(window) {}

    void tripleDrawSelectionChanged(const QList<int>& indexes);
    void standPatTapped();
    void discardTapped();
    const QList<int>& tripleDrawCardsSelected() const { return selected_; }
    // The selection ends with the drawing round.
    void clearSelection() { selected_.clear(); }
    void sendDrawAnswer(const std::vector<qint64>& indexes);

private:
    TableWindow& window_;
    QList<int> selected_;
};

} // namespace varnel
