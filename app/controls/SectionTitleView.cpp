/*
 * Lays a centred title and a thin rounded bar over the same view, again at each resize. The title
 * takes the whole area and the bar, created after it, is drawn on top along the bottom.
 */
#include "app/controls/SectionTitleView.h"

#include "app/controls/LabelText.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"

namespace varnel {

SectionTitleView::SectionTitleView(QWidget* parent)
    : BaseView(parent), titleLabel_(new LabelText(QStringLiteral("Title"), this)), bottomSep_(new BaseView(this))
{
    titleLabel_->setFont(tessaly::Fonts::customFont(16));
    titleLabel_->setAlignment(Qt::AlignCenter);
    bottomSep_->setBackgroundColor(tessaly::Colors::inactiveText());
    ViewLayer::setCornerRadius(bottomSep_, 0.8);
}

void SectionTitleView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    // Centred in the full height, the bar's strip included.
    titleLabel_->setGeometry(rect());
    // 1.6 high: two device pixels at the usual scale.
    bottomSep_->setGeometry(0, height() - 2, width(), 2);
}

} // namespace varnel
