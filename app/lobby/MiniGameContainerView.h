#pragma once

#include "app/controls/BaseView.h"
#include "app/lobby/LobbyPreviewSeats.h"
#include "engine/foundation/Currency.h"

#include <QList>

#include <optional>

namespace varnel {

class AspectFillImage;
class LabelText;
class MiniChipView;
class MiniPlayerCell;

// The lobby's miniature table: the table picture, the buy-in range in its
// middle and ten seat cells around it with their chips, placed as the table
// window places its seats and chips.
class MiniGameContainerView : public BaseView {
    Q_OBJECT
public:
    explicit MiniGameContainerView(QWidget* parent = nullptr);

    // One per cell position a to j.
    const QList<MiniPlayerCell*>& playerCells() const { return playerCells_; }
    // One per cell position, under its seat; empty until given an amount.
    const QList<MiniChipView*>& chips() const { return chips_; }
    // The chips of a cell: an amount of the seat's, in that currency.
    void setChipAmount(int cell, qint64 amount, const std::optional<tessaly::Currency>& currency);
    LabelText* centerLabel() const { return centerLabel_; }
    // "Buy in range" over the range text.
    void setBuyInRange(const QString& range);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeChip(int cell);

    QList<MiniPlayerCell*> playerCells_;
    QList<MiniChipView*> chips_;
    std::array<std::optional<QPointF>, LobbyPreviewSeats::cellCount> chipCentres_{};
    LabelText* centerLabel_;
    AspectFillImage* backgroundImageView_;
};

} // namespace varnel
