/*
 * Creates three labels in the constructor and places them in columns computed from the view's
 * size, again at every resize.
 */
#include "app/controls/ThreeLabelView.h"

#include "app/controls/LabelColumns.h"
#include "app/controls/ColumnLabel.h"

namespace varnel {

ThreeLabelView::ThreeLabelView(QWidget* parent)
    : BaseView(parent)
{
    setup();
}

void ThreeLabelView::setup()
{
    // setup is public and the constructor has already run it; the flag keeps a later call from
    // adding three more labels.
    if (addedLabels_)
        return;
    addedLabels_ = true;
    for (int index = 0; index < 3; ++index) {
        auto* label = new ColumnLabel(QString(), this);
        label->setTextColor(Qt::white);
        label->setText(QString::number(index));
        label->setTag(index);
        labels_.append(label);
    }
    layoutLabels();
}

void ThreeLabelView::layoutLabels()
{
    // Needs at least one rect for each label, in label order.
    const QList<QRect> columns = LabelColumns::rects(LabelRowKind::three, size());
    for (int index = 0; index < labels_.size(); ++index)
        labels_[index]->setGeometry(columns.at(index));
}

void ThreeLabelView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    layoutLabels();
}

} // namespace varnel
