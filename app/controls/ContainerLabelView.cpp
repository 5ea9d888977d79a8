/*
 * Shows a list of numbers as a row of equally wide cells clipped to a rounded shape. The setters
 * only store their values; reloadLabels() throws the old cells away and builds new ones from what
 * is stored. Resizing recomputes the rounding and the mask, apart from the cells.
 */
#include "app/controls/ContainerLabelView.h"

#include "app/controls/LabelText.h"
#include "app/controls/ViewAnimation.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Fonts.h"

#include <QHBoxLayout>
#include <QPainterPath>
#include <QRegion>

namespace varnel {

ContainerLabelView::ContainerLabelView(QWidget* parent)
    : BaseView(parent)
    , labelStack_(new QHBoxLayout(this))
    , font_(tessaly::Fonts::customFont(10))
{
    labelStack_->setContentsMargins(0, 0, 0, 0);
    labelStack_->setSpacing(0);
}

QList<LabelText*> ContainerLabelView::cells() const
{
    return findChildren<LabelText*>(Qt::FindDirectChildrenOnly);
}

void ContainerLabelView::reloadLabels()
{
    // cells() returns a list of its own, so deleting children does not disturb the loop; a deleted
    // cell also leaves the layout.
    for (LabelText* cell : cells())
        delete cell;
    if (values_.isEmpty()) {
        ViewAnimation::setAlpha(this, 0.0);
        return;
    }
    ViewAnimation::setAlpha(this, 1.0);
    for (qsizetype i = 0; i < values_.size(); ++i) {
        auto* cell = new LabelText(this);
        cell->setFont(font_);
        cell->setAlignment(Qt::AlignCenter);
        cell->setText(QString::number(values_[i]));
        // The initial activeIndex_ of -1 matches no cell, leaving them all gray.
        cell->setBackgroundColor(i == activeIndex_ ? activeColor() : QColor(Qt::gray));
        labelStack_->addWidget(cell, 1);
    }
}

void ContainerLabelView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    ViewLayer::setCornerRadius(this, height() / 2.0);
    // The cells fill the pill, so the rounding has to cut them too.
    if (const ViewLayer* layer = ViewLayer::find(this); layer && layer->cornerRadius() > 0)
        setMask(QRegion(ViewLayer::outline(this).toFillPolygon().toPolygon()));
    else
        clearMask();
}

} // namespace varnel
