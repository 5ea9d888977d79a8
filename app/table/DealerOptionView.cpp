#include "app/table/DealerOptionView.h"

#include "app/controls/FittingImage.h"
#include "app/controls/SkinImages.h"
#include "app/table/BetButton.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Logger.h"

namespace varnel {

DealerOptionView::DealerOptionView(QWidget* parent)
    : BaseView(parent)
    , button_(new BetButton(this))
    , imageView_(new AspectFitImage(this))
{
    button_->setAttributedTitle(QStringLiteral("That's all for me"), tessaly::Fonts::customFont(11.2), Qt::white);
    button_->setBgImage(SkinImages::ctaMain());
}

DealerOptionView::~DealerOptionView()
{
    tessaly::debugPrintPretty(QStringLiteral("DealerOptionView"), QStringLiteral("Deinit."));
}

void DealerOptionView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    const int w = width();
    imageView_->setGeometry(0, 0, w, w);
    button_->setGeometry(0, w + 4, w, std::max(0, height() - w - 4));
}

} // namespace varnel
