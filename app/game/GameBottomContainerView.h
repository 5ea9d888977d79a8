#pragma once

#include "app/controls/BaseView.h"

#include <QRect>

#include <functional>

namespace varnel {

class Button;

// The bar under the table: the straddle check box. It only reports the
// player's choice; the window sends it and decides when the box is offered.
class GameBottomContainerView : public BaseView {
    Q_OBJECT
public:
    explicit GameBottomContainerView(QWidget* parent = nullptr);

    Button* sitoutCheckBox() const { return sitoutCheckBox_; }
    // Called with the new state after every click.
    std::function<void(bool)> onStraddleClick;
    bool showStraddleButton() const { return showStraddleButton_; }
    // The check box is hidden exactly when the flag is false.
    void setShowStraddleButton(bool show);
    bool straddleEnabled() const { return straddleEnabled_; }
    void toggleStraddle();
    // The check box keeps to the bar's lower left corner, whatever its size.
    static QRect checkBoxFrame(const QSize& bar);
    void localize() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateCheckImage();

    Button* sitoutCheckBox_;
    bool showStraddleButton_ = false;
    bool straddleEnabled_ = false;
};

} // namespace varnel
