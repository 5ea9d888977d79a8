/*
 * Keeps a widget's extra look in a child object of that widget and paints it around the widget's
 * content. Setters store a value and, when it differs, ask the widget for a repaint. A paint event
 * calls paintUnder first, draws its content, then calls paintOver on the same painter, since the
 * first may leave a clip on it. Helpers that add something create the layer on demand; painting
 * and removal only look it up, so a plain widget gains no child.
 */
#include "app/controls/ViewLayer.h"

#include "app/controls/PaintBands.h"

#include "engine/foundation/Colors.h"
#include "engine/foundation/Skin.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace varnel {

namespace {
// The constructor sets this name and the lookups search for it: if the two differed, of() would
// make another layer at each call.
const char* const kLayerName = "varnel-view-layer";
}

ViewLayer::ViewLayer(QWidget* view)
    : QObject(view)
{
    setObjectName(QString::fromLatin1(kLayerName));
}

ViewLayer& ViewLayer::of(QWidget* view)
{
    // Direct children only, or a view without a layer would get the one of some widget nested in
    // it.
    if (auto* existing = view->findChild<ViewLayer*>(QString::fromLatin1(kLayerName), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new ViewLayer(view);
}

const ViewLayer* ViewLayer::find(const QWidget* view)
{
    return view->findChild<ViewLayer*>(QString::fromLatin1(kLayerName), Qt::FindDirectChildrenOnly);
}

void ViewLayer::changed()
{
    // update() only schedules a paint, so several setters called in a row end in one paint event.
    if (auto* view = qobject_cast<QWidget*>(parent()))
        view->update();
}

void ViewLayer::setCornerRadius(qreal radius)
{
    // Set again on every layout pass: the same look needs no repaint.
    if (radius == cornerRadius_)
        return;
    cornerRadius_ = radius;
    changed();
}

void ViewLayer::setClipsToBounds(bool clips)
{
    if (clips == clips_)
        return;
    clips_ = clips;
    changed();
}

void ViewLayer::setBorder(const QColor& color, qreal width)
{
    if (color == borderColor_ && width == borderWidth_)
        return;
    borderColor_ = color;
    borderWidth_ = width;
    changed();
}

void ViewLayer::insertGradient(Gradient gradient)
{
    gradients_.prepend(std::move(gradient));
    changed();
}

bool ViewLayer::removeGradient(const QString& name)
{
    // Names may repeat: removing b from a, b, b leaves a, b. Returning at once also avoids using
    // the index after the list has shifted.
    for (qsizetype i = 0; i < gradients_.size(); ++i) {
        if (gradients_[i].name == name) {
            gradients_.removeAt(i);
            changed();
            return true;
        }
    }
    return false;
}

QPainterPath ViewLayer::outline(const QWidget* view)
{
    QPainterPath path;
    const QRectF rect = view->rect();
    const ViewLayer* layer = find(view);
    // Capped at half the shorter side: radius 24 on a 100 by 30 view becomes 15, a pill. Without a
    // layer it is 0, a plain rectangle.
    const qreal radius = layer ? std::min(layer->cornerRadius(), std::min(rect.width(), rect.height()) / 2) : 0;
    if (radius > 0)
        path.addRoundedRect(rect, radius, radius);
    else
        path.addRect(rect);
    return path;
}

void ViewLayer::paintUnder(const QWidget* view, QPainter& painter, const QColor& background, const QRegion& region)
{
    const ViewLayer* layer = find(view);
    const QPainterPath shape = outline(view);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A whole window's or panel's height filled at once would wake Qt's
    // thread pool; only what lies under the changed region is filled.
    paintInBands(painter, region & view->rect(), [&] {
        if (background.alpha() > 0)
            painter.fillPath(shape, background);
        if (layer) {
            // The last inserted gradient lies lowest, so paint from the end.
            for (auto it = layer->gradients_.crbegin(); it != layer->gradients_.crend(); ++it)
                fillGradient(painter, shape, view->rect(), *it);
        }
    });
    painter.restore();
    // Set after restore() so that it outlasts this call and cuts the content painted next. It
    // replaces any clip the painter had. With square corners none is needed, as a widget's
    // painting already ends at its rectangle.
    if (layer && layer->clips_ && layer->cornerRadius_ > 0)
        painter.setClipPath(shape);
}

void ViewLayer::fillGradient(QPainter& painter, const QPainterPath& shape, const QRect& rect, const Gradient& gradient)
{
    // Position 0 is the bottom: for a rectangle 40 high at the origin the line runs from y 39 to y
    // 0.
    QLinearGradient fill(rect.bottomLeft(), rect.topLeft());
    fill.setColorAt(0, gradient.bottom);
    fill.setColorAt(1, gradient.top);
    painter.fillPath(shape, fill);
}

QPixmap ViewLayer::gradientPicture(const QSize& size, qreal ratio, const Gradient& gradient)
{
    // Sized in device pixels: 100 by 30 at ratio 2 makes 200 by 60, while the painter below still
    // works in 100 by 30.
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    // No painter can be opened on a null pixmap, so an empty size leaves here.
    if (size.isEmpty())
        return picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect rect(QPoint(0, 0), size);
    QPainterPath shape;
    shape.addRect(rect);
    fillGradient(painter, shape, rect, gradient);
    return picture;
}

void ViewLayer::paintOver(const QWidget* view, QPainter& painter)
{
    const ViewLayer* layer = find(view);
    if (!layer || layer->borderWidth_ <= 0 || !layer->borderColor_.isValid())
        return;
    painter.save();
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen straddles its path, so the path moves in by half the width: a border of 2 on a 100 by
    // 30 view follows a 98 by 28 rectangle and stays wholly inside.
    const qreal inset = layer->borderWidth_ / 2;
    const QRectF rect = QRectF(view->rect()).adjusted(inset, inset, -inset, -inset);
    QPen pen(layer->borderColor_, layer->borderWidth_);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal radius = std::min(layer->cornerRadius_, std::min(rect.width(), rect.height()) / 2);
    if (radius > 0)
        painter.drawRoundedRect(rect, radius, radius);
    else
        painter.drawRect(rect);
    painter.restore();
}

QWidget* ViewLayer::setCornerRadius(QWidget* view, qreal radius)
{
    if (!tessaly::Skin::shared().config().hasCornerRadius)
        return view;
    ViewLayer& layer = of(view);
    layer.clips_ = true;
    layer.setCornerRadius(radius);
    return view;
}

void ViewLayer::roundCornersIfNeeded(QWidget* view)
{
    setCornerRadius(view, 10);
}

QWidget* ViewLayer::setBorder(QWidget* view, const QColor& color, qreal width)
{
    of(view).setBorder(color, width);
    return view;
}

ViewLayer::Gradient ViewLayer::makeGradient(const QString& name, bool inverted)
{
    Gradient gradient{name, tessaly::Colors::navigationSolid(), tessaly::Colors::inactiveText()};
    if (inverted)
        std::swap(gradient.bottom, gradient.top);
    return gradient;
}

void ViewLayer::addGradient(QWidget* view, const QString& name, bool inverted)
{
    ViewLayer& layer = of(view);
    layer.removeGradient(gradientName);
    layer.insertGradient(makeGradient(name, inverted));
}

void ViewLayer::removeGradient(QWidget* view, const QString& name)
{
    // Not of(), which would create a layer just to find nothing in it; find() gives only a const
    // one.
    if (ViewLayer* layer = view->findChild<ViewLayer*>(QString::fromLatin1(kLayerName), Qt::FindDirectChildrenOnly))
        layer->removeGradient(name);
}

} // namespace varnel
