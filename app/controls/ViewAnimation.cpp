#include "app/controls/ViewAnimation.h"

#include "app/controls/ClockAnimation.h"
#include "app/controls/ShadowView.h"

#include "engine/foundation/Engine.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace varnel {

namespace {

const char* const kScaleName = "varnel-view-scale";

// Holds a view's scale about its centre. The view's natural geometry is what
// its owner or layout last gave it; the scaled geometry is derived from it.
class ViewScale : public QObject {
    Q_OBJECT
    Q_PROPERTY(qreal scale READ scale WRITE setScale)
public:
    explicit ViewScale(QWidget* view)
        : QObject(view)
        , view_(view)
        , natural_(view->geometry())
    {
        setObjectName(QString::fromLatin1(kScaleName));
        view->installEventFilter(this);
    }

    static ViewScale* find(const QWidget* view)
    {
        return view->findChild<ViewScale*>(QString::fromLatin1(kScaleName), Qt::FindDirectChildrenOnly);
    }
    static ViewScale* of(QWidget* view)
    {
        if (auto* found = find(view))
            return found;
        return new ViewScale(view);
    }

    qreal scale() const { return scale_; }
    void setScale(qreal scale)
    {
        scale_ = scale;
        apply();
    }

    void run(std::optional<double> from, double to, int ms, const QEasingCurve& curve)
    {
        if (running_)
            running_->stop();
        running_ = new ClockAnimation(this, "scale", from ? *from : scale_, to, ms, curve);
        running_->start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Our own setGeometry sends these too; only an owner's or a
        // layout's change gives a new natural geometry.
        if (!applying_ && watched == view_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            && view_->geometry() != applied_) {
            natural_ = view_->geometry();
            if (!qFuzzyCompare(scale_, 1.0))
                apply();
        }
        return false;
    }

private:
    void apply()
    {
        const QPointF centre = QRectF(natural_).center();
        const QSizeF size = QSizeF(natural_.size()) * scale_;
        applying_ = true;
        view_->setGeometry(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size).toRect());
        applying_ = false;
        // What the view took: its size limits may have clamped the request.
        applied_ = view_->geometry();
    }

    QWidget* view_;
    QRect natural_;
    QRect applied_;
    qreal scale_ = 1.0;
    bool applying_ = false;
    QPointer<ClockAnimation> running_;
};

// Qt cannot draw an effect inside another's: the inner one begins a second
// painter on the device the outer one paints, and the frame is lost with a
// burst of painter warnings (a dimmed button in a fading bar, at every
// reconnection). So only the outermost effect of a branch draws; the ones
// inside it keep their opacity, switched off, until it goes.
bool insideEffect(const QWidget* view)
{
    for (const QWidget* above = view->parentWidget(); above; above = above->parentWidget()) {
        if (above->graphicsEffect() && above->graphicsEffect()->isEnabled())
            return true;
    }
    return false;
}

void switchInnerEffects(QWidget* view, bool on)
{
    // Outer ones first: a switched-on effect silences what lies inside it.
    const auto inner = view->findChildren<QWidget*>();
    for (QWidget* child : inner) {
        if (QGraphicsEffect* effect = child->graphicsEffect())
            effect->setEnabled(on && !insideEffect(child));
    }
}

QGraphicsOpacityEffect* opacityEffect(QWidget* view)
{
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect()))
        return effect;
    if (view->graphicsEffect())
        return nullptr; // another effect (a shadow) owns the slot
    auto* effect = new QGraphicsOpacityEffect(view);
    effect->setOpacity(1.0);
    const bool drawn = !insideEffect(view);
    effect->setEnabled(drawn);
    view->setGraphicsEffect(effect);
    if (drawn)
        switchInnerEffects(view, false);
    return effect;
}

void dropEffect(QWidget* view)
{
    const bool wasDrawn = view->graphicsEffect()->isEnabled();
    view->setGraphicsEffect(nullptr);
    if (wasDrawn)
        switchInnerEffects(view, true);
}

// A newer fade replaces the running one, so the two never fight.
void stopFade(QGraphicsOpacityEffect* effect)
{
    const auto running = effect->findChildren<ClockAnimation*>(Qt::FindDirectChildrenOnly);
    for (ClockAnimation* animation : running)
        animation->stop();
}

