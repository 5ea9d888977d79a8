#include "app/shell/ContentWindow.h"

#include "app/controls/BaseController.h"
#include "app/shell/WindowController.h"
#include "app/shell/WindowPlacement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace varnel {

ContentWindow::ContentWindow(QWidget* parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

ContentWindow::~ContentWindow()
{
    // A controller that outlives its window keeps its view.
    releaseContentView();
}

void ContentWindow::setContentController(BaseController* controller)
{
    if (controller == content_)
        return;
    releaseContentView();
    content_ = controller;
    if (!controller)
        return;
    QWidget* view = controller->view();
    setCentralWidget(view);
    // A view handed back by an earlier window was hidden with it and would
    // stay hidden in this one, leaving the window's black behind.
    view->show();
}

void ContentWindow::releaseContentView()
{
    if (!content_ || !content_->isViewLoaded() || centralWidget() != content_->view())
        return;
    QWidget* view = takeCentralWidget();
    view->hide();
    view->setParent(nullptr);
}

BaseController* ContentWindow::contentController() const
{
    return content_;
}

WindowController* ContentWindow::delegate() const
{
    return delegate_;
}

void ContentWindow::setDelegate(WindowController* delegate)
{
    delegate_ = delegate;
}

void ContentWindow::setContentSize(const QSize& size)
{
    if (resizable_)
        resize(size);
    else
        setFixedSize(size);
}

void ContentWindow::makeKeyAndOrderFront()
{
    // A window being opened, not one the player already has in view.
    if (!isVisible())
        bringBackOnScreen();
    show();
    raise();
    activateWindow();
}

void ContentWindow::centreOnScreen()
{
    const QScreen* own = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!own)
        return;
    // The frame counts: title bar and borders once a window manager added them.
    const QSize decorations = frameGeometry().size() - geometry().size();
    move(WindowPlacement::centred(size() + decorations, own->availableGeometry()).topLeft());
}

void ContentWindow::bringBackOnScreen()
{
    QList<QRect> areas;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* each : screens)
        areas << each->availableGeometry();
    const QRect frame = frameGeometry();
    const QRect placed = WindowPlacement::broughtBack(frame, areas);
    if (placed != frame)
        move(placed.topLeft());
}

void ContentWindow::closeEvent(QCloseEvent* event)
{
    if (delegate_ && !delegate_->windowShouldClose(this)) {
        event->ignore();
        return;
    }
    if (delegate_)
        delegate_->windowWillClose(this);
    event->accept();
    emit closing();
}

void ContentWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (delegate_)
        delegate_->windowDidResize(this);
}

void ContentWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && delegate_)
        delegate_->windowDidBecomeKey(this);
}

void ContentWindow::keyPressEvent(QKeyEvent* event)
{
    if (closesOnEscape_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace varnel
