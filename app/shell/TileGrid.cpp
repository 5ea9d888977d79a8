#include "app/shell/TileGrid.h"

namespace varnel {

QSize TileGrid::cellSize() const
{
    return QSize(screen_.width() / 2, screen_.height() / 2 - 15);
}

QPoint TileGrid::origin(Cell cell) const
{
    const int w = screen_.width();
    const int h = screen_.height();
    const bool right = cell == Cell::topRight || cell == Cell::bottomRight;
    const bool bottom = cell == Cell::bottomLeft || cell == Cell::bottomRight;
    const int x = right ? w / 2 : 0;
    // The top row ends 30 points below the screen's top edge; the bottom
    // row starts where the top row ends.
    const int y = bottom ? h - cellSize().height() : h - 2 * cellSize().height();
    return screen_.topLeft() + QPoint(x, y);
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
