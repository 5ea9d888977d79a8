#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tessaly {
class Timer;
} // namespace tessaly

namespace varnel {

// Windows that nobody can see do not paint. A window minimised, or one the
// X server reports fully covered by other windows (its visibility events),
// has its updates turned off, so what its views change costs no painting;
// once any of it shows again it paints its current state once. Elsewhere
// (no X server, a compositing desktop that never reports a window covered)
// the windows paint as always.
//
// While the client is behind its server (tessaly::FramesBehind) every frame
// a window would paint is overtaken by the frames still waiting: the windows
// have their updates turned off too, paint what they show now once every
// behindFrameMs, and once more when nothing waits. What the player acts on
// is never put off: a window where he has a decision to make, and one whose
// text field has the keyboard, paint at once while the client is behind.
class CoveredWindows : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    static constexpr int behindFrameMs = 500;

    explicit CoveredWindows(QObject* parent = nullptr);
    ~CoveredWindows() override;

    // Follows a top-level window until it goes. actsHere tells whether the
    // player has a decision to make in it now.
    void watch(QWidget* window, std::function<bool()> actsHere = {});
    // Minimised or covered whole.
    bool isCovered(const QWidget* window) const;

    // The X server's visibility events of the watched windows.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Watched {
        QPointer<QWidget> window;
        WId id = 0;
        bool obscured = false;
        std::function<bool()> actsHere;
    };
    Watched* find(const QObject* window);
    const Watched* find(const QObject* window) const;
    // Asks the X server for the window's visibility events.
    void selectVisibility(Watched& entry);
    void apply(const Watched& entry);
    void applyAll();
    // The player acts in the window now: his decision, or his typing.
    static bool isActedIn(const Watched& entry);
    void setBehind(bool behind);
    // Each window in view paints what it shows now, at once.
    void paintBehind();

    QList<Watched> windows_;
    bool behind_ = false;
    std::unique_ptr<tessaly::Timer> behindFrames_;
};

} // namespace varnel
