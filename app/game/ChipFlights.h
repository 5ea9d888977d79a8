#pragma once

#include <QList>
#include <QRectF>
#include <QtGlobal>

#include <functional>

namespace varnel {

class ChipView;
class MacGameContainerView;

// The chips in flight over a table surface, between the seats and the pots:
// items of the surface, under the pots. A chip starts over the place it
// leaves, moves on the animation clock and, once it has landed, rests hidden
// for the next flight: a hand's worth of them are kept, not as many as were
// ever in the air at once.
class ChipFlights {
public:
    explicit ChipFlights(MacGameContainerView& surface) : surface_(surface) {}

    // A hidden chip of the surface's, kept for the flights to come.
    void rest(ChipView* chip);
    // A chip of that amount over a rectangle, below the seats' chips.
    ChipView* launch(const QRectF& from, qint64 amount);
    void fly(ChipView* chip, const QRectF& to, int ms, int removeAfterMs, std::function<void()> done = {});
    // To the seat's chips (0.7 s); the seat is drawn again on arrival. A
    // seat without chips of its own takes it at once, with no flight.
    void flyToSeat(ChipView* chip, int seatIndex);
    // The chips in the air now.
    const QList<ChipView*>& inFlight() const { return flying_; }

    // What the flights' animations are named, for finding running ones.
    static constexpr const char* flightName = "varnel-chip-flight";

private:
    // Out of the air: hidden, and kept for the next flight.
    void land(ChipView* chip);

    MacGameContainerView& surface_;
    QList<ChipView*> flying_;
    // Flight chips between flights, hidden, used again by the next.
    QList<ChipView*> resting_;
};

} // namespace varnel
