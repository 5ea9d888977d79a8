/*
 * Turns three counts into arc numbers once, in the constructor, and paints them as rings around
 * the disc. The texts use the exact counts while the rings use the capped ones, so a big table
 * reads right although it draws fewer arcs. paint() asks arc() for the place of each arc, always
 * with the seat number as the count, which keeps the lit and red arcs in line with the seats they
 * stand for.
 */
#include "app/lobby/PlayersCircle.h"

#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace varnel {

namespace {

// Degrees left open between two neighbouring arcs, taken half from each side.
constexpr double gapDegrees = 8;

// A negative value counts as zero. The ceiling must not be negative, since std::clamp needs its
// bounds in order; here it is at most maxDrawnSeats, so the cast to int loses nothing.
int clampedArcs(qint64 value, qint64 ceiling)
{
    return int(std::clamp<qint64>(value, 0, ceiling));
}

} // namespace

PlayersCircle::PlayersCircle(qint64 players, qint64 seats, qint64 waiting)
    : players_(players), seats_(seats), waiting_(waiting)
{
    // The seats come first because they cap the other two. With 12 players, 15 seats and 3 waiting
    // this gives 10 seat arcs, 10 lit and 3 red.
    seatArcs_ = clampedArcs(seats, maxDrawnSeats);
    activeArcs_ = clampedArcs(players, seatArcs_);
    // With 2 players and 5 waiting only 2 red arcs show; waitingText() still says "+5".
    waitingArcs_ = waiting > 0 ? clampedArcs(std::min(players, waiting), seatArcs_) : 0;
}

QString PlayersCircle::label() const
{
    return QString::number(players_) + QLatin1Char('/') + QString::number(seats_);
}

QString PlayersCircle::waitingText() const
{
    return waiting_ >= 1 ? QLatin1Char('+') + QString::number(waiting_) : QString();
}

QPair<double, double> PlayersCircle::arc(int index, int count)
{
    // A table without seats gets an arc of no length instead of a division by zero.
    if (count <= 0)
        return {90, 0};
    // For six seats the step is 60: arc 0 starts at 86 and spans -52, arc 1 starts at 26. A single
    // arc has no gap and closes the circle.
    const double step = 360.0 / count;
    const double gap = count > 1 ? gapDegrees : 0;
    // Qt's angles run counter-clockwise: clockwise from twelve is negative.
    const double start = 90 - index * step - gap / 2;
    return {start, -(step - gap)};
}

QFont PlayersCircle::countFont()
{
    return tessaly::Fonts::customFont(13);
}

QFont PlayersCircle::waitingFont()
{
    return tessaly::Fonts::customFont(8);
}

void PlayersCircle::paint(QPainter& painter, const QRectF& rect, bool showCheckmark, const QColor& litColor) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(rect.width(), rect.height());
    // The largest centred square, so that the circle stays round in a wide or tall cell.
    const QRectF square(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);

    // The disc, inset by 5; the seat ring on its edge, the red ring outside.
    const QRectF disc = square.adjusted(5, 5, -5, -5);
    painter.setPen(showCheckmark ? QPen(tessaly::Colors::navigationSolid(), 1) : Qt::NoPen);
    QColor fill = showCheckmark ? tessaly::Colors::navigationSolid() : tessaly::Colors::accentGradientFrom();
    if (showCheckmark)
        fill.setAlphaF(0.6);
    painter.setBrush(fill);
    painter.drawEllipse(disc);

    auto drawArcs = [&](const QRectF& ring, int from, int to, const QColor& color, double width) {
        QPen pen(color, width);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        for (int i = from; i < to; ++i) {
            const auto [start, span] = arc(i, seatArcs_);
            // drawArc() takes sixteenths of a degree: 86 becomes 1376 and -52 becomes -832.
            painter.drawArc(ring, int(start * 16), int(span * 16));
        }
    };
    const QRectF seatRing = disc.adjusted(-1, -1, 1, 1);
    QColor empty(Qt::white);
    empty.setAlphaF(0.25);
    // The faint ring covers every seat first; the lit arcs are then painted over its beginning.
    drawArcs(seatRing, 0, seatArcs_, empty, 2.5);
    drawArcs(seatRing, 0, activeArcs_, litColor, 2.5);
    if (waitingArcs_ > 0) {
        QColor red(Qt::red);
        red.setAlphaF(0.85);
        drawArcs(disc.adjusted(-4, -4, 4, 4), 0, waitingArcs_, red, 1.5);
    }

    painter.setPen(Qt::white);
    painter.setFont(countFont());
    painter.drawText(disc, Qt::AlignCenter, label());
    const QString waiting = waitingText();
    if (!waiting.isEmpty()) {
        QColor red(Qt::red);
        red.setAlphaF(0.7);
        painter.setPen(red);
        painter.setFont(waitingFont());
        // Placed in the whole rect and not in the square, so in a wide cell the number stands in
        // the cell's corner.
        painter.drawText(rect, Qt::AlignTop | Qt::AlignRight, waiting);
    }
    painter.restore();
}

} // namespace varnel
