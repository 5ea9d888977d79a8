#pragma once

#include "app/controls/BaseView.h"
#include "app/game/MacGameSize.h"
#include "app/game/PokerCustomLayout.h"
#include "engine/lobby/CellPosition.h"

#include <QList>
#include <QPixmap>

#include <memory>
#include <optional>
#include <vector>

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class LabelText;
class PokerPlayerCell;

// The table surface of one table window: the felt and the logo, the ten
// seats and the lines over the table. It reads its table from the table
// manager by id at every refresh and keeps no copy of it. The table itself
// (tableSize of the class) lies in the middle of the surface; the surface
// spans the whole window so that what stands past the table's edge (side
// seats, dealer buttons, bubbles, hole cards) is never cut off. Cards,
// chips and pots are further children, stacked with raise().
class MacGameContainerView : public BaseView {
    Q_OBJECT
public:
    static constexpr int noSeatTag = 1001;
    static constexpr int potLabelTag = 100;

    explicit MacGameContainerView(qint64 tableID, QWidget* parent = nullptr);

    qint64 tableID() const { return tableID_; }
    void setTableID(qint64 tableID) { tableID_ = tableID; }
    std::shared_ptr<tessaly::ActiveTableModel> model() const;

    MacGameSize gameSize() const { return size_; }
    // Lays the table out for a class; the same class again rebuilds nothing.
    void setGameSize(MacGameSize size);

    std::optional<int> activeIndex() const { return activeIndex_; }
    void setActiveIndex(std::optional<int> index) { activeIndex_ = index; }

    // The table's rectangle on the surface, and the felt's (97 % of it).
    QRectF tableRect() const;
    QRectF feltRect() const;
    // Where the seats, their chips and their folded cards lie now.
    const PokerCustomLayout::Placement& placement() const { return placement_; }

    const QList<PokerPlayerCell*>& playerCells() const { return playerCells_; }
    // The first seat, in creation order, carrying that seat index.
    PokerPlayerCell* playerCell(int seatIndex) const;
    // The logged-in user's seat, when he plays here.
    PokerPlayerCell* myPlayerCell() const;

    // Seat order and every seat from the model, then which seats show.
    void updateSeats();
    void updatePlayerCell(PokerPlayerCell* cell, int seatIndex);
    // Seats whose index is below the count show; the others, and the
    // positions the table does not use, are hidden.
    void updateSeatVisibility(qint64 seatCount);
    // Re-reads the table-theme images.
    void updateTheme();

    LabelText* blindAndNameLabel() const { return blindAndNameLabel_; }
    LabelText* tableTextDetailLabel() const { return tableTextDetailLabel_; }
    LabelText* potAmountLabel() const { return potAmountLabel_; }

    // The seat index each of the ten positions shows for a table's list of
    // positions: the position's index in the list, or noSeatTag.
    static PokerCustomLayout::PerCell<int> seatTags(const std::vector<tessaly::CellPosition>& positions);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    void applyFonts();
    QPixmap scaledFelt(const QSize& size);

    qint64 tableID_;
    MacGameSize size_ = MacGameSize::medium;
    std::optional<int> activeIndex_;
    QList<PokerPlayerCell*> playerCells_;
    PokerCustomLayout::Placement placement_;
    LabelText* blindAndNameLabel_;
    LabelText* tableTextDetailLabel_;
    LabelText* potAmountLabel_;
    std::optional<QPixmap> felt_;
    std::optional<QPixmap> logo_;
    QPixmap feltScaled_;
};

} // namespace varnel
