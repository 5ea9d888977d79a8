#include "app/shell/TileGrid.h"

#include "app/shell/WindowPlacement.h"

namespace varnel {

QRect TileGrid::cell(Cell cell) const
{
    const bool right = cell == Cell::topRight || cell == Cell::bottomRight;
    const bool bottom = cell == Cell::bottomLeft || cell == Cell::bottomRight;
    // The right and bottom cells take the odd pixel.
    const int leftWidth = available_.width() / 2;
    const int topHeight = available_.height() / 2;
    return QRect(available_.left() + (right ? leftWidth : 0), available_.top() + (bottom ? topHeight : 0),
                 right ? available_.width() - leftWidth : leftWidth,
                 bottom ? available_.height() - topHeight : topHeight);
}

QRect TileGrid::frame(Cell cell, QSize least) const
{
    const QRect quarter = this->cell(cell);
    return WindowPlacement::keptInside(QRect(quarter.topLeft(), quarter.size().expandedTo(least)), available_);
}

TileGrid::Cell TileGrid::cellForNewWindow(int count)
{
    if (count >= 9)
        return count % 2 == 1 ? Cell::topLeft : Cell::topRight;
    return cellForIndex(count - 1);
}

TileGrid::Cell TileGrid::cellForIndex(int index)
{
    if (index >= 8)
        return index % 2 == 0 ? Cell::topLeft : Cell::topRight;
    switch (index % 4) {
    case 0:
        return Cell::topLeft;
    case 1:
        return Cell::topRight;
    case 2:
        return Cell::bottomLeft;
    default:
        return Cell::bottomRight;
    }
}

} // namespace varnel
