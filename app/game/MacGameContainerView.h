#pragma once

#include "app/controls/ItemCanvas.h"
#include "app/controls/TextFitCache.h"
#include "app/game/ChipFlights.h"
#include "app/game/PokerCustomLayout.h"
#include "app/table/MacGameSize.h"
#include "engine/lobby/CellPosition.h"

#include <QList>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly {
class ActiveTableModel;
class PotDetail;
}

namespace varnel {

class ChipView;
class DeferredWhileCovered;
class FoldCardsView;
class PokerPlayerCell;
class PokerTableCardsCollection;
class PictureItem;
class PotsView;
class PreBettingView;
class TableBackdrop;
class TextItem;

// The table surface of one table window: the felt and the logo, the ten
// seats and the lines over the table. It reads its table from the table
// manager by id at every refresh and keeps no copy of it. The table itself
// (tableSize of the class) lies in the middle of the surface; the surface
// spans the whole window so that what stands past the table's edge (side
// seats, dealer buttons, bubbles, hole cards) is never cut off. The seats
// with what stands outside them, their hole cards and bubbles, the board,
// the bets, the folded piles, the pots, the chips in flight, the pot label
// and the draw games' detail line are its painted items, stacked by their
// SurfaceLayer: a chat bubble lies over every one of them. The window's
// pre-action boxes are its items too, over the whole table (preActions).
class MacGameContainerView : public ItemCanvas {
    Q_OBJECT
public:
    static constexpr int noSeatTag = 1001;

    explicit MacGameContainerView(qint64 tableID, QWidget* parent = nullptr);
    ~MacGameContainerView() override;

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
    // What a seat's chat bubble must not cover.
    QList<QRectF> bubbleKeepOut(const PokerPlayerCell& asking) const;
    // Every seat's bubble placed again, the seats in their places.
    void placeBubbles();
    QRectF feltRect() const;
    // The picture of the table design the player chose, drawn in feltRect.
    const std::optional<QPixmap>& felt() const { return felt_; }
    // Where the seats, their chips and their folded cards lie now.
    const PokerCustomLayout::Placement& placement() const { return placement_; }
    // Where the seats the table uses reach on the surface, whether or not
    // their parts show now: each seat, the place of its hole cards, its
    // bet, its folded pile and the badges round it. A panel kept clear of
    // them stays put as a hand goes.
    QList<QRectF> seatsReach() const;
    // The chat panel over the table's corner, on the surface: the seats'
    // discard counts keep in sight of it.
    void setPanelKeepOut(const QRectF& panel);

    const QList<PokerPlayerCell*>& playerCells() const { return playerCells_; }
    // The first seat, in creation order, carrying that seat index.
    PokerPlayerCell* playerCell(int seatIndex) const;
    // The logged-in user's seat, when he plays here.
    PokerPlayerCell* myPlayerCell() const;

    // Seat order and every seat from the model, then which seats show; put
    // off while the window is covered.
    void updateSeats();
    void updatePlayerCell(PokerPlayerCell* cell, int seatIndex);
    // The seconds a full time bar stands for: the running turn's time (its
    // time bank's when longer), a draw's time from its start, or the table
    // speed's time between turns; nothing without a table.
    std::optional<qreal> turnSeconds() const;
    // Seats whose index is below the count show; the others, and the
    // positions the table does not use, are hidden.
    void updateSeatVisibility(qint64 seatCount);
    // Re-reads the table-theme images.
    void updateTheme();
    // The name a screen reader gives the surface, in the current language.
    void localize() override;
    // The picture of what does not move, shared with every window of the
    // surface's class, size and design; drawn again after a change of them.
    const TableBackdrop& backdrop();

    // The board, the seats' bets, the folded piles and the two pot views
    // (the board's and, for a hand run twice, the second board's).
    PokerTableCardsCollection* communityCardsCollection() const { return communityCardsCollection_.get(); }
    const QList<ChipView*>& playerChipViews() const { return playerChipViews_; }
    const QList<FoldCardsView*>& foldCardViews() const { return foldCardViews_; }
    PotsView* firstPotChipView() const { return firstPotChipView_.get(); }
    PotsView* r2tPotChipView() const { return r2tPotChipView_.get(); }
    // The bounty badge under the pot label, painted by the surface.
    PictureItem* dealerBounty() const { return dealerBounty_; }
    // The first chip view, or folded pile, carrying that seat index.
    ChipView* chipView(int seatIndex) const;
    FoldCardsView* foldCardsView(int seatIndex) const;
    // Chips on their way between seats and pots.
    QList<ChipView*> flyingChips() const;

