#include "app/controls/FadePicture.h"

#include "app/controls/AnimationFrames.h"
#include "app/controls/ClockAnimation.h"
#include "app/controls/ViewAnimation.h"

#include <QPainter>

namespace varnel {

FadePicture& FadePicture::of(QWidget* view)
{
    Q_ASSERT(view->parentWidget());
    if (FadePicture* found = find(view))
        return *found;
    return *new FadePicture(view);
}

FadePicture::FadePicture(QWidget* view) : QWidget(view->parentWidget()), view_(view)
{
    setObjectName(view->objectName() + QStringLiteral("Fade"));
    // Only a picture: the pointer reaches the view under it or what lies
    // behind it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

bool FadePicture::isFading() const
{
    return running_ && running_->isRunning();
}

bool FadePicture::jumps()
{
    // Overtaken: the fade the other way had not ended.
    const bool overtaken = isFading();
    if (running_)
        running_->stop();
    return overtaken || !parentWidget()->isVisible() || AnimationFrames::shared().isBehind();
}

void FadePicture::fadeIn(int ms, std::function<void()> done)
{
    // Not in the picture of what lies behind the view.
    hide();
    if (jumps()) {
        view_->show();
        end();
        if (done)
            done();
        return;
    }
    behind_ = parentWidget()->grab(view_->geometry());
    view_->show();
    // Taken at the first frame, after what the view's turn still changes now.
    stale_ = true;
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setGeometry(view_->geometry());
    stackOverView();
    run(0.0, 1.0, ms, std::move(done));
}

void FadePicture::fadeOut(int ms, QWidget* beneath, std::function<void()> done)
{
    const bool jump = jumps();
    if (!jump && view_->isVisible())
        picture_ = view_->grab();
    stale_ = false;
    behind_ = QPixmap();
    view_->hide();
    if (jump || picture_.isNull()) {
        end();
        if (done)
            done();
        return;
    }
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setGeometry(view_->geometry());
    if (beneath && beneath->parentWidget() == parentWidget())
        stackUnder(beneath);
    else
        stackOverView();
    run(1.0, 0.0, ms, std::move(done));
}

FadePicture* FadePicture::find(const QWidget* view)
{
    if (QWidget* parent = view->parentWidget())
        for (FadePicture* picture : parent->findChildren<FadePicture*>(Qt::FindDirectChildrenOnly))
            if (picture->view_ == view)
                return picture;
    return nullptr;
}

void FadePicture::stackOverView()
{
    // Right over the view, under what lies over it.
    const QObjectList siblings = parentWidget()->children();
    for (qsizetype i = siblings.indexOf(view_) + 1; i < siblings.size(); ++i) {
        if (siblings.at(i)->isWidgetType() && siblings.at(i) != this) {
            stackUnder(static_cast<QWidget*>(siblings.at(i)));
            return;
        }
    }
    raise();
}

void FadePicture::retake()
{
    // Fading out, the view is gone already.
    if (!isFading() || behind_.isNull())
        return;
    // Once at the next frame, however many changes come before it.
    stale_ = true;
    update();
}

void FadePicture::run(qreal from, qreal to, int ms, std::function<void()> done)
{
    setOpacity(from);
    show();
    running_ = new ClockAnimation(
        this, [this](const QVariant& value) { setOpacity(value.toReal()); }, from, to, ms,
        ViewAnimation::easeInEaseOut());
    connect(running_, &ClockAnimation::finished, this, [this, done = std::move(done)] {
        end();
        if (done)
            done();
    });
    running_->start();
}

void FadePicture::setOpacity(qreal opacity)
{
    if (qFuzzyCompare(opacity_, opacity))
        return;
    opacity_ = opacity;
    update();
}

void FadePicture::end()
{
    hide();
    stale_ = false;
    behind_ = QPixmap();
    picture_ = QPixmap();
}

void FadePicture::paintEvent(QPaintEvent*)
{
    if (stale_) {
        stale_ = false;
        picture_ = view_->grab();
    }
    QPainter painter(this);
    if (!behind_.isNull())
        painter.drawPixmap(0, 0, behind_);
    painter.setOpacity(opacity_);
    painter.drawPixmap(0, 0, picture_);
}

} // namespace varnel