// A fully opaque view needs no effect: without it the view draws directly,
// and effects of its children (a popup box's shadow) render as they should.
void dropOpaqueEffect(QWidget* view)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    if (!effect || !qFuzzyCompare(effect->opacity(), 1.0))
        return;
    const auto animations = effect->findChildren<ClockAnimation*>(Qt::FindDirectChildrenOnly);
    if (std::none_of(animations.begin(), animations.end(), [](ClockAnimation* a) { return a->isRunning(); }))
        dropEffect(view);
}

// One handler: dropping an opaque effect deletes the effect's children,
// and the finishing animation with them, which would cut off any later
// handler of the same signal. The animation is moved to the view first (it
// deletes itself once back in the event loop), then the completion runs.
void completeInto(QWidget* view, ClockAnimation* animation, std::function<void()> completion)
{
    QObject::connect(animation, &ClockAnimation::finished, view,
                     [view, animation, completion = std::move(completion)] {
                         animation->setParent(view);
                         dropOpaqueEffect(view);
                         if (completion)
                             completion();
                     });
}

} // namespace

QEasingCurve ViewAnimation::easeInEaseOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

void ViewAnimation::animateOpacity(QWidget* view, std::optional<double> from, std::optional<double> to, bool scale,
                                   std::function<void()> completion)
{
    if (scale) {
        if (!to || *to != 0.0)
            animateScaleIn(view, 0.5, fadeMs / 1000.0);
        else
            animateScale(view, std::nullopt, 0.5, fadeMs / 1000.0);
    }
    fade(view, from, to, fadeMs, std::move(completion));
}

void ViewAnimation::fade(QWidget* view, std::optional<double> from, std::optional<double> to, int ms,
                         std::function<void()> completion)
{
    QGraphicsOpacityEffect* effect = opacityEffect(view);
    if (!effect) {
        if (completion)
            tessaly::Engine::current().scheduler().singleShot(ms, view, std::move(completion));
        return;
    }
    // Asked again for the fade already under way (a window refreshed on
    // every table event): it goes on rather than starting over each time,
    // with the newer completion in place of the one it had.
    if (!from && to) {
        for (ClockAnimation* running : effect->findChildren<ClockAnimation*>(Qt::FindDirectChildrenOnly)) {
            if (running->isRunning() && running->endValue().toDouble() == *to) {
                QObject::disconnect(running, &ClockAnimation::finished, view, nullptr);
                completeInto(view, running, std::move(completion));
                return;
            }
        }
    }
    stopFade(effect);
    auto* animation = new ClockAnimation(effect, "opacity", from ? *from : effect->opacity(),
                                         to ? *to : effect->opacity(), ms, easeInEaseOut());
    completeInto(view, animation, std::move(completion));
    animation->start();
}

void ViewAnimation::animateScale(QWidget* view, std::optional<double> from, double to, double seconds)
{
    ViewScale::of(view)->run(from, to, int(seconds * 1000), easeInEaseOut());
}

void ViewAnimation::animateScaleIn(QWidget* view, double from, double seconds)
{
    if (QWidget* parent = view->parentWidget(); parent && parent->layout())
        parent->layout()->activate();
    ViewScale::of(view)->run(from, 1.0, int(seconds * 1000), easeInEaseOut());
}

void ViewAnimation::springScale(QWidget* view, double to, double seconds)
{
    QEasingCurve spring(QEasingCurve::OutElastic);
    spring.setAmplitude(1.0);
    spring.setPeriod(0.45);
    ViewScale::of(view)->run(std::nullopt, to, int(seconds * 1000), spring);
}

void ViewAnimation::animateLayout(QWidget* view)
{
    QList<QPair<QPointer<QWidget>, QRect>> before;
    const auto children = view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        before.append({child, child->geometry()});
    if (view->layout())
        view->layout()->activate();
    for (const auto& [child, old] : before) {
        // A shadow follows its box by itself.
        if (!child || child->geometry() == old || !child->isVisible() || qobject_cast<ShadowView*>(child))
            continue;
        auto* animation = new ClockAnimation(child, "geometry", old, child->geometry(), 300, easeInEaseOut());
        animation->start();
    }
}

double ViewAnimation::alpha(const QWidget* view)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void ViewAnimation::setAlpha(QWidget* view, double alpha)
{
    auto* existing = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    if (!existing && qFuzzyCompare(alpha, 1.0))
        return;
    if (auto* effect = opacityEffect(view)) {
        stopFade(effect);
        effect->setOpacity(alpha);
    }
    dropOpaqueEffect(view);
}

double ViewAnimation::scale(const QWidget* view)
{
    const ViewScale* holder = ViewScale::find(view);
    return holder ? holder->scale() : 1.0;
}

} // namespace varnel

#include "ViewAnimation.moc"
