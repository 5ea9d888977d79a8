#include "app/game/ChipFlights.h"

#include "app/controls/ClockAnimation.h"
#include "app/controls/ViewAnimation.h"
#include "app/controls/ViewChanges.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/PokerCustomLayout.h"
#include "app/table/ChipView.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/PotsView.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Scheduler.h"
#include "engine/table/ActiveTableModel.h"

namespace varnel {

ChipView* ChipFlights::launch(const QRectF& from, qint64 amount)
{
    const auto table = surface_.model();
    ChipView* chip = resting_.isEmpty() ? new ChipView(&surface_) : resting_.takeLast();
    chip->setObjectName(QStringLiteral("flyingChip"));
    const qreal height = PokerCustomLayout::chipHeight(surface_.gameSize());
    chip->setChipSize(height);
    chip->setAmount(amount, surfaceMetrics(surface_.gameSize()).chipAmountFont, table ? table->tableCurrency() : std::nullopt);
    // The chip keeps its own size: it starts where the view it leaves does.
    placeView(chip, QRectF(from.topLeft(), QSizeF(chip->preferredWidth(), height)).toAlignedRect());
    // Over the felt and the seats, under the pots: chips that reach a pot
    // slip beneath its badge instead of piling their amounts on it, and
    // under the seats' own chips and piles.
    chip->stackUnder(surface_.firstPotChipView());
    chip->show();
    flying_.append(chip);
    return chip;
}

void ChipFlights::fly(ChipView* chip, const QRectF& to, int ms, int removeAfterMs, std::function<void()> done)
{
    const QRect target(to.topLeft().toPoint(), chip->size());
    auto* flight = new ClockAnimation(chip, "geometry", chip->geometry(), target, ms, ViewAnimation::easeInEaseOut());
    // The flights live as long as their surface.
    QPointer<MacGameContainerView> surface(&surface_);
    ChipFlights* self = this;
    QPointer<ChipView> flying(chip);
    QObject::connect(flight, &ClockAnimation::finished, &surface_, [surface, self, flying, removeAfterMs, done = std::move(done)] {
        const auto remove = [surface, self, flying] {
            if (!flying || !surface)
                return;
            flying->hide();
            flying->setObjectName(QString());
            self->flying_.removeAll(flying);
            // A window that fell behind may have had many chips in the air
            // at once: it keeps a hand's worth of them, not all.
            if (self->resting_.size() < PokerCustomLayout::cellCount)
                self->resting_.append(flying);
            else
                flying->deleteLater();
        };
        if (removeAfterMs > 0)
            tessaly::Engine::current().scheduler().singleShot(removeAfterMs, flying, remove);
        else
            remove();
        if (done)
            done();
    });
    flight->start();
}

void ChipFlights::flyToSeat(ChipView* chip, int seatIndex)
{
    // Without a chip view the chip still flies, to the surface's corner.
    QRectF to;
    if (ChipView* seat = surface_.chipView(seatIndex)) {
        QRectF place(QPointF(), QSizeF(chip->size()));
        place.moveCenter(QRectF(seat->geometry()).center());
        to = place;
    }
    QPointer<MacGameContainerView> self(&surface_);
    fly(chip, to, MacGameContainerView::chipsToSeatMs, 0, [self, seatIndex] {
        if (!self)
            return;
        if (PokerPlayerCell* cell = self->playerCell(seatIndex))
            self->updatePlayerCell(cell, seatIndex);
    });
}

QList<ChipView*> ChipFlights::inFlight() const
{
    QList<ChipView*> chips;
    for (const QPointer<ChipView>& chip : flying_)
        if (chip)
            chips.append(chip);
    return chips;
}

} // namespace varnel
