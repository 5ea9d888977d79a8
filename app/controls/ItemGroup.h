#pragma once

#include "app/controls/ItemCanvas.h"

#include <QPointer>
#include <QRect>

#include <memory>
#include <vector>

namespace varnel {

class PaintedItem;

// Items of one canvas that move, show and hide together, as the children of
// a panel widget did (a row of buttons, a box of lines), with no widget of
// their own. The group owns its items and takes them from the canvas as it
// goes; a group whose canvas went first does nothing more.
class ItemGroup {
public:
    explicit ItemGroup(ItemCanvas& canvas);
    virtual ~ItemGroup();
    ItemGroup(const ItemGroup&) = delete;
    ItemGroup& operator=(const ItemGroup&) = delete;

    // The group's place on the canvas: its items lie in it.
    const QRect& geometry() const { return place_; }
    void setGeometry(const QRect& rect);
    // Hidden until shown.
    bool isVisible() const { return shown_; }
    // A group with more than items (a widget beside them) shows that too.
    virtual void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

protected:
    // None once the canvas has gone.
    ItemCanvas* canvas() const { return canvas_; }
    // Puts the item on the canvas as one of the group's, hidden until the
    // group shows.
    template <class Item>
    Item* add(std::unique_ptr<Item> item)
    {
        Item* added = canvas_->add(std::move(item));
        added->setVisible(false);
        items_.push_back(added);
        return added;
    }
    // Lays the items out in geometry(), on a new place; the canvas is there.
    virtual void place() = 0;
    // Whether the item shows while the group does: all of them, unless told.
    virtual bool showsWithGroup(const PaintedItem&) const { return true; }

private:
    QPointer<ItemCanvas> canvas_;
    std::vector<PaintedItem*> items_;
    QRect place_;
    bool shown_ = false;
};

} // namespace varnel
