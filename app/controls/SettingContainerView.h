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
    // The strip's title, in a font small enough to show it whole.
    void setTitle(const QString& title);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitTitle();

    BaseView* topHeaderView_;
    LabelText* nameLabel_;
};

} // namespace varnel
