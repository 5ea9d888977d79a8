#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace varnel {

// The two-by-two grid that table windows are tiled on. Cells are half the
// screen's width and half its height less 15 points, measured on the whole
// screen (not the part panels leave free); the top row keeps 30 points clear
// above it and the two rows meet in the middle.
class TileGrid {
public:
    enum class Cell { topLeft, topRight, bottomLeft, bottomRight };

    explicit TileGrid(const QRect& screen) : screen_(screen) {}

    QSize cellSize() const;
    // The top-left corner of a window placed in cell.
    QPoint origin(Cell cell) const;

    // Where the newest of count table windows goes: the four cells in turn
    // for the first eight, then the two top cells by turns.
    static Cell cellForNewWindow(int count);
    // Where re-tiling puts the window at index (0-based) in opening order.
    static Cell cellForIndex(int index);

private:
    QRect screen_;
};

} // namespace varnel
