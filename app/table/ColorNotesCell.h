#pragma once

#include "app/controls/SkinSettingItem.h"

#include <functional>

namespace varnel {

// One colour swatch of the player-notes popup: the colour's picture in the
// frame of the table-theme thumbnails, marked when it is the chosen colour.
// A click or Space/Return reports its colour index.
class ColorNotesCell : public SkinSettingItem {
    Q_OBJECT
public:
    explicit ColorNotesCell(QWidget* parent = nullptr);

    bool selectedColor() const { return selectedSkinSetting(); }
    void setSelectedColor(bool selected) { selected_ = selected; }
    // Shows whether the swatch is the chosen one.
    void applySelection();
    // The colour index 0 to 11 the swatch shows.
    int colorIndex() const { return colorIndex_; }
    void setColorIndex(int index);

    std::function<void(int)> onClick;

private:
    int colorIndex_ = 0;
    bool selected_ = false;
};

} // namespace varnel
