#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

class ClickableAspectImage;
class LabelText;

// One half of the lobby's currency switch: the currency's icon, which takes
// the click, and its code.
class CurrencyButton : public BaseView {
    Q_OBJECT
public:
    explicit CurrencyButton(QWidget* parent = nullptr);

    ClickableAspectImage* image() const { return image_; }
    LabelText* textLabel() const { return textLabel_; }

    bool isSelected() const { return isSelected_; }
    void setSelected(bool selected) { isSelected_ = selected; }
    void updateTextColor();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ClickableAspectImage* image_;
    LabelText* textLabel_;
    bool isSelected_ = false;
};

} // namespace varnel
