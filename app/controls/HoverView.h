#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

// A plain area that darkens under the pointer and lights up in the accent
// colour while pressed. It reports nothing: subclasses react to clicks.
class HoverView : public BaseView {
    Q_OBJECT
public:
    explicit HoverView(QWidget* parent = nullptr);

    bool isMouseInside() const { return mouseInside_; }
    bool isMouseDown() const { return mouseDown_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool mouseInside_ = false;
    bool mouseDown_ = false;
};

} // namespace varnel
