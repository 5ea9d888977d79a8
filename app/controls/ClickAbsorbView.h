#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

// Takes every mouse press, release and move that lands on it and does nothing
// with it, so the views below cannot be clicked or hovered. Keys and the wheel
// pass on as usual. The base of the popups, their box and the overlays.
class ClickAbsorbView : public BaseView {
    Q_OBJECT
public:
    explicit ClickAbsorbView(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace varnel
