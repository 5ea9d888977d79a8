#include "app/controls/PopupButton.h"

#include "app/controls/FittingImage.h"
#include "app/controls/BaseView.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"

#include <QHBoxLayout>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace varnel {

PopupButton::PopupButton(QWidget* parent)
    : QComboBox(parent)
{
}

void PopupButton::addArrow()
{
    if (hasArrow_)
        return;
    hasArrow_ = true;
    arrowBox_ = new BaseView(this);
    arrowBox_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ViewLayer::of(arrowBox_).setCornerRadius(4);
    auto* layout = new QHBoxLayout(arrowBox_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AspectFitImage(SkinImages::updown(), arrowBox_));
    placeArrow();
    arrowBox_->show();
}

void PopupButton::placeArrow()
{
    if (arrowBox_)
        arrowBox_->setGeometry(QRectF(width() - 18.3, (height() - 19.8) / 2, 18.3, 19.8).toRect());
}

void PopupButton::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    placeArrow();
}

void PopupButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect text = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (arrowBox_)
        text.setRight(std::min(text.right(), arrowBox_->geometry().left() - 1));
    option.currentText = option.fontMetrics.elidedText(option.currentText, Qt::ElideRight, text.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace varnel
