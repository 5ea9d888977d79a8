#pragma once

#include "app/table/MacGameSize.h"
#include "engine/foundation/Currency.h"

#include <QList>
#include <QRectF>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace varnel {

class ChipView;
class ItemCanvas;

// The chips in flight over a table surface, between the seats and the pots:
// items of the surface, under the pots. A chip starts over the place it
// leaves, moves on the animation clock and, once it has landed, rests hidden
// for the next flight: a hand's worth of them are kept, not as many as were
// ever in the air at once.
class ChipFlights {
public:
    explicit ChipFlights(ItemCanvas& surface) : surface_(surface) {}

    // A hidden chip of the surface's, kept for the flights to come.
    void rest(ChipView* chip);
    // A chip of that amount over a rectangle, below the seats' chips, as
    // large as the size class makes chips.
    ChipView* launch(const QRectF& from, qint64 amount, MacGameSize size,
                     const std::optional<tessaly::Currency>& currency);
    void fly(ChipView* chip, const QRectF& to, int ms, int removeAfterMs, std::function<void()> done = {});
    // To a seat's chips in ms; arrived runs when it lands. A seat without
    // chips of its own takes it at once, with no flight.
    void flyToSeat(ChipView* chip, const ChipView* seatChips, int ms, std::function<void()> arrived);
    // The chips in the air now.
    const QList<ChipView*>& inFlight() const { return flying_; }

    // What the flights' animations are named, for finding running ones.
    static constexpr const char* flightName = "varnel-chip-flight";

private:
    // Out of the air: hidden, and kept for the next flight.
    void land(ChipView* chip);

    ItemCanvas& surface_;
    QList<ChipView*> flying_;
    // Flight chips between flights, hidden, used again by the next.
    QList<ChipView*> resting_;
};

} // namespace varnel
