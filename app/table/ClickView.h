#pragma once

#include "app/controls/BaseView.h"

#include <functional>

namespace varnel {

// A view that hands a mouse-up (or Space and Return while it has focus) to
// its owner with its tag.
class ClickView : public BaseView {
    Q_OBJECT
public:
    explicit ClickView(QWidget* parent = nullptr);

    std::function<void(int)> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace varnel
