/*
 * Places three column titles at the left, centre and right of a strip, from the natural widths of
 * their texts. Here only a resize calls place, so whoever sets new texts has to call it too.
 */
#include "app/cashier/BonusesTopView.h"

#include "app/controls/LabelText.h"

namespace varnel {

BonusesTopView::BonusesTopView(QWidget* parent)
    : BaseView(parent),
      leftLabel_(new LabelText(QString(), this)),
      middleLabel_(new LabelText(QString(), this)),
      rightLabel_(new LabelText(QString(), this))
{
}

void BonusesTopView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    place();
}

void BonusesTopView::place()
{
    const auto natural = [this](LabelText* label) {
        // No title takes more than half the strip: at width 400 a text of 250 gets 200.
        return QSize(std::min(label->sizeHint().width(), width() / 2), height());
    };
    leftLabel_->setGeometry(QRect(QPoint(10, 0), natural(leftLabel_)));
    const QSize middle = natural(middleLabel_);
    middleLabel_->setGeometry(QRect(QPoint((width() - middle.width()) / 2, 0), middle));
    const QSize right = natural(rightLabel_);
    rightLabel_->setGeometry(QRect(QPoint(width() - 10 - right.width(), 0), right));
}

} // namespace varnel
