#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

class LabelText;

// A heading: a centred title with a thin bar along the bottom edge. The
// owner sets the text, the colours and the height.
class SectionTitleView : public BaseView {
    Q_OBJECT
public:
    explicit SectionTitleView(QWidget* parent = nullptr);

    LabelText* titleLabel() const { return titleLabel_; }
    BaseView* bottomSep() const { return bottomSep_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LabelText* titleLabel_;
    BaseView* bottomSep_;
};

} // namespace varnel
