#pragma once

#include <QPointer>

class QProgressBar;
class QWidget;

namespace tessaly {
class Engine;
}

namespace varnel {

class ClickAbsorbView;

// The application's one loading overlay: a half-transparent white backdrop
// with a busy indicator, laid over a view while the screen waits. At most one
// view shows it at a time; whoever shows it hides it. Over a view that also
// shows an overlay, the overlay's text is shown and the bar is not.
class DialogFactory {
public:
    explicit DialogFactory(tessaly::Engine& engine);
    ~DialogFactory();
    DialogFactory(const DialogFactory&) = delete;
    DialogFactory& operator=(const DialogFactory&) = delete;

    static DialogFactory& shared();

    bool isShowing() const { return isShowing_; }
    // Nothing while already showing, even over another view.
    void showLoader(QWidget* view);
    void hideLoader();

    ClickAbsorbView* backgroundView();
    QProgressBar* loader();

private:
    class OverlayWatch;
    void setup();

    bool isShowing_ = false;
    QPointer<ClickAbsorbView> backgroundView_;
    QPointer<QProgressBar> loader_;
    // Keeps the bar off the text of an overlay shown over the same view.
    QPointer<OverlayWatch> overlayWatch_;
};

} // namespace varnel
