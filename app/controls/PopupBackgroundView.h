#pragma once

#include "app/controls/ClickAbsorbView.h"
#include "app/controls/ShadowView.h"

class QPainter;

namespace varnel {

// The box of a popup: a vertical gradient from the skin's divider colour
// (bottom) to its navigation colour (top) at 0.9 opacity, a one-point divider
// border, rounded corners when the skin rounds them, and a drop shadow.
class PopupBackgroundView : public ClickAbsorbView {
    Q_OBJECT
public:
    explicit PopupBackgroundView(QWidget* parent = nullptr);

    const QColor& bottomColor() const { return bottom_; }
    const QColor& topColor() const { return top_; }

    // The box in the skin's look over that place, without its shadow: what a
    // popup painted by a canvas draws too.
    static void paintBox(QPainter& painter, const QRectF& place);
    // The skin's corner radius and the shadow under the box.
    static qreal cornerRadius();
    static ShadowView::Shape shadow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor bottom_;
    QColor top_;
};

} // namespace varnel
