#include "app/shell/ContentWindow.h"

#include "app/controls/BaseController.h"
#include "app/shell/UrgencyHint.h"
#include "app/shell/WindowController.h"
#include "app/shell/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace varnel {

namespace {

// How often and how long a window placed with guessed margins looks for its
// frame: a window manager frames a new window within a few frames' time.
constexpr int frameCheckMs = 40;
constexpr int frameChecksAtMost = 50;

// As Qt knows them: kept while a window that was shown is hidden.
QMargins ownFrameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect content = window->geometry();
    return QMargins(content.left() - frame.left(), content.top() - frame.top(), frame.right() - content.right(),
                    frame.bottom() - content.bottom());
}

} // namespace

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
    // Raised and activated, a minimised window would stay in the taskbar.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void ContentWindow::showAskingAttention()
{
    if (!isVisible())
        bringBackOnScreen();
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // Read as the window maps: the window manager is told not to focus it.
    // Later showings (the player's own) activate as any window does.
    const bool was = testAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, was);
    if (isActiveWindow())
        return;
    askingAttention_ = true;
    QApplication::alert(this);
    UrgencyHint::set(this, true);
}

QMargins ContentWindow::frameMargins() const
{
    // Until the window manager has framed a new window, Qt knows no margins
    // for it: a window moved then would put its title bar above its place.
    if (const QMargins own = ownFrameMargins(this); !own.isNull())
        return own;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* other : windows)
        if (const QMargins margins = ownFrameMargins(other); !margins.isNull() && !other->isMinimized())
            return margins;
    return {};
}

void ContentWindow::placeFrame(Placement where)
{
    const QMargins margins = frameMargins();
    applyPlacement(where, margins);
    if (!ownFrameMargins(this).isNull()) {
        pendingPlacement_ = {};
        return;
    }
    // The margins were a guess (another window's, or none before the first
    // window is framed; a fixed-size window has no resize handle): placed
    // again by its own once the window manager has framed it.
    pendingPlacement_ = std::move(where);
    guessedMargins_ = margins;
    frameChecks_ = 0;
    if (!frameWatch_) {
        frameWatch_ = new QTimer(this);
        frameWatch_->setInterval(frameCheckMs);
        connect(frameWatch_, &QTimer::timeout, this, &ContentWindow::checkFrame);
    }
    frameWatch_->start();
}

void ContentWindow::checkFrame()
{
    const QMargins own = ownFrameMargins(this);
    if (own.isNull() && ++frameChecks_ < frameChecksAtMost)
        return;
    frameWatch_->stop();
    if (!own.isNull() && own != guessedMargins_ && pendingPlacement_)
        applyPlacement(pendingPlacement_, own);
    pendingPlacement_ = {};
}

void ContentWindow::applyPlacement(const Placement& where, const QMargins& margins)
{
    const QRect frame = where(size().grownBy(margins));
    QSize content = frame.marginsRemoved(margins).size();
    if (content != size()) {
        if (resizable_)
            content = content.expandedTo(minimumSize());
        setContentSize(content);
    }
    // The content's place, not the frame's: Qt would move the frame by the
    // margins it knows, none for a window not yet framed.
    setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), content));
}

void ContentWindow::moveFrameTo(const QPoint& topLeft)
{
    placeFrame([topLeft](QSize frame) { return QRect(topLeft, frame); });
}

QRect ContentWindow::availableArea() const
{
    const QScreen* own = screen() ? screen() : QGuiApplication::primaryScreen();
    return own ? own->availableGeometry() : QRect();
}

void ContentWindow::showCentred(QSize contentSize, const QList<QRect>& kept)
{
    const QMargins margins = frameMargins();
    const QRect area = availableArea();
    if (!area.isEmpty()) {
        // The screen is the limit, the content's least size included.
        const QSize room = area.marginsRemoved(margins).size();
        contentSize = contentSize.boundedTo(room);
        if (resizable_)
            setMinimumSize(minimumSize().boundedTo(room));
    }
    setContentSize(contentSize);
    if (area.isEmpty())
        return;
    placeFrame([area, kept](QSize frame) {
        return WindowPlacement::clearOf(WindowPlacement::centred(frame, area), area, kept);
    });
}

void ContentWindow::keepClearOf(const QList<QRect>& kept)
{
    const QRect area = availableArea();
    const QRect frame = geometry().marginsAdded(frameMargins());
    if (area.isEmpty() || std::none_of(kept.cbegin(), kept.cend(), [&frame](const QRect& rect) { return rect.intersects(frame); }))
        return;
    moveFrameTo(WindowPlacement::clearOf(frame, area, kept).topLeft());
}

void ContentWindow::centreOnScreen()
{
    const QRect area = availableArea();
    if (area.isEmpty())
        return;
    placeFrame([area](QSize frame) { return WindowPlacement::centred(frame, area); });
}

void ContentWindow::bringBackOnScreen()
{
    QList<QRect> areas;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* each : screens)
        areas << each->availableGeometry();
    const QRect frame = geometry().marginsAdded(frameMargins());
    const QRect placed = WindowPlacement::broughtBack(frame, areas);
    if (placed != frame)
        moveFrameTo(placed.topLeft());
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && std::exchange(askingAttention_, false))
        UrgencyHint::set(this, false);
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
