/*
 * Shows a passing text over a host widget and removes it by itself. show() builds the toast, and a
 * timeline then calls place() with its progress until it ends and the toast is deleted.
 */
#include "app/game/GameToast.h"

#include "app/controls/EdgePin.h"
#include "app/controls/PaddedLabel.h"
#include "app/controls/ViewAnimation.h"
#include "app/controls/ViewLayer.h"
#include "app/game/ToastMotion.h"
#include "engine/foundation/Fonts.h"

namespace varnel {

GameToast::GameToast(QWidget* host, const QString& text) : BaseView(host), label_(new PaddedLabel(text, this))
{
    setObjectName(QStringLiteral("gameToast"));
    // Clicks go through the veil to the host beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setBackgroundColor(QColor(0, 0, 0, qRound(0.2 * 255)));
    // Markup in the text is shown as typed.
    label_->setTextFormat(Qt::PlainText);
    label_->setFont(tessaly::Fonts::customFont(20));
    label_->setTextColor(Qt::white);
    label_->setAlignment(Qt::AlignCenter);
    label_->setBackgroundColor(QColor(0, 0, 0, qRound(0.6 * 255)));
    ViewLayer::setCornerRadius(label_, 24);
    setAccessibleName(text);
}

GameToast* GameToast::show(QWidget* host, const QString& text, double seconds)
{
    auto* toast = new GameToast(host, text);
    EdgePin::pinEdgesToSuperview(toast);
    toast->raise();
    toast->timeline_ = new ToastTimeline(
        toast, seconds, [toast](qreal way) { toast->place(way); },
        [toast] {
            // Hidden at once but deleted later, as the timeline is still running this callback.
            toast->hide();
            toast->deleteLater();
        });
    // Qualified because the static show() hides QWidget's.
    toast->QWidget::show();
    return toast;
}

void GameToast::place(qreal way)
{
    const ToastMotion::Frame frame = ToastMotion::frame(size(), ToastMotion::naturalBox(label_->font(), label_->text()), way);
    label_->setGeometry(frame.box);
    ViewAnimation::setAlpha(this, frame.alpha);
}

void GameToast::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    // Pinning can resize the toast before the timeline exists.
    if (timeline_)
        place(timeline_->way());
}

} // namespace varnel
