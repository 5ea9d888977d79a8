#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

class LabelText;
class SwitchControl;

// A settings row: a text on the left and a switch on the right, on the dark
// background, rounded when the skin rounds corners. The text labels the
// switch for assistive tools (its buddy), which also hear the switch's name.
class ToggleView : public BaseView {
    Q_OBJECT
public:
    explicit ToggleView(QWidget* parent = nullptr);

    LabelText* label() const { return label_; }
    SwitchControl* onSwitch() const { return onSwitch_; }
    // The text shown, and the switch's name as a reader says it (the text
    // unless given).
    void setTitle(const QString& shown, const QString& spoken = QString());

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LabelText* label_;
    SwitchControl* onSwitch_;
};

} // namespace varnel
