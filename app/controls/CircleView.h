#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

// A view kept round: its corners follow half its height at every resize.
class CircleView : public BaseView {
    Q_OBJECT
public:
    using BaseView::BaseView;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace varnel
