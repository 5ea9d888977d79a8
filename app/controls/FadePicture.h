#pragma once

#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>

namespace varnel {

class ClockAnimation;
class ItemCanvas;

// A view with many children that fades in and out often (the betting bar at
// every turn) fades as one picture of it drawn with an opacity, taken once
// at the fade's start: the view itself is not drawn at each frame of the
// fade, and nothing of it shows through what lies over its place.
//
// Fading in, the view is shown and takes the pointer, the keyboard and a
// screen reader's questions at once, and its picture is drawn over what was
// behind it until the end; fading out, the view hides at once and its
// picture fades. The picture is drawn by the canvas under the view when one
// is given (an item of it, under the items over it, such as a strip shown
// in the view's place as it goes; a view whose controls are the canvas's
// items has them left undrawn while the picture fades in, isFadingIn),
// otherwise by this widget right over the view's place. One picture per
// view, a sibling of it, hidden between fades.
class FadePicture final : public QWidget {
    Q_OBJECT
public:
    // The view's picture, made on first use (the view has a parent).
    static FadePicture& of(QWidget* view);
    static FadePicture* find(const QWidget* view);
    ~FadePicture() override;

    // The picture is drawn by the canvas (which lies under the view) as its
    // item at z; null: by this widget.
    void fadeOn(ItemCanvas* canvas, int z);

    // Shows the (hidden) view and fades it in over ms; done runs at the end,
    // not when another fade replaced this one. A fade that overtakes one
    // still under way (the view shown and hidden again within a fade), or
    // starts while the client is behind its server, jumps to its end: it
    // shows only a state already gone.
    void fadeIn(int ms, std::function<void()> done = {});
    // Hides the view and fades its picture out over ms; it jumps as fadeIn
    // does.
    void fadeOut(int ms, std::function<void()> done = {});
    // What the view shows changed: a fade under way takes its picture again.
    void retake();
    // How the view's picture is taken: a view whose controls its canvas
    // paints draws them itself; without a source the view is grabbed.
    void setPictureSource(std::function<QPixmap()> source) { source_ = std::move(source); }

    bool isFading() const;
    qreal opacity() const { return opacity_; }
    // The picture is drawn now, by this widget or by the canvas.
    bool isDrawn() const { return drawn_; }
    // The picture of the shown view is drawn as it fades in.
    bool isFadingIn() const { return drawn_ && fadingIn_; }

signals:
    // The picture started or stopped being drawn.
    void drawnChanged(bool drawn);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class OutItem;

    explicit FadePicture(QWidget* view);

    // Stops the fade under way; whether the next jumps to its end.
    bool jumps();
    void run(qreal from, qreal to, int ms, std::function<void()> done);
    void setOpacity(qreal opacity);
    void setDrawn(bool drawn);
    void stackOverView();
    // The canvas draws the picture over the view's place.
    void placeOutItem();
    void end();

    // Takes the view's picture as it is now.
    void takePicture();

    QWidget* view_;
    std::function<QPixmap()> source_;
    // What lay behind the view as it started to fade in; null fading out.
    QPixmap behind_;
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
