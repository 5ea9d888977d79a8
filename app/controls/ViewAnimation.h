#pragma once

#include <functional>
#include <optional>

class QEasingCurve;
class QWidget;

namespace varnel {

// The motion helpers of every view: fades through a QGraphicsOpacityEffect
// and scales about the view's centre. A finished animation keeps its end
// value until another one of the same kind replaces it. Completions run on
// the engine's scheduler, so they follow the injected clock.
class ViewAnimation {
public:
    static constexpr int fadeMs = 400;

    // Fades from `from` (the present opacity when absent) to `to` (the present
    // one when absent) over 0.4 s. With scale set, the view also scales in
    // from 0.5, or out to 0.5 when fading to 0.
    static void animateOpacity(QWidget* view, std::optional<double> from, std::optional<double> to, bool scale = false,
                               std::function<void()> completion = {});
    // Fades over ms; completion runs when the fade has ended (not when a
    // newer fade replaced it).
    static void fade(QWidget* view, std::optional<double> from, std::optional<double> to, int ms,
                     std::function<void()> completion = {});
    // Scales about the centre from `from` (the present scale when absent) to
    // `to`, and holds it.
    static void animateScale(QWidget* view, std::optional<double> from, double to, double seconds);
    static void animateScaleIn(QWidget* view, double from, double seconds);
    // A springy scale about the centre (the buttons' hover).
    static void springScale(QWidget* view, double to, double seconds);
    // Lays the view out again and moves its children to their new places over
    // 0.3 s instead of jumping.
    static void animateLayout(QWidget* view);

    // The view's own opacity (1 when it never had one) and the present scale.
    static double alpha(const QWidget* view);
    static void setAlpha(QWidget* view, double alpha);
    static double scale(const QWidget* view);

    // Ease-in-ease-out, as the whole interface moves.
    static QEasingCurve easeInEaseOut();
};

} // namespace varnel
