#pragma once

#include <QRect>
#include <QSize>

namespace varnel {

// The two-by-two grid that table windows are tiled on: the quarters of the
// screen's available area (the screen less its panels and docks), each the
// place of one window's frame, title bar and borders included.
class TileGrid {
public:
    enum class Cell { topLeft, topRight, bottomLeft, bottomRight };

    explicit TileGrid(const QRect& available) : available_(available) {}

    // The quarter of the area that is the cell.
    QRect cell(Cell cell) const;
    // A frame laid on the cell: the cell itself, or where a frame larger
    // than the cell (a table's least size on a small screen) starts at the
    // cell's corner and still lies wholly on the area.
    QRect frame(Cell cell, QSize least) const;

    // Where the newest of count table windows goes: the four cells in turn
    // for the first eight, then the two top cells by turns.
    static Cell cellForNewWindow(int count);
    // Where re-tiling puts the window at index (0-based) in opening order.
    static Cell cellForIndex(int index);

private:
    QRect available_;
};

} // namespace varnel
