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

    // What lies on the screens as a table window opens, every rectangle a
    // frame or a part of one on the desktop.
    struct Desk {
        // Each screen's available area, the main screen's first.
        QList<QRect> areas;
        // The frames of the table windows shown, in their opening order.
        QList<QRect> tables;
        // The frames of the client's other windows shown (the lobby).
        QList<QRect> others;
        // What must stay in sight besides every title bar: the lobby's
        // header.
        QList<QRect> headers;
        // The bars in play: the betting bar and the leave and sit-out
        // buttons of the tables where the player sits.
        QList<QRect> bars;
        // The frames of the tables where the player holds cards.
        QList<QRect> inPlay;
        // The height of the window manager's title bars.
        int titleBar = 0;
    };

    // Where a new table window's frame goes: where it covers no bar in play,
    // no title bar (of a table or of another window) and no header, nor
    // anything of a table in play, and, where the screens have room, no
    // window at all. The places tried, in turn on each screen: the cells of
    // the grid that frames of its size tile; then cascading from the cells,
    // titleBar further right and down at each step; then against the edges
    // of the screen and of what lies on it. Where every place covers some,
    // the least harmful (see the source), the earliest of those.
    static QRect newTable(QSize frame, const Desk& desk);
};

} // namespace varnel
