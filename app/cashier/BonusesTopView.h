#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

class LabelText;

// The three column titles over the bonuses or tickets list; the dialog sets
// their texts.
class BonusesTopView : public BaseView {
    Q_OBJECT
public:
    explicit BonusesTopView(QWidget* parent = nullptr);

    LabelText* leftLabel() const { return leftLabel_; }
    LabelText* middleLabel() const { return middleLabel_; }
    LabelText* rightLabel() const { return rightLabel_; }
    // Lays the labels out for their texts.
    void place();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LabelText* leftLabel_;
    LabelText* middleLabel_;
    LabelText* rightLabel_;
};

} // namespace varnel
