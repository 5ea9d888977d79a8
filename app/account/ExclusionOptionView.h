#pragma once

#include "app/account/ExclusionMethod.h"
#include "app/controls/BaseView.h"

#include <functional>
#include <optional>

namespace varnel {

class LabelText;
class PokerImageView;

// One check row of the self-exclusion popup: a tick box and its sentence. A
// click (or Space) flips it and tells the owner.
class ExclusionOptionView : public BaseView {
    Q_OBJECT
public:
    explicit ExclusionOptionView(ExclusionMethod method, QWidget* parent = nullptr);

    std::optional<ExclusionMethod> method() const { return method_; }
    bool isOn() const { return isOn_; }
    void setOn(bool on);
    void setHandleOptionTapped(std::function<void()> handler) { handleOptionTapped_ = std::move(handler); }
    LabelText* textDescription() const { return textDescription_; }
    void localize() override;

    void toggle();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateAppearance();
    // The box for the state, and the row drawn at alpha.
    void showState(qreal alpha);

    std::optional<ExclusionMethod> method_;
    std::function<void()> handleOptionTapped_;
    bool isOn_ = false;
    PokerImageView* toggleIcon_;
    LabelText* textDescription_;
};

} // namespace varnel
