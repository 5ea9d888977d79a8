#include "app/controls/FadePicture.h"

#include "app/controls/AnimationFrames.h"
#include "app/controls/ClockAnimation.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/PaintBands.h"
#include "app/controls/PaintedItem.h"
#include "app/controls/ViewAnimation.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>

namespace varnel {

namespace {

// Clear rows between two runs of drawn rows that part them into two places.
constexpr int bandGap = 8;

// Where the picture draws anything, as a few places: one for each run of
// rows that draw, as wide as what they draw, runs closer than bandGap rows
// taken as one. A fade repaints only these; the gaps between a view's rows
// of controls stay as they were. Not finer: a region of many small rects
// costs more to clip and blend than the clear pixels it spares (the fast
// hands fell seconds behind).
QRegion drawnPlaces(const QPixmap& picture)
{
    // Premultiplied, a clear pixel is all zero.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal ratio = picture.devicePixelRatio();
    const auto drawn = [](quint32 pixel) { return pixel != 0; };
    QRegion places;
    int top = -1;
    int bottom = -1;
    int left = INT_MAX;
    int right = -1;
    const auto close = [&] {
        if (top < 0)
            return;
        const QRect pixels(left, top, right - left + 1, bottom - top + 1);
        places += QRectF(QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio).toAlignedRect();
        top = -1;
        left = INT_MAX;
        right = -1;
    };
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        const auto* end = row + image.width();
        const auto* first = std::find_if(row, end, drawn);
        if (first == end)
            continue;
        const auto last = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first), drawn);
        if (top >= 0 && y - bottom > bandGap)
            close();
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, int(first - row));
        right = std::max(right, int(std::prev(last.base()) - row));
    }
    close();
    return places;
}

} // namespace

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
        if (owner_->stale_)
            owner_->takePicture();
        painter.setOpacity(owner_->opacity_);
        // The bar's height at once, under the changed region, is more spans
        // than Qt's raster engine blends on the painting thread alone.
        const bool whole = QPointF(rect().topLeft().toPoint()) == rect().topLeft();
        paintInBands(painter, QRegion(rect().toAlignedRect()),
                     [&] { painter.drawPixmap(rect().topLeft(), owner_->picture_); },
                     whole ? BandFill::pictures : BandFill::shapes);
    }

    FadePicture* owner_;
};

FadePicture::FadePicture(ItemCanvas& canvas, int z, View view, QObject* parent)
    : QObject(parent), view_(std::move(view)), outItem_(canvas.add(std::make_unique<OutItem>(this)))
{
    outItem_->setVisible(false);
    outItem_->setZ(z);
}

FadePicture::~FadePicture()
{
    if (!outItem_)
        return;
    outItem_->owner_ = nullptr;
    // A canvas going already deletes its items itself.
    if (ItemCanvas* canvas = outItem_->canvas())
        canvas->remove(outItem_);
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
    return overtaken || !outItem_ || !outItem_->canvas() || !outItem_->canvas()->isVisible()
        || AnimationFrames::shared().isBehind();
}

void FadePicture::fadeIn(int ms, std::function<void()> done)
{
    // Not in the picture of what lies behind the view.
    if (outItem_)
        outItem_->setVisible(false);
    if (jumps()) {
        view_.setShown(true);
        end();
        if (done)
            done();
        return;
    }
    fadingIn_ = true;
    view_.setShown(true);
    placeOutItem();
    // Taken at the first frame, after what the view's turn still changes now.
    stale_ = true;
    run(0.0, 1.0, ms, std::move(done));
}

void FadePicture::fadeOut(int ms, std::function<void()> done)
{
    const bool jump = jumps();
    if (!jump)
        takePicture();
    stale_ = false;
    fadingIn_ = false;
    view_.setShown(false);
    if (jump || picture_.isNull()) {
        end();
        if (done)
            done();
        return;
    }
    // The canvas draws it where the view was, under what lies over it there.
    placeOutItem();
    run(1.0, 0.0, ms, std::move(done));
}

void FadePicture::placeOutItem()
{
    outItem_->setRect(QRectF(view_.place()));
    outItem_->setVisible(true);
    outItem_->changed();
}

void FadePicture::takePicture()
{
    stale_ = false;
    picture_ = view_.picture();
    // What the picture taken before drew is owed a repaint at the next
    // frame: a paint between frames took this one only where it painted.
    owedPlaces_ += drawnPlaces_;
    drawnPlaces_ = drawnPlaces(picture_);
}

void FadePicture::retake()
{
    // Fading out, the view is gone already.
    if (!isFading() || !fadingIn_)
        return;
    // Once at the next frame, however many changes come before it.
    stale_ = true;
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
    if (!outItem_)
        return;
    // Taken again at the coming paint, the picture may draw anywhere in the
    // view's place.
    if (stale_ || picture_.isNull()) {
        outItem_->changed();
        return;
    }
    const QRegion places = drawnPlaces_ + owedPlaces_;
    owedPlaces_ = QRegion();
    outItem_->changedWithin(places.translated(outItem_->rect().topLeft().toPoint()));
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
    if (outItem_)
        outItem_->setVisible(false);
    stale_ = false;
    picture_ = QPixmap();
    drawnPlaces_ = QRegion();
    owedPlaces_ = QRegion();
    setDrawn(false);
    fadingIn_ = false;
}

} // namespace varnel
