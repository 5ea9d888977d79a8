/*
 * Paints a soft shadow in a widget of its own that tracks a box through an event filter. Each
 * relevant event leads to follow(), which brings parent, geometry, stacking and visibility back in
 * line with the box. Painting only copies a pixmap, rendered again when the size changes.
 */
#include "app/controls/ShadowView.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace varnel {

ShadowView::ShadowView(QWidget* box, Shape shape)
    : QWidget(box->parentWidget() ? box->parentWidget() : box), box_(box), shape_(std::move(shape))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    box->installEventFilter(this);
    // A sibling is not deleted with the box by Qt.
    connect(box, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
}

bool ShadowView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == box_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    // The filter only watches; the box still gets its event.
    return false;
}

void ShadowView::follow()
{
    // Null once the box is destroyed, while the shadow still waits for its deferred deletion.
    if (!box_)
        return;
    QWidget* boxParent = box_->parentWidget();
    // Until the box has a parent the shadow waits inside it, unseen.
    if (!boxParent) {
        hide();
        return;
    }
    // setParent() also hides the widget; the setVisible() at the end shows it again.
    if (parentWidget() != boxParent)
        setParent(boxParent);
    const int blur = shape_.blur;
    // A box at (10, 20) sized 100 x 50, with offset (0, 4) and blur 8, gives a shadow at (2, 16)
    // sized 116 x 66.
    setGeometry(box_->geometry().translated(shape_.offset).adjusted(-blur, -blur, blur, blur));
    // A stacking change repaints: only when out of place.
    if (!standsRightUnder())
        stackUnder(box_);
    // Visibility relative to the parent, so a box in a window not yet open counts as shown.
    setVisible(box_->isVisibleTo(boxParent));
}

bool ShadowView::standsRightUnder() const
{
    // Qt lists child widgets in stacking order, lowest first, so the nearest widget before the box
    // is the one directly beneath it.
    const QObjectList& siblings = parentWidget()->children();
    for (qsizetype i = siblings.indexOf(box_.data()) - 1; i >= 0; --i)
        if (siblings.at(i)->isWidgetType())
            return siblings.at(i) == this;
    return false;
}

void ShadowView::paint(QPainter& painter, const QRectF& core, const Shape& shape)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Rings fading outwards as a blur would, then the box's own area.
    for (int ring = shape.blur; ring > 0; --ring) {
        // With blur 3 the outermost ring has falloff 0.25 and a sixteenth of the alpha; the
        // innermost has 0.75 and about 56%.
        const qreal falloff = 1.0 - qreal(ring) / (shape.blur + 1);
        QColor color = shape.color;
        color.setAlphaF(shape.color.alphaF() * falloff * falloff);
        painter.setPen(QPen(color, 1.0));
        // The pen is centred on its path: ring 1 covers 0 to 1 outside the core, and the last ring
        // ends exactly at blur.
        const qreal grow = ring - 0.5;
        painter.drawRoundedRect(core.adjusted(-grow, -grow, grow, grow), shape.radius + grow, shape.radius + grow);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(shape.color);
    painter.drawRoundedRect(core, shape.radius, shape.radius);
    painter.restore();
}

QPixmap ShadowView::render() const
{
    QPixmap pixmap(size());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, QRectF(rect()).adjusted(shape_.blur, shape_.blur, -shape_.blur, -shape_.blur), shape_);
    return pixmap;
}

void ShadowView::paintEvent(QPaintEvent*)
{
    if (cache_.size() != size())
        cache_ = render();
    QPainter(this).drawPixmap(0, 0, cache_);
}

} // namespace varnel
