#pragma once

#include "app/controls/PaintedItem.h"

#include <QColor>
#include <QFont>
#include <QList>

namespace varnel {

// The discard counts of a seat in draw games, painted by the table's
// surface: a pill of cells, one per draw, the running draw's in red. Hidden
// without counts.
class DrawCountsItem : public PaintedItem {
public:
    DrawCountsItem();

    const QList<int>& values() const { return values_; }
    int activeIndex() const { return activeIndex_; }
    // The counts and the highlighted one (-1: none); shown while there are
    // counts.
    void setValues(const QList<int>& values, int activeIndex);
    const QFont& cellFont() const { return font_; }
    void setCellFont(const QFont& font);

    // The cell's colour and place, as a row of equal cells laid over the
    // pill; nothing out of range.
    QColor cellColour(int index) const;
    QRect cellRect(int index) const;

    void paint(QPainter& painter) const override;

private:
    QList<int> values_;
    int activeIndex_ = -1;
    QFont font_;
};

} // namespace varnel
