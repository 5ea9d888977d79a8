#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QRegion>

#include <functional>

namespace varnel {

class ClockAnimation;
class ItemCanvas;

// A view whose controls its canvas paints and that fades in and out often
// (the betting bar at every turn) fades as one picture of it drawn by the
// canvas with an opacity, taken once at the fade's start: the view's
// controls are not drawn at each frame of the fade, and nothing of it shows
// through what lies over its place (the picture is an item of the canvas at
// its own z, under the items over it, such as a strip shown in the view's
// place as it goes).
//
// Fading in, the view is shown and takes the pointer, the keyboard and a
// screen reader's questions at once, and its picture is drawn over what was
// behind it until the end (its controls left undrawn meanwhile, isFadingIn);
// fading out, the view hides at once and its picture fades.
class FadePicture final : public QObject {
    Q_OBJECT
public:
    // What the fade needs of its view.
    struct View {
        std::function<void(bool)> setShown;
        // Its place on the canvas.
        std::function<QRect()> place;
        // The view as it is now, one picture its place's size.
        std::function<QPixmap()> picture;
    };

    FadePicture(ItemCanvas& canvas, int z, View view, QObject* parent);
    ~FadePicture() override;

    // Shows the (hidden) view and fades it in over ms; done runs at the end,
    // not when another fade replaced this one. A fade that overtakes one
    // still under way (the view shown and hidden again within a fade), or
    // starts while the client is behind its server or the canvas is not
    // shown, jumps to its end: it shows only a state already gone.
    void fadeIn(int ms, std::function<void()> done = {});
    // Hides the view and fades its picture out over ms; it jumps as fadeIn
    // does.
    void fadeOut(int ms, std::function<void()> done = {});
    // What the view shows changed: a fade under way takes its picture again.
    void retake();

    bool isFading() const;
    qreal opacity() const { return opacity_; }
    // The picture is drawn now.
    bool isDrawn() const { return drawn_; }
    // The picture of the shown view is drawn as it fades in.
    bool isFadingIn() const { return drawn_ && fadingIn_; }

signals:
    // The picture started or stopped being drawn.
    void drawnChanged(bool drawn);

private:
    class OutItem;

    // Stops the fade under way; whether the next jumps to its end.
    bool jumps();
    void run(qreal from, qreal to, int ms, std::function<void()> done);
    void setOpacity(qreal opacity);
    void setDrawn(bool drawn);
    // The canvas draws the picture over the view's place.
    void placeOutItem();
    void end();

    // Takes the view's picture as it is now.
    void takePicture();

    View view_;
    QPixmap picture_;
    // Where the picture draws, in the view's place; where the one before it
    // drew, not repainted since.
    QRegion drawnPlaces_;
    QRegion owedPlaces_;
    // The view changed since the picture was taken (fading in).
    bool stale_ = false;
    bool fadingIn_ = false;
    qreal opacity_ = 0;
    bool drawn_ = false;
    QPointer<ClockAnimation> running_;
    // The canvas's item that draws the picture; it tells this picture when
    // its canvas deletes it.
    OutItem* outItem_ = nullptr;
};

} // namespace varnel
