#pragma once

#include <QMainWindow>
#include <QPointer>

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

    // Brings the window to the front and gives it the keyboard; a hidden
    // window off every screen is brought back first.
    void makeKeyAndOrderFront();

    // Centres the window on its screen's available area.
    void centreOnScreen();
    // Moves the window wholly onto a screen unless it already is.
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

    QPointer<BaseController> content_;
    QPointer<WindowController> delegate_;
    bool resizable_ = true;
    bool closesOnEscape_ = false;
};

} // namespace varnel
