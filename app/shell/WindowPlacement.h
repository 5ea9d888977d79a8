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

    // A frame where it covers nothing of the kept rectangles (the tables
    // where the player holds cards): its preferred place (kept on the area)
    // when that covers none, else the nearest place on the area that covers
    // none; where every place covers some, the one covering least, the
    // nearest of those.
    static QRect clearOf(const QRect& preferred, const QRect& area, const QList<QRect>& kept);

    // Where a new table window's frame goes, given the frames of the table
    // windows open (tables, in their opening order) and of those where the
    // player holds cards (inPlay): the first cell, of the grid that frames
    // of its size tile, that no table lies in; else the first place
    // cascading from the cells, titleBar further right and down at each
    // step, that covers no table's title bar and nothing of a table in
    // play; else the place covering least of those.
    static QRect newTable(QSize frame, const QRect& area, const QList<QRect>& tables, const QList<QRect>& inPlay,
                          int titleBar);
};

} // namespace varnel
