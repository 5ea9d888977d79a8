#pragma once

namespace varnel {

class ItemCanvas;
class PaintedItem;

// A painted list whose rows the keyboard walks: the row it is on is what a
// screen reader hears as the focus while the list has it, one line one
// item, as a list view's current item.
class ItemCurrentRow {
public:
    virtual ~ItemCurrentRow() = default;
    // -1 for none.
    virtual int currentRow() const = 0;
};

// The row of the item the keyboard is on, where it is such a list; -1
// otherwise.
int currentRowOf(const PaintedItem* item);

// The item's current row changed: a reader is told of the new one while the
// item has the keyboard.
void tellCurrentRow(ItemCanvas& canvas, PaintedItem& item);

} // namespace varnel
