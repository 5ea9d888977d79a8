#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

class LabelText;

// One balance row of the lobby's profile panel: a caption, its amount and a
// divider along the bottom that the owner hides on the last row.
class LobbyProfileViewCell : public BaseView {
    Q_OBJECT
public:
    static constexpr int rowHeight = 38;

    explicit LobbyProfileViewCell(QWidget* parent = nullptr);

    LabelText* mainLabel() const { return mainLabel_; }
    LabelText* amountLabel() const { return amountLabel_; }
    BaseView* separatorLine() const { return separatorLine_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LabelText* mainLabel_;
    LabelText* amountLabel_;
    BaseView* separatorLine_;
};

} // namespace varnel
