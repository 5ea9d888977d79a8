#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

class LabelText;

// A titled box for the account and cashier forms: a dark header strip 30 high
// with the title, on the light grey box. Subclasses put their form below the
// strip.
class SettingContainerView : public BaseView {
    Q_OBJECT
public:
    explicit SettingContainerView(QWidget* parent = nullptr);

    BaseView* topHeaderView() const { return topHeaderView_; }
    LabelText* nameLabel() const { return nameLabel_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    BaseView* topHeaderView_;
    LabelText* nameLabel_;
};

} // namespace varnel
