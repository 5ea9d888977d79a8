#pragma once

#include <QRect>
#include <QSize>

namespace varnel {

// The grid that table windows are tiled on: cells side by side over the
// screen's available area (the screen less its panels and docks), row by
// row from the top left, each the place of one window's frame, title bar and
// borders included.
class TileGrid {
public:
    // As many columns and rows as the area holds frames of that size side
    // by side (one at least of each), sharing the area evenly.
    TileGrid(const QRect& available, QSize frame);
    // At least count cells, each holding a frame of the least size, shaped
    // so that the frames laid on them are the largest a table's proportions
    // (least's) allow; where the area holds fewer, as many as it holds.
    static TileGrid forCount(const QRect& available, int count, QSize least);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int count() const { return columns_ * rows_; }
    // Cell index, row by row; the last column and row take the odd pixels.
    QRect cell(int index) const;
    // A frame laid on the cell: the cell itself, or where a frame larger
    // than the cell (a table's least size on a small screen) starts at the
    // cell's corner and still lies wholly on the area.
    QRect frame(int index, QSize least) const;

private:
    TileGrid(const QRect& available, int columns, int rows);

    QRect available_;
    int columns_ = 1;
    int rows_ = 1;
};

} // namespace varnel
