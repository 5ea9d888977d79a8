/*
 * One selectable tile of the theme settings: a picture on a frame that shows whether it is chosen.
 * A click or key press only calls onClick_; the frame changes when setSelectedSkinSetting is
 * called.
 */
#include "app/account/SkinSettingItem.h"

#include "app/controls/FillingImage.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace varnel {

SkinSettingItem::SkinSettingItem(QWidget* parent)
    : BaseView(parent), bgIv_(new AspectFillImage(this)), fitImage_(new AspectFitImage(this))
{
    ViewLayer::setCornerRadius(fitImage_, 8);
    // Clicks land on the item, not on its pictures.
    bgIv_->setAttribute(Qt::WA_TransparentForMouseEvents);
    fitImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Lets the item take keyboard focus by Tab or click, without which keyPressEvent would not be
    // reached.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Gives the frame its first picture.
    setSelectedSkinSetting(false);
}

// The fallback is run only when no picture has that name, so a costly one is not paid for in vain.
// With neither, the item gets an empty optional.
void SkinSettingItem::setItemName(const QString& name, const std::function<QPixmap()>& fallback)
{
    itemName_ = name;
    std::optional<QPixmap> picture = SkinImages::named(name);
    if (!picture && fallback)
        picture = fallback();
    fitImage_->setImage(picture);
}

void SkinSettingItem::setSelectedSkinSetting(bool selected)
{
    selectedSkinSetting_ = selected;
    bgIv_->setImage(SkinImages::skinned(selected ? QStringLiteral("table_settings_marker")
                                                 : QStringLiteral("table_settings_field")));
}

void SkinSettingItem::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    bgIv_->setGeometry(rect());
    // 7.4 points inside the frame.
    fitImage_->setGeometry(rect().adjusted(7, 7, -7, -7));
}

// Qt sends the release to the widget where the press began, so the position is checked: dragging
// off the item before letting go cancels the click.
void SkinSettingItem::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (rect().contains(event->position().toPoint()) && onClick_)
        onClick_();
}

void SkinSettingItem::keyPressEvent(QKeyEvent* event)
{
    // Without a handler even these keys go on to the base class.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && onClick_) {
        onClick_();
        return;
    }
    BaseView::keyPressEvent(event);
}

} // namespace varnel
