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
// view shows it at a time; whoever shows it hides it.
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
    void setup();

    bool isShowing_ = false;
    QPointer<ClickAbsorbView> backgroundView_;
    QPointer<QProgressBar> loader_;
};

} // namespace varnel
