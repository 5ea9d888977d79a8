#include "app/controls/DialogFactory.h"

#include "app/controls/ClickAbsorbView.h"
#include "app/controls/EdgePin.h"
#include "app/controls/OverlayView.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/LocalizationKeys.h"

#include <QEvent>
#include <QProgressBar>
#include <QVBoxLayout>

namespace varnel {

// An overlay's text lies in the middle of the view, where the bar is: while
// one is over the view the bar steps aside and the overlay stays on top, so
// "reconnecting" is read whole and not greyed by the loader's white.
class DialogFactory::OverlayWatch : public QObject {
public:
    OverlayWatch(QProgressBar* bar, QObject* parent)
        : QObject(parent)
        , bar_(bar)
    {
    }

    void follow(QWidget* view)
    {
        if (view_)
            view_->removeEventFilter(this);
        view_ = view;
        if (view_)
            view_->installEventFilter(this);
        sync();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An overlay is told apart only once built: it is polished when
        // shown, and gone from the view when its parent is taken away.
        if (watched == view_ && (event->type() == QEvent::ChildPolished || event->type() == QEvent::ChildRemoved))
            sync();
        return false;
    }

private:
    void sync()
    {
        OverlayView* overlay = view_ ? OverlayView::findOverlay(view_) : nullptr;
        if (bar_)
            bar_->setVisible(!overlay);
        if (overlay)
            overlay->raise();
    }

    QPointer<QProgressBar> bar_;
    QPointer<QWidget> view_;
};

DialogFactory::DialogFactory(tessaly::Engine&)
{
    setup();
}

DialogFactory::~DialogFactory()
{
    delete backgroundView_;
}

DialogFactory& DialogFactory::shared()
{
    return tessaly::Engine::current().service<DialogFactory>();
}

void DialogFactory::setup()
{
    backgroundView_ = new ClickAbsorbView;
    backgroundView_->setBackgroundColor(QColor(255, 255, 255, 128));
    backgroundView_->hide();
    loader_ = new QProgressBar(backgroundView_);
    loader_->setTextVisible(false);
    loader_->setRange(0, 1);
    loader_->setFixedWidth(120);
    loader_->setAccessibleName(tessaly::LocalizationKeys::loading());
    auto* layout = new QVBoxLayout(backgroundView_);
    layout->addWidget(loader_, 0, Qt::AlignCenter);
    overlayWatch_ = new OverlayWatch(loader_, backgroundView_);
}

ClickAbsorbView* DialogFactory::backgroundView()
{
    // The view it lay over may have taken it along when it was destroyed.
    if (!backgroundView_) {
        isShowing_ = false;
        setup();
    }
    return backgroundView_;
}

QProgressBar* DialogFactory::loader()
{
    backgroundView();
    return loader_;
}

void DialogFactory::showLoader(QWidget* view)
{
    ClickAbsorbView* backdrop = backgroundView();
    if (isShowing_ || !view)
        return;
    backdrop->setParent(view);
    EdgePin::pinEdgesToSuperview(backdrop);
    backdrop->raise();
    backdrop->show();
    loader_->setRange(0, 0); // busy: the indicator moves
    overlayWatch_->follow(view);
    isShowing_ = true;
}

void DialogFactory::hideLoader()
{
    ClickAbsorbView* backdrop = backgroundView();
    EdgePin::unpin(backdrop);
    overlayWatch_->follow(nullptr);
    backdrop->hide();
    backdrop->setParent(nullptr);
    loader_->setRange(0, 1);
    isShowing_ = false;
}

} // namespace varnel
