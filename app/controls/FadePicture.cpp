#include "app/controls/FadePicture.h"

#include "app/controls/AnimationFrames.h"
#include "app/controls/ClockAnimation.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/PaintBands.h"
#include "app/controls/PaintedItem.h"
#include "app/controls/ViewAnimation.h"

#include <QPainter>

namespace varnel {

// The picture, drawn by the canvas under the view in its one paint, with
// the picture's opacity at each frame; fading in, taken again at the first
// paint after the view changed.
class FadePicture::OutItem final : public PaintedItem {
public:
    explicit OutItem(FadePicture* owner) : owner_(owner) {}
    ~OutItem() override
    {
        if (owner_)
            owner_->outItem_ = nullptr;
    }

    void paint(QPainter& painter) const override
    {
        if (!owner_)
            return;
        if (owner_->stale_) {
            owner_->stale_ = false;
            owner_->picture_ = owner_->take();
        }
        painter.setOpacity(owner_->opacity_);
        // The bar's height at once, under the changed region, is more spans
        // than Qt's raster engine blends on the painting thread alone.
        paintInBands(painter, QRegion(rect().toAlignedRect()),
                     [&] { painter.drawPixmap(rect().topLeft(), owner_->picture_); });
    }

    FadePicture* owner_;
};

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

FadePicture::~FadePicture()
{
    fadeOn(nullptr, 0);
}

void FadePicture::fadeOn(ItemCanvas* canvas, int z)
{
    if (outItem_ && outItem_->canvas() == canvas) {
        outItem_->setZ(z);
        return;
    }
    if (outItem_) {
        outItem_->owner_ = nullptr;
        // A canvas going already deletes its items itself.
        if (ItemCanvas* before = outItem_->canvas())
            before->remove(outItem_);
        outItem_ = nullptr;
    }
    if (!canvas)
        return;
    outItem_ = canvas->add(std::make_unique<OutItem>(this));
    outItem_->setVisible(false);
    outItem_->setZ(z);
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
    if (outItem_)
        outItem_->setVisible(false);
    if (jumps()) {
        view_->show();
        end();
        if (done)
            done();
        return;
    }
    fadingIn_ = true;
    if (outItem_ && outItem_->canvas()) {
        view_->show();
        placeOutItem();
    } else {
        behind_ = parentWidget()->grab(view_->geometry());
        view_->show();
        setAttribute(Qt::WA_OpaquePaintEvent, true);
        setGeometry(view_->geometry());
        stackOverView();
        show();
    }
    // Taken at the first frame, after what the view's turn still changes now.
    stale_ = true;
    run(0.0, 1.0, ms, std::move(done));
}

void FadePicture::fadeOut(int ms, std::function<void()> done)
{
    const bool jump = jumps();
    if (!jump && view_->isVisible())
        picture_ = take();
    stale_ = false;
    fadingIn_ = false;
    behind_ = QPixmap();
    view_->hide();
    if (jump || picture_.isNull()) {
        end();
        if (done)
            done();
        return;
    }
    if (outItem_ && outItem_->canvas()) {
        // The canvas draws it where the view was, under what lies over it there.
        hide();
        placeOutItem();
    } else {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        setGeometry(view_->geometry());
        stackOverView();
        show();
    }
    run(1.0, 0.0, ms, std::move(done));
}

void FadePicture::placeOutItem()
{
    ItemCanvas* canvas = outItem_->canvas();
    // A view of its own window lies over the canvas's corner.
    const QPoint at = canvas->window() == view_->window()
        ? canvas->mapFrom(canvas->window(), view_->mapTo(view_->window(), QPoint()))
        : QPoint();
    outItem_->setRect(QRectF(at, QSizeF(view_->size())));
    outItem_->setVisible(true);
    outItem_->changed();
}

QPixmap FadePicture::take() const
{
    return source_ ? source_() : view_->grab();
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
    if (!isFading() || !fadingIn_)
        return;
    // Once at the next frame, however many changes come before it.
    stale_ = true;
    update();
    if (outItem_)
        outItem_->changed();
}

void FadePicture::run(qreal from, qreal to, int ms, std::function<void()> done)
{
    setOpacity(from);
    setDrawn(true);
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
    if (outItem_)
        outItem_->changed();
}

void FadePicture::setDrawn(bool drawn)
{
    if (drawn == drawn_)
        return;
    drawn_ = drawn;
    emit drawnChanged(drawn);
}

void FadePicture::end()
{
    hide();
    if (outItem_)
        outItem_->setVisible(false);
    stale_ = false;
    behind_ = QPixmap();
    picture_ = QPixmap();
    setDrawn(false);
    fadingIn_ = false;
}

void FadePicture::paintEvent(QPaintEvent*)
{
    if (stale_) {
        stale_ = false;
        picture_ = take();
    }
    QPainter painter(this);
    if (!behind_.isNull())
        painter.drawPixmap(0, 0, behind_);
    painter.setOpacity(opacity_);
    painter.drawPixmap(0, 0, picture_);
}

} // namespace varnel
