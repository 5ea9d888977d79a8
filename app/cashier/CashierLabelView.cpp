/*
 * Lays out four labels and a cancel button in columns, serving both as the header and as a row of
 * the history. It starts in the header look with the column titles; setCell() switches it to the
 * row look, after which the owner supplies the texts. Resizing and the changes of look or pending
 * state all end in place(), which computes every rectangle from the current size and status text.
 */
#include "app/cashier/CashierLabelView.h"

#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"

#include <algorithm>

namespace varnel {

CashierLabelView::CashierLabelView(QWidget* parent)
    : BaseView(parent),
      dateLbl_(new LabelText(this)),
      typeLbl_(new LabelText(this)),
      amountLbl_(new LabelText(this)),
      statusLbl_(new LabelText(this)),
      cancelWithdraw_(new Button(this))
{
    const QColor textColor = tessaly::Skin::shared().config().colors.textColor;
    for (LabelText* label : {dateLbl_, typeLbl_, amountLbl_, statusLbl_}) {
        label->setTextFormat(Qt::PlainText);
        label->setTextColor(textColor);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // After the loop on purpose, since the loop gives all four labels the common text colour.
    statusLbl_->setTextColor(tessaly::Colors::accentText());
    applyFonts();
    localize();

    cancelWithdraw_->setObjectName(QStringLiteral("cancelWithdraw"));
    cancelWithdraw_->applyType(MacButtonType::destructive);
    cancelWithdraw_->setTitle(tessaly::LocalizationKeys::cancel(), Qt::white, 10, 18);
    cancelWithdraw_->setAnimate(false);
    cancelWithdraw_->hide();
}

void CashierLabelView::setCell(bool cell)
{
    cell_ = cell;
    applyFonts();
    if (cell_) {
        dateLbl_->setWordWrap(true);
        statusLbl_->setTextColor(tessaly::Colors::inactiveText());
        statusLbl_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    place();
}

void CashierLabelView::setWithdrawalPending(bool pending)
{
    withdrawalPending_ = pending;
    cancelWithdraw_->setVisible(pending);
    // Also picks up a status text set just before: setting a label's text directly does not run
    // place(), so a row sets its texts first and then calls this.
    place();
}

void CashierLabelView::localize()
{
    // A row's labels hold a transaction's texts, which the column titles must not overwrite.
    if (cell_)
        return;
    using Keys = tessaly::LocalizationKeys;
    dateLbl_->setText(Keys::date());
    typeLbl_->setText(Keys::type());
    amountLbl_->setText(Keys::amount());
    statusLbl_->setText(Keys::status());
    place();
}

void CashierLabelView::applyFonts()
{
    const QFont font = tessaly::Fonts::customFont(cell_ ? 10 : 12);
    for (LabelText* label : {dateLbl_, typeLbl_, amountLbl_, statusLbl_})
        label->setFont(font);
}

void CashierLabelView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    place();
}

// Date, description and amount take 20, 37 and 15 percent of the width, with gaps of 8, and the
// status is centred 40 from the right edge. At a width of 400 the columns start at 8, 96 and 252,
// the amount ends at 312, and the status is centred on 360.
void CashierLabelView::place()
{
    const int w = width();
    const int h = height();
    const int dateWidth = qRound(0.2 * w);
    const int typeWidth = qRound(0.37 * w);
    const int amountWidth = qRound(0.15 * w);
    dateLbl_->setGeometry(8, 0, dateWidth, h);
    typeLbl_->setGeometry(8 + dateWidth + 8, 0, typeWidth, h);
    amountLbl_->setGeometry(8 + dateWidth + 8 + typeWidth + 8, 0, amountWidth, h);
    const QSize status = statusLbl_->sizeHint();
    // Twice the distance from the centre to the right edge, so the widest status, 80, just reaches
    // the edge and does not cross it.
    const int statusWidth = std::min(status.width(), 2 * 40);
    const int centreX = w - 40;
    if (!withdrawalPending_) {
        statusLbl_->setGeometry(centreX - statusWidth / 2, (h - status.height()) / 2, statusWidth, status.height());
        return;
    }
    // The status and the cancel button under it are centred in the row as
    // one: the button as tall as a pressable control needs and wide enough
    // for its title, never squeezed under the status.
    const QSize title = MacButton::naturalSize(cancelWithdraw_->text(), cancelWithdraw_->titleFont(), std::nullopt);
    // A status 50 wide over a title 30 wide and 18 high gives a button of 62 by 24.
    const QSize cancel(std::max(statusWidth, title.width()) + 12, std::max(minimumCancelHeight, title.height()));
    // In a row 50 high with a status 14 high and a button 24 high, 10 are left over, so the status
    // starts at 5 and the button at 21. In a row too low for both, the pair starts at 0 and runs
    // over the bottom, keeping the status visible.
    const int top = std::max(0, (h - status.height() - cancelGap - cancel.height()) / 2);
    const QRect statusRect(centreX - statusWidth / 2, top, statusWidth, status.height());
    statusLbl_->setGeometry(statusRect);
    // A longer title keeps the button inside the row.
    const int cancelLeft = std::min(centreX - cancel.width() / 2, w - 4 - cancel.width());
    cancelWithdraw_->setGeometry(QRect(QPoint(cancelLeft, statusRect.bottom() + 1 + cancelGap), cancel));
}

} // namespace varnel
