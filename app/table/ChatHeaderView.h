#pragma once

#include "app/controls/BaseView.h"

#include <functional>

namespace varnel {

class Button;

// The two tabs over the table's chat panel: the history tab (the dealer's
// lines, index 0) and the chat tab (index 1). The chat tab is there only when
// the site settings enable chat. The selected tab's title is in the accent
// colour, the other in white.
class ChatHeaderView : public BaseView {
    Q_OBJECT
public:
    explicit ChatHeaderView(QWidget* parent = nullptr);

    Button* nameLabel() const { return nameLabel_; }
    Button* name2Label() const { return name2Label_; }
    BaseView* separator() const { return separator_; }

    qreal fontSize() const { return fontSize_; }
    // Restyles the tabs and reports the selected one.
    void setFontSize(qreal size);
    int selectedIndex() const { return selectedIndex_; }
    std::function<void(int)> selectedIndexChanged;

    // A tab was pressed: it becomes the selected one.
    void tappedFilter(int tag);
    void updateTabs();
    void localize() override;

    // Whether the site settings let players chat at tables.
    static bool chatEnabled();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    Button* nameLabel_;
    Button* name2Label_;
    BaseView* separator_;
    qreal fontSize_ = 13;
    int selectedIndex_ = 0;
};

} // namespace varnel
