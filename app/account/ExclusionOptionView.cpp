/*
 * Draws one tickable row and turns clicks and the Space key into state changes. Input ends in
 * toggle(), which flips the state through setOn() and then tells the owner. setOn() alone repaints
 * without calling the handler, so an owner can clear a row silently.
 */
#include "app/account/ExclusionOptionView.h"

#include "app/controls/LabelText.h"
#include "app/controls/PokerImageView.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Fonts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace varnel {

namespace {

// The popup fades in with an effect of its own: a nested effect would paint
// the row twice at once, so the row's alpha is drawn into its colours.
QPixmap faded(const QPixmap& picture, qreal alpha)
{
    QPixmap result(picture.size());
    // With the ratio copied before painting, the picture keeps its logical size: 68 pixels at
    // ratio 2 still draw as 34.
    result.setDevicePixelRatio(picture.devicePixelRatio());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setOpacity(alpha);
    painter.drawPixmap(0, 0, picture);
    return result;
}

} // namespace

ExclusionOptionView::ExclusionOptionView(ExclusionMethod method, QWidget* parent)
    : BaseView(parent), method_(method), toggleIcon_(new PokerImageView(this)), textDescription_(new LabelText(this))
{
    ViewLayer::setCornerRadius(toggleIcon_, 17);
    toggleIcon_->setScaledContents(true);
    toggleIcon_->setTapAction([this] { toggle(); });
    textDescription_->setFont(tessaly::Fonts::customFont(13));
    textDescription_->setWordWrap(true);
    textDescription_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFocusPolicy(Qt::StrongFocus);
    localize();
    // A new row starts at 0.3, a little fainter than the 0.35 it gets once setOn(false) has run.
    showState(0.3);
}

void ExclusionOptionView::localize()
{
    if (!method_)
        return;
    textDescription_->setText(text(*method_));
    setAccessibleName(text(*method_));
}

void ExclusionOptionView::setOn(bool on)
{
    isOn_ = on;
    updateAppearance();
}

void ExclusionOptionView::updateAppearance()
{
    showState(isOn_ ? 1.0 : 0.35);
}

void ExclusionOptionView::showState(qreal alpha)
{
    // An empty box while off, so that the option shows it can be ticked.
    const QString name = isOn_ ? QStringLiteral("login_checkbox_on") : QStringLiteral("login_checkbox_off");
    if (const std::optional<QPixmap> box = SkinImages::skinned(name))
        toggleIcon_->setPixmap(faded(*box, alpha));
    else
        toggleIcon_->clear();
    QColor text(Qt::white);
    text.setAlphaF(float(alpha));
    textDescription_->setTextColor(text);
}

void ExclusionOptionView::toggle()
{
    setOn(!isOn_);
    // The handler runs after the flip, so it sees the new state. Calling a copy keeps the function
    // alive even if the handler replaces itself.
    if (auto handler = handleOptionTapped_)
        handler();
}

void ExclusionOptionView::mousePressEvent(QMouseEvent* event)
{
    // An accepted press makes this widget the one that receives the release; an ignored one would
    // go on to the parent.
    event->accept();
}

void ExclusionOptionView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Releasing outside the row cancels the click.
    if (rect().contains(event->position().toPoint()))
        toggle();
}

void ExclusionOptionView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        toggle();
        return;
    }
    BaseView::keyPressEvent(event);
}

void ExclusionOptionView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    toggleIcon_->setGeometry(8, (height() - 34) / 2, 34, 34);
    // The text starts at 8 + 34 + 8 = 50. In a row 300 wide it gets 300 - 8 - 50 = 242, and never
    // less than zero.
    const int left = toggleIcon_->geometry().right() + 1 + 8;
    textDescription_->setGeometry(left, 2, std::max(0, width() - 8 - left), std::max(0, height() - 4));
}

} // namespace varnel
