#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

class LabelText;
class SwitchControl;

// A settings row: a text on the left and a switch on the right, on the dark
// background, rounded when the skin rounds corners. The switch is named after
// the text for assistive tools.
class ToggleView : public BaseView {
    Q_OBJECT
public:
    explicit ToggleView(QWidget* parent = nullptr);

    LabelText* label() const { return label_; }
    SwitchControl* onSwitch() const { return onSwitch_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    LabelText* label_;
    SwitchControl* onSwitch_;
};

} // namespace varnel
