#include "app/game/ToastMotion.h"

#include "app/controls/ClockAnimation.h"
#include "app/controls/ViewAnimation.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Scheduler.h"

#include <QEasingCurve>
#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>

namespace varnel {

namespace ToastMotion {

namespace {
constexpr int margin = 12;
constexpr int lines = 2;
} // namespace

int stayMs(double seconds)
{
    return int(std::clamp(seconds, 0.0, longestSeconds) * 1000);
}

QSize naturalBox(const QFont& font, const QString& text)
{
    // As Qt's label measures a word-wrapped text with no width given: on 80
    // average characters, then on half and a quarter of that while the text
    // stays short enough there, so that a long line breaks rather than
    // spans the window.
    const QFontMetrics metrics(font);
    const int flags = Qt::TextWordWrap;
    const int wide = metrics.averageCharWidth() * 80;
    QRect bounds = metrics.boundingRect(0, 0, wide, 2000, flags, text);
    if (bounds.height() < 4 * metrics.lineSpacing() && bounds.width() > wide / 2)
        bounds = metrics.boundingRect(0, 0, wide / 2, 2000, flags, text);
    if (bounds.height() < 2 * metrics.lineSpacing() && bounds.width() > wide / 4)
        bounds = metrics.boundingRect(0, 0, wide / 4, 2000, flags, text);
    const int height = std::min(bounds.height(), metrics.lineSpacing() * lines);
    return QSize(bounds.width(), height) + QSize(2 * margin, 2 * margin);
}

int textFlags(const QString& text)
{
    return int(Qt::AlignCenter | Qt::TextWordWrap)
        | (text.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
}

QRect restingBox(const QSize& veil, const QSize& natural)
{
    const QSize size = natural.boundedTo(QSize(std::max(0, veil.width() - 40), veil.height()));
    // Its centre at half the veil's centre, as it first stood.
    return QRect(QPoint((veil.width() - size.width()) / 2, veil.height() / 4 - size.height() / 2), size);
}

Frame frame(const QSize& veil, const QSize& natural, qreal way)
{
    const QRect rest = restingBox(veil, natural);
    // In, from its left edge on the veil's right edge; out, to its right
    // edge on the veil's left edge.
    const qreal travel = way > 0 ? veil.width() - rest.left() : rest.right();
    return {rest.translated(qRound(way * travel), 0), 1 - std::abs(way)};
}

} // namespace ToastMotion

ToastTimeline::ToastTimeline(QObject* parent, double seconds, std::function<void(qreal)> step,
                             std::function<void()> gone)
    : QObject(parent), step_(std::move(step)), gone_(std::move(gone))
{
    const int stayMs = ToastMotion::stayMs(seconds);
    // The stay counts from the end of the fade in.
    run(1, 0, [this, stayMs] {
        tessaly::Engine::current().scheduler().singleShot(stayMs, this, [this] {
            run(0, -1, [this] {
                if (gone_)
                    gone_();
            });
        });
    });
}

void ToastTimeline::run(qreal from, qreal to, std::function<void()> then)
{
    auto* animation = new ClockAnimation(
        this,
        [this](const QVariant& value) {
            way_ = value.toReal();
            step_(way_);
        },
        from, to, ToastMotion::slideMs, ViewAnimation::easeInEaseOut());
    connect(animation, &ClockAnimation::finished, this, std::move(then));
    animation->start();
}

} // namespace varnel
