#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

#include <functional>

class QFont;
class QString;

namespace varnel {

// The one look in time of a toast, whether a widget over a window (the
// tournament lobby) or items of a table window's canvas show it: its box's
// size and places and its opacity along the way.
namespace ToastMotion {

constexpr int slideMs = 400;
constexpr double longestSeconds = 60;

// The stay between the end of the fade in and the start of the fade out:
// the seconds asked for, within 0..60.
int stayMs(double seconds);

// The box the text asks for in that font: what a label word-wrapped to at
// most two lines asks for (a long text broken to a pleasing width), with a
// margin of 12 on every side.
QSize naturalBox(const QFont& font, const QString& text);

// How the box's text is drawn in the box, as the label drew it.
int textFlags(const QString& text);

// Where the box rests over a veil of that size: centred across, no wider
// than the veil less 40, its centre at a quarter of the veil's height.
QRect restingBox(const QSize& veil, const QSize& natural);

struct Frame {
    QRect box;
    qreal alpha;
};

// The toast at a point of its way: 1 just in from the right, clear; 0
// resting, opaque; -1 gone past the left, clear again.
Frame frame(const QSize& veil, const QSize& natural, qreal way);

} // namespace ToastMotion

// Runs a toast's way on the clock of animations: in from 1 to 0 over 0.4 s,
// the stay, out to -1 over 0.4 s, then gone. Each frame's point of the way
// goes to step, the first at once; it ends with its parent.
class ToastTimeline : public QObject {
    Q_OBJECT
public:
    ToastTimeline(QObject* parent, double seconds, std::function<void(qreal way)> step, std::function<void()> gone);

    qreal way() const { return way_; }

private:
    void run(qreal from, qreal to, std::function<void()> then);

    std::function<void(qreal)> step_;
    std::function<void()> gone_;
    qreal way_ = 1;
};

} // namespace varnel
