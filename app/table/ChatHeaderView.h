#pragma once

#include "app/controls/ItemGroup.h"

#include <functional>

namespace varnel {

class ButtonItem;
class TextItem;

// The two tabs over the table's chat panel: the history tab (the dealer's
// lines, index 0) and the chat tab (index 1). The chat tab is there only when
// the site settings enable chat. The selected tab's title is in the accent
// colour, the other in white, over a gradient band.
//
// Items of the table surface, painted in its one paint: each tab is pressed
// by the pointer, or reached by Tab and pressed by Space or Return, and a
// screen reader hears a page tab named by its title, selected while shown.
// Hidden until shown.
class ChatHeaderView : public ItemGroup {
public:
    explicit ChatHeaderView(ItemCanvas& canvas, int z);

    ButtonItem* nameLabel() const { return nameLabel_; }
    ButtonItem* name2Label() const { return name2Label_; }
    TextItem* separator() const { return separator_; }

    qreal fontSize() const { return fontSize_; }
    // Restyles the tabs and reports the selected one.
    void setFontSize(qreal size);
    int selectedIndex() const { return selectedIndex_; }
    std::function<void(int)> selectedIndexChanged;

    // A tab was pressed: it becomes the selected one.
    void tappedFilter(int tag);
    void updateTabs();
    void localize();

    // Whether the site settings let players chat at tables.
    static bool chatEnabled();

protected:
    void place() override;
    bool showsWithGroup(const PaintedItem& item) const override;

private:
    class Band;

    Band* band_;
    ButtonItem* nameLabel_;
    ButtonItem* name2Label_;
    TextItem* separator_;
    bool chat_;
    qreal fontSize_ = 13;
    int selectedIndex_ = 0;
};

} // namespace varnel
