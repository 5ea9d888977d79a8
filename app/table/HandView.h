#pragma once

#include "app/controls/BaseView.h"
#include "app/controls/Pressable.h"

#include <functional>

namespace varnel {

class AspectFitImage;
class LabelText;

// A hand number beside a star; a click runs onClick, and so do Space and
// Enter while it has the focus. The window owns two: the current hand's and
// the previous hand's.
class HandView : public BaseView, public Pressable {
    Q_OBJECT
public:
    explicit HandView(QWidget* parent = nullptr);

    std::function<void()> onClick;
    LabelText* label() const { return label_; }
    AspectFitImage* image() const { return image_; }
    void press() override;
    // The badge without an action is only a number.
    QAccessible::Role pressableRole() const override { return onClick ? QAccessible::Button : QAccessible::StaticText; }

    bool positionIsLeft() const { return positionIsLeft_; }
    // The star goes to the left end (text aligned left) or the right end.
    void setPositionIsLeft(bool left);
    void themeChange();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updatePosition();

    AspectFitImage* image_;
    LabelText* label_;
    bool positionIsLeft_ = false;
};

} // namespace varnel
