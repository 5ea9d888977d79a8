#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

class AspectFitImage;
class BetButton;

// One tip option of the dealer popup: a square preview of the picture the
// tip would bring, and under it the button with the price.
class DealerOptionView : public BaseView {
    Q_OBJECT
public:
    explicit DealerOptionView(QWidget* parent = nullptr);
    ~DealerOptionView() override;

    BetButton* button() const { return button_; }
    AspectFitImage* imageView() const { return imageView_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    BetButton* button_;
    AspectFitImage* imageView_;
};

} // namespace varnel
