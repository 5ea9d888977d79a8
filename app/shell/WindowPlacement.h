#pragma once

#include <QList>
#include <QRect>

namespace varnel {

// Where windows go on the screens: pure geometry, given each screen's
// available area (the screen less its panels and docks).
class WindowPlacement {
public:
    // A frame of this size centred on the area; one larger than the area
    // keeps its top-left corner (title bar and menu) inside it.
    static QRect centred(QSize frameSize, const QRect& available);

    // A frame of this size with its lower-left corner on the area's centre,
    // moved (not resized) as far as it must to lie wholly on the area: a
    // frame taller than half the area would put its title bar above it.
    static QRect lowerLeftAtCentre(QSize frameSize, const QRect& available);

    // The frame itself when it lies wholly on one screen; otherwise moved
    // (not resized) onto the screen it overlaps most, or the first screen
    // when it overlaps none, as far inside as its size allows.
    static QRect broughtBack(const QRect& frame, const QList<QRect>& available);

    // The frame moved (not resized) as far as it must to lie wholly on the
    // area; one larger than the area keeps its top-left corner on it.
    static QRect keptInside(QRect frame, const QRect& area);
};

} // namespace varnel
