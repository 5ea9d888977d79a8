#pragma once

#include "app/controls/FittingImage.h"

#include <functional>

namespace varnel {

// An image that runs its action when clicked (or, with the keyboard focus,
// on Space), with the hand cursor while it has an action.
class ClickableAspectImage : public AspectFitImage {
    Q_OBJECT
public:
    using AspectFitImage::AspectFitImage;

    void setAction(std::function<void()> action);
    bool hasAction() const { return bool(action_); }
    bool isInside() const { return inside_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void run();

    std::function<void()> action_;
    bool inside_ = false;
};

} // namespace varnel
