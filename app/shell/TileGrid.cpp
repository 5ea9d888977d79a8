/*
 * Splits a screen area into equal cells for table windows. The column and row counts come either
 * from a frame size or from forCount's search for the shape with the largest cells; cell and frame
 * then turn an index into a rectangle.
 */
#include "app/shell/TileGrid.h"

#include "app/shell/WindowPlacement.h"

#include <algorithm>

namespace varnel {

namespace {

int fitting(int room, int size)
{
    // At least one, even when the area is smaller than the frame or the size is zero, so nothing
    // later divides by zero.
    return size > 0 ? std::max(1, room / size) : 1;
}

} // namespace

TileGrid::TileGrid(const QRect& available, int columns, int rows)
    : available_(available), columns_(std::max(1, columns)), rows_(std::max(1, rows))
{
}

TileGrid::TileGrid(const QRect& available, QSize frame)
    : TileGrid(available, fitting(available.width(), frame.width()), fitting(available.height(), frame.height()))
{
}

TileGrid TileGrid::forCount(const QRect& available, int count, QSize least)
{
    const int mostColumns = fitting(available.width(), least.width());
    const int mostRows = fitting(available.height(), least.height());
    if (count >= mostColumns * mostRows)
        return TileGrid(available, mostColumns, mostRows);
    // For 4 tables of at least 640x480 on 1920x1080, up to 3 columns and 2 rows fit. One column
    // would need 4 rows and is skipped; 2x2 scales by 1.125 and 3x2 by 1.0, so 2x2 wins.
    int bestColumns = mostColumns;
    int bestRows = mostRows;
    double bestScale = -1;
    for (int columns = 1; columns <= mostColumns; ++columns) {
        // Rounded up, so a part-filled last row still counts.
        const int rows = std::max(1, (count + columns - 1) / columns);
        if (rows > mostRows)
            continue;
        // How much larger than the least size a frame of the table's
        // proportions grows in such a cell.
        const double scale = std::min(double(available.width() / columns) / std::max(1, least.width()),
                                      double(available.height() / rows) / std::max(1, least.height()));
        // At equal scale the grid with fewer cells wins.
        if (scale > bestScale || (scale == bestScale && columns * rows < bestColumns * bestRows)) {
            bestScale = scale;
            bestColumns = columns;
            bestRows = rows;
        }
    }
    return TileGrid(available, bestColumns, bestRows);
}

QRect TileGrid::cell(int index) const
{
    const int column = index % columns_;
    // An index past the last cell wraps round to the first.
    const int row = (index / columns_) % rows_;
    // Neighbours compute their shared edge alike, so no gap or overlap appears: 100 pixels in 3
    // parts give edges 0, 33, 66 and 100.
    const auto edge = [](int start, int length, int parts, int at) { return start + int(qint64(length) * at / parts); };
    const int left = edge(available_.left(), available_.width(), columns_, column);
    const int right = edge(available_.left(), available_.width(), columns_, column + 1);
    const int top = edge(available_.top(), available_.height(), rows_, row);
    const int bottom = edge(available_.top(), available_.height(), rows_, row + 1);
    return QRect(left, top, right - left, bottom - top);
}

QRect TileGrid::frame(int index, QSize least) const
{
    const QRect place = cell(index);
    return WindowPlacement::keptInside(QRect(place.topLeft(), place.size().expandedTo(least)), available_);
}

} // namespace varnel