    // The board from the table's snapshot (cleared without one).
    void updateBoard();
    // Every seat's bet emptied (the table's seat count of them).
    void clearBetAmounts();
    // The pot views placed for the hand (one board or two) and filled from
    // the table's pots.
    void updatePots();
    // The pot label reads the table's total pot and takes its width.
    void updatePotAmountLabel();
    // The bounty badge under the pot label, with that text.
    void showDealerBounty(const QString& text);
    void hideDealerBounty();
    // The seat's bet flies to the board's pots (1 s), the seat's chips empty.
    void moveChipsToPot(int seatIndex);
    // A won amount (the pot's own when none) flies from its pot to the seat
    // (0.7 s); the pot leaves the table's list as the chip leaves it.
    void showPotResult(int seatIndex, const tessaly::PotDetail& pot, std::optional<qint64> amount);
    // A bounty flies from the board's pots to the seat, or from the seat to
    // them.
    void animateBountyAward(int seatIndex, qint64 amount);
    void animateBountyCollect(int seatIndex, qint64 amount);

    static constexpr int chipsToPotMs = 1000;
    static constexpr int chipsToSeatMs = 700;
    static constexpr int chipRemovalMs = 100;

    // The window's pre-action strip, painted over the table; hidden until
    // the window's controls show it.
    PreBettingView* preActions() const { return preActions_.get(); }

    // The table's game and blinds, quiet on the felt under the board.
    TextItem* blindAndNameLabel() const { return blindAndNameLabel_; }
    // The game, limit and blinds over the board; its place follows its length,
    // so a language's longer words stay whole.
    void setBlindsLine(const QString& text);
    // A draw game's status, over the board.
    TextItem* tableTextDetailLabel() const { return tableTextDetailLabel_; }
    // The table's total pot, boxed, over the board.
    TextItem* potAmountLabel() const { return potAmountLabel_; }

    // The seat index each of the ten positions shows for a table's list of
    // positions: the position's index in the list, or noSeatTag.
    static PokerCustomLayout::PerCell<int> seatTags(const std::vector<tessaly::CellPosition>& positions);

protected:
    void paintUnder(QPainter& painter, const QRegion& region) override;
    void resizeEvent(QResizeEvent* event) override;

signals:
    // The seats the table uses were placed again, or others are used.
    void seatsPlaced();

private:
    void relayout();
    // The chips' and piles' places, from the chips' present widths.
    void placeChips();
    // The pots' badges at their anchors, with their amounts.
    void layPots();
    // A chip in flight to the seat's chips (0.7 s); the seat is drawn again
    // on arrival.
    void flyToSeat(ChipView* chip, int seatIndex);
    void placePotLabel();
    void placeBlindsLine();
    void placeBountyBadge();
    void applyFonts();

    qint64 tableID_;
    MacGameSize size_ = MacGameSize::medium;
    std::optional<int> activeIndex_;
    QList<PokerPlayerCell*> playerCells_;
    QList<ChipView*> playerChipViews_;
    QList<FoldCardsView*> foldCardViews_;
    // Per position: its player folded this round.
    PokerCustomLayout::PerCell<bool> folded_ = PokerCustomLayout::filled(false);
    qint64 seatCount_ = 0;
    // They go before the surface's items, taking theirs with them.
    std::unique_ptr<PokerTableCardsCollection> communityCardsCollection_;
    std::unique_ptr<PotsView> firstPotChipView_;
    std::unique_ptr<PotsView> r2tPotChipView_;
    PictureItem* dealerBounty_;
    PokerCustomLayout::Placement placement_;
    TextItem* blindAndNameLabel_;
    TextItem* tableTextDetailLabel_;
    TextItem* potAmountLabel_;
    TextAdvanceCache potLabelWidth_;
    std::optional<QPixmap> felt_;
    std::shared_ptr<const TableBackdrop> backdrop_;
    DeferredWhileCovered* whileCovered_;
    std::unique_ptr<ChipFlights> flights_;
    // It goes before the surface's items, taking its boxes with it.
    std::unique_ptr<PreBettingView> preActions_;
};

} // namespace varnel
