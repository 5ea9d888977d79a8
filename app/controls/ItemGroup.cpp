/*
 * Keeps a group's rectangle and shown flag and passes changes to its items, as long as the guarded
 * canvas pointer is set.
 */
#include "app/controls/ItemGroup.h"

#include "app/controls/PaintedItem.h"

namespace varnel {

ItemGroup::ItemGroup(ItemCanvas& canvas) : canvas_(&canvas) {}

ItemGroup::~ItemGroup()
{
    if (!canvas_)
        return;
    for (PaintedItem* item : items_)
        canvas_->remove(item);
}

void ItemGroup::setGeometry(const QRect& rect)
{
    // A first call with a null rect equals the default place, so nothing is laid out.
    if (rect == place_)
        return;
    place_ = rect;
    if (canvas_)
        place();
}

void ItemGroup::setVisible(bool visible)
{
    shown_ = visible;
    if (!canvas_)
        return;
    for (PaintedItem* item : items_)
        item->setVisible(visible && showsWithGroup(*item));
}

} // namespace varnel
