#include "app/controls/PopupButton.h"

#include "app/controls/FittingImage.h"
#include "app/controls/BaseView.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"

#include <QHBoxLayout>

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

} // namespace varnel
