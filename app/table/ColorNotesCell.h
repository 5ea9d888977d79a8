#pragma once

#include "app/controls/PaintedItem.h"

#include <functional>

namespace varnel {

// One colour swatch of the player-notes popup, painted by the table's
// canvas: the colour's picture in the frame of the table-theme thumbnails,
// marked when it is the chosen colour. A click or Space/Return reports its
// colour index.
class ColorNotesCell : public PaintedItem {
public:
    ColorNotesCell();

    // The marker frame shows (applied by applySelection).
    bool selectedColor() const { return shownSelected_; }
    void setSelectedColor(bool selected) { selected_ = selected; }
    // Shows whether the swatch is the chosen one.
    void applySelection();
    // The colour index 0 to 11 the swatch shows.
    int colorIndex() const { return colorIndex_; }
    void localize() override;
    void setColorIndex(int index);
    // Where the swatch may show: the grid's place, which cuts it.
    void setClip(const QRectF& clip);

    std::function<void(int)> onClick;

    void paint(QPainter& painter) const override;
    // "chosen" for the chosen colour, read after the colour's name.
    QString accessibleText() const override;

private:
    int colorIndex_ = 0;
    bool selected_ = false;
    bool shownSelected_ = false;
    QRectF clip_;
};

} // namespace varnel
