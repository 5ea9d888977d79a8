#include "app/table/PokerSlider.h"

#include "app/controls/SkinImages.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/ThemedImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>

#include <algorithm>

namespace varnel {

PokerSlider::PokerSlider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
    setRange(0, 100);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Bet amount"));
}

qreal PokerSlider::filledWidth(double value, double minimum, double maximum, qreal frameWidth)
{
    const double range = maximum - minimum;
    // A one-value range has no position to show: the knob stays at the start.
    if (range <= 0)
        return 0;
    const double fraction = std::clamp((value - minimum) / range, 0.0, 1.0);
    return std::max<qreal>(0, frameWidth - 8) * fraction;
}

void PokerSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRectF track(4, (height() - trackHeight) / 2, std::max(0, width() - 8), trackHeight);
    QPainterPath whole;
    whole.addRoundedRect(track, trackHeight / 2, trackHeight / 2);
    painter.fillPath(whole, QColor(Qt::gray));
    const qreal filled = filledWidth(value(), minimum(), maximum(), width());
    QPainterPath part;
    part.addRoundedRect(QRectF(track.topLeft(), QSizeF(filled, trackHeight)), trackHeight / 2, trackHeight / 2);
    painter.fillPath(part, tessaly::Colors::accentText());

    const qreal side = std::min<qreal>(height(), 18);
    const QRectF knob(track.left() + filled - side / 2, (height() - side) / 2, side, side);
    const auto pointer = tessaly::ThemedImages::bottomBarSliderPointerName();
    const std::optional<QPixmap> image = pointer ? SkinImages::named(*pointer) : std::nullopt;
    if (image && !image->isNull()) {
        painter.drawPixmap(knob.toRect(), *image);
    } else {
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(knob);
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(tessaly::Colors::accentText(), 1.5));
        painter.drawEllipse(knob.adjusted(-1, -1, 1, 1));
    }
}

} // namespace varnel
