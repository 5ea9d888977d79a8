#include "app/game/ChipFlights.h"

#include "app/controls/ClockAnimation.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/ViewAnimation.h"
#include "app/game/PokerCustomLayout.h"
#include "app/table/ChipView.h"
#include "app/table/SurfaceLayer.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Scheduler.h"

#include <QPointer>

namespace varnel {

void ChipFlights::rest(ChipView* chip)
{
    // Over the felt, the board and the seats, under the pots: chips that
    // reach a pot slip beneath its badge instead of piling their amounts on
    // it, and under the seats' own chips and piles.
    chip->setZ(SurfaceLayer::chipFlights);
    chip->setVisible(false);
    resting_.append(chip);
}

ChipView* ChipFlights::launch(const QRectF& from, qint64 amount, MacGameSize size,
                              const std::optional<tessaly::Currency>& currency)
{
    if (resting_.isEmpty())
        rest(surface_.add(std::make_unique<ChipView>()));
    ChipView* chip = resting_.takeLast();
    const qreal height = PokerCustomLayout::chipHeight(size);
    chip->setChipSize(height);
    chip->setAmount(amount, surfaceMetrics(size).chipAmountFont, currency);
    // The chip keeps its own size: it starts where the place it leaves does.
    chip->setRect(QRectF(QRectF(from.topLeft(), QSizeF(chip->preferredWidth(), height)).toAlignedRect()));
    chip->setVisible(true);
    flying_.append(chip);
    return chip;
}

void ChipFlights::fly(ChipView* chip, const QRectF& to, int ms, int removeAfterMs, std::function<void()> done)
{
    // Whole pixels on every frame, as the chips always moved.
    const QRect from = chip->rect().toAlignedRect();
    const QRect target(to.topLeft().toPoint(), from.size());
    // A chip that draws nothing (its amount in a currency the skin does not
    // know) shows nothing on its way: it lands at once, and no frame of the
    // clock is spent moving it.
    if (chip->paintedRect().isEmpty()) {
        chip->setRect(QRectF(target));
        land(chip);
        if (done)
            done();
        return;
    }
    auto* flight = new ClockAnimation(
        &surface_, [chip](const QVariant& place) { chip->setRect(QRectF(place.toRect())); }, from, target, ms,
        ViewAnimation::easeInEaseOut());
    flight->setObjectName(QString::fromLatin1(flightName));
    // The flights end with their surface, which owns them and their chips.
    ChipFlights* self = this;
    QPointer<ItemCanvas> surface(&surface_);
    QObject::connect(flight, &ClockAnimation::finished, &surface_, [surface, self, chip, removeAfterMs, done = std::move(done)] {
        const auto remove = [surface, self, chip] {
            if (surface)
                self->land(chip);
        };
        if (removeAfterMs > 0)
            tessaly::Engine::current().scheduler().singleShot(removeAfterMs, surface.data(), remove);
        else
            remove();
        if (done)
            done();
    });
    flight->start();
}

void ChipFlights::land(ChipView* chip)
{
    if (!flying_.removeOne(chip))
        return;
    chip->setVisible(false);
    // A window that fell behind may have had many chips in the air at once:
    // it keeps a hand's worth of them, not all.
    if (resting_.size() < PokerCustomLayout::cellCount)
        resting_.append(chip);
    else
        surface_.remove(chip);
}

void ChipFlights::flyToSeat(ChipView* chip, const ChipView* seatChips, int ms, std::function<void()> arrived)
{
    // A seat without chips of its own has nowhere to take them: the seat
    // is drawn with what it won at once, and nothing crosses the table.
    if (!seatChips) {
        land(chip);
        arrived();
        return;
    }
    QRectF to(QPointF(), chip->rect().size());
    to.moveCenter(seatChips->rect().center());
    fly(chip, to, ms, 0, std::move(arrived));
}

} // namespace varnel
