#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>

#include <functional>

class QTimer;

namespace varnel {

class BaseController;
class WindowController;

// A top-level window that shows one controller's view. The window owns
// neither the controller nor its view: swapping the content hands the old
// view back to its controller. When a delegate is set, it decides whether
// the window may close and hears of its closing, resizing and activation.
class ContentWindow : public QMainWindow {
    Q_OBJECT
public:
    // The object name of the client's main window (login, then lobby).
    static inline const QString mainWindowName = QStringLiteral("mainWindow");

    explicit ContentWindow(QWidget* parent = nullptr);
    ~ContentWindow() override;

    BaseController* contentController() const;
    void setContentController(BaseController* controller);

    WindowController* delegate() const;
    void setDelegate(WindowController* delegate);

    // The content area's size; a window that is not resizable keeps it.
    void setContentSize(const QSize& size);
    void setResizable(bool resizable) { resizable_ = resizable; }
    void setContentMinSize(const QSize& size) { setMinimumSize(size); }
    // Escape that nothing inside the window took (a popup over the content
    // takes its own) asks the window to close, as its close button would:
    // without a window manager there is no close button.
    void setClosesOnEscape(bool closes) { closesOnEscape_ = closes; }

    // Brings the window to the front, shown normal when it was minimised,
    // and gives it the keyboard; a hidden window off every screen is brought
    // back first.
    void makeKeyAndOrderFront();
    // Shown (normal when it was minimised) without the keyboard and without
    // being raised over the window that has it, and marked for the player's
    // attention (Qt's alert and the urgency hint) until he activates it: a
    // window opening while he acts at a table.
    void showAskingAttention();

    // Placement is of the frame, title bar and borders included, as the
    // window manager draws it round the content. The frame's margins: the
    // window's own once it is framed; before, those of another framed window
    // of the client (the window manager frames them all alike); none where
    // no window manager frames windows.
    QMargins frameMargins() const;
    // Where a frame of the given size goes; a rectangle of another size
    // resizes the window.
    using Placement = std::function<QRect(QSize frame)>;
    // The frame where the placement puts it, the content taking what the
    // frame leaves (never less than the content's least size); placed again
    // once the window is framed when its margins were a guess.
    void placeFrame(Placement where);
    // Placed with guessed margins and waiting for its frame to be placed again.
    bool isPlacing() const { return bool(pendingPlacement_); }
    // The frame's top-left corner there, the size kept.
    void moveFrameTo(const QPoint& topLeft);
    // The screen's available area: the screen less its panels and docks.
    QRect availableArea() const;

    // The content at this size, or at as much of it as the available area
    // holds with the frame, and the frame centred on that area; clear of
    // the kept frames (tables where the player holds cards) where the area
    // has room (WindowPlacement::clearOf).
    void showCentred(QSize contentSize, const QList<QRect>& kept = {});
    // Moved the least way clear of the kept frames when it covers any.
    void keepClearOf(const QList<QRect>& kept);
    // Centres the frame on its screen's available area.
    void centreOnScreen();
    // Moves the frame wholly onto a screen unless it already is.
    void bringBackOnScreen();

signals:
    // The window accepted a close request and is about to go.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void releaseContentView();
    void applyPlacement(const Placement& where, const QMargins& margins);
    void checkFrame();

    QPointer<BaseController> content_;
    QPointer<WindowController> delegate_;
    bool resizable_ = true;
    bool closesOnEscape_ = false;
    // Marked by showAskingAttention until activated.
    bool askingAttention_ = false;
    // A placement made with guessed margins, until the window is framed.
    Placement pendingPlacement_;
    QMargins guessedMargins_;
    QTimer* frameWatch_ = nullptr;
    int frameChecks_ = 0;
};

} // namespace varnel
