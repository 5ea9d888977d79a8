#include "app/game/GameToast.h"

#include "app/controls/EdgePin.h"
#include "app/controls/PaddedLabel.h"
#include "app/controls/ViewAnimation.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Scheduler.h"

#include <QPointer>
#include <QPropertyAnimation>

namespace varnel {

GameToast::GameToast(QWidget* host, const QString& text) : BaseView(host), label_(new PaddedLabel(text, this))
{
    setObjectName(QStringLiteral("gameToast"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setBackgroundColor(QColor(0, 0, 0, qRound(0.2 * 255)));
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
    ViewAnimation::setAlpha(toast, 0.0);
    toast->QWidget::show();
    const QRect middle = toast->centred();
    toast->slide(middle.translated(toast->width() - middle.left(), 0), middle);
    QPointer<GameToast> self(toast);
    const int stayMs = int(std::clamp(seconds, 0.0, 60.0) * 1000);
    // The stay counts from the end of the fade in.
    ViewAnimation::fade(toast, 0.0, 1.0, slideMs, [self, stayMs] {
        if (!self)
            return;
        tessaly::Engine::current().scheduler().singleShot(stayMs, self, [self] {
            if (!self)
                return;
            const QRect middle = self->centred();
            self->slide(middle, middle.translated(-middle.right(), 0));
            ViewAnimation::fade(self, std::nullopt, 0.0, slideMs, [self] {
                if (!self)
                    return;
                self->hide();
                self->deleteLater();
            });
        });
    });
    return toast;
}

QRect GameToast::centred() const
{
    const QSize size = label_->sizeHint().boundedTo(QSize(std::max(0, width() - 40), height()));
    // Its centre at half the veil's centre, as it first stood.
    return QRect(QPoint((width() - size.width()) / 2, height() / 4 - size.height() / 2), size);
}

void GameToast::slide(const QRect& from, const QRect& to)
{
    label_->setGeometry(from);
    auto* motion = new QPropertyAnimation(label_, "geometry", label_);
    motion->setDuration(slideMs);
    motion->setStartValue(from);
    motion->setEndValue(to);
    motion->setEasingCurve(ViewAnimation::easeInEaseOut());
    motion->start(QAbstractAnimation::DeleteWhenStopped);
}

void GameToast::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    label_->setGeometry(centred());
}

} // namespace varnel
