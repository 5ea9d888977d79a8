#pragma once

#include "app/controls/ItemGroup.h"

#include <QRegion>
#include <QString>
#include <QtGlobal>

namespace varnel {

// The notice over a tournament table that waits for its first hand or sits
// in a break: the table dimmed, and a title and a minutes-and-seconds
// countdown in a dark box. It has no clock of its own; the window calls
// update() on every tick of the tournament clock.
//
// The veil and the box are items of the table surface
// (SurfaceLayer::pauseNotice), painted in its one paint: a tick that leaves
// the text as it was repaints nothing, a new second the box alone. The veil
// keeps the pointer from the table under it, as the notice's widget did,
// but not from the places left uncovered. Hidden until shown.
class PauseView : public ItemGroup {
public:
    explicit PauseView(ItemCanvas& canvas);

    // Shown while the table's pause time is above 0; a table that is not open
    // changes nothing.
    void update(qint64 tableID);
    // "Game starts in" before the first hand, else the break text, a line
    // break and the time as mm:ss of the hour.
    static QString text(qint64 gameStartsIn, qint64 pauseTime);

    // The places on the canvas where neither the veil nor the box lies, so
    // that what stands there shows and takes the pointer as if no notice were
    // shown (the window's buttons).
    void setUncovered(const QRegion& places);

    // The box's text, as a screen reader reads it.
    const QString& countdown() const;
    PaintedItem* veil() const;
    PaintedItem* box() const;

    // The box in a notice of that size: centred, its bottom 100 above the
    // middle.
    static QRect boxFrame(const QSize& notice);

protected:
    void place() override;

private:
    class Veil;
    class Box;

    Veil* veil_;
    Box* box_;
};

} // namespace varnel
