#include "app/controls/ThreeLabelView.h"

#include "app/controls/LabelText.h"

namespace varnel {

ThreeLabelView::ThreeLabelView(QWidget* parent)
    : BaseView(parent)
{
    setup();
}

void ThreeLabelView::setup()
{
    if (addedLabels_)
        return;
    addedLabels_ = true;
    for (int index = 0; index < 3; ++index) {
        auto* label = new LabelText(QString(), this);
        label->setTextColor(Qt::white);
        label->setText(QString::number(index));
        label->setTag(index);
        labels_.append(label);
    }
    layoutLabels();
}

void ThreeLabelView::layoutLabels()
{
    const int h = height();
    const int third = qRound(0.33 * width()) - 4;
    const int x1 = 2 + third + 2;
    const int x2 = x1 + third + 2;
    labels_[0]->setGeometry(2, 0, std::max(0, third), h);
    labels_[1]->setGeometry(x1, 0, std::max(0, third), h);
    labels_[2]->setGeometry(x2, 0, std::max(0, width() - 2 - x2), h);
}

void ThreeLabelView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    layoutLabels();
}

} // namespace varnel
