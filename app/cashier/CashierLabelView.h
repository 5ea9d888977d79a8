#pragma once

#include "app/controls/BaseView.h"

namespace varnel {

class Button;
class LabelText;

// The four columns of the cashier history (date, description, amount,
// status): the column titles in the header look, or one transaction in the
// row look, where a pending transaction shows a cancel button under its
// status.
class CashierLabelView : public BaseView {
    Q_OBJECT
public:
    // The cancel button's least height, and the room between it and the
    // status over it.
    static constexpr int minimumCancelHeight = 24;
    static constexpr int cancelGap = 2;

    explicit CashierLabelView(QWidget* parent = nullptr);

    LabelText* dateLbl() const { return dateLbl_; }
    LabelText* typeLbl() const { return typeLbl_; }
    LabelText* amountLbl() const { return amountLbl_; }
    LabelText* statusLbl() const { return statusLbl_; }
    Button* cancelWithdraw() const { return cancelWithdraw_; }

    bool isCell() const { return cell_; }
    // The row look: smaller type, the status in the inactive colour on the
    // right; the header look keeps the column titles.
    void setCell(bool cell);
    bool withdrawalPending() const { return withdrawalPending_; }
    // Shows the cancel button and lifts the status to make room for it.
    void setWithdrawalPending(bool pending);

    // The column titles (header look only).
    void localize() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyFonts();
    void place();

    LabelText* dateLbl_;
    LabelText* typeLbl_;
    LabelText* amountLbl_;
    LabelText* statusLbl_;
    Button* cancelWithdraw_;
    bool cell_ = false;
    bool withdrawalPending_ = false;
};

} // namespace varnel
