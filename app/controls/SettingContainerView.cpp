#include "app/controls/SettingContainerView.h"

#include "app/controls/LabelText.h"
#include "app/controls/MacButton.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

namespace varnel {

SettingContainerView::SettingContainerView(QWidget* parent)
    : BaseView(parent)
    , topHeaderView_(new BaseView(this))
    , nameLabel_(new LabelText(topHeaderView_))
{
    topHeaderView_->setBackgroundColor(tessaly::Colors::greyDarkBg());
    nameLabel_->setFont(tessaly::Fonts::customFont(13));
    nameLabel_->setTextColor(tessaly::Skin::shared().config().colors.textColor);
    setBackgroundColor(tessaly::Colors::greyBgLight());
}

void SettingContainerView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    topHeaderView_->setGeometry(0, 0, width(), 30);
    nameLabel_->setGeometry(20, 0, std::max(0, width() - 20), 30);
    fitTitle();
}

void SettingContainerView::setTitle(const QString& title)
{
    nameLabel_->setText(title);
    fitTitle();
}

void SettingContainerView::fitTitle()
{
    // A longer language's title is drawn smaller rather than cut at the box's
    // edge; a margin as wide as the left one stays on the right.
    nameLabel_->setFont(MacButton::fittedFont(tessaly::Fonts::customFont(13), {nameLabel_->text()},
                                              std::max(0, nameLabel_->width() - 20)));
}

} // namespace varnel
