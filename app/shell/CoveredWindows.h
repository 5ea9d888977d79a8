#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace varnel {

// Windows that nobody can see do not paint. A window minimised, or one the
// X server reports fully covered by other windows (its visibility events),
// has its updates turned off, so what its views change costs no painting;
// once any of it shows again it paints its current state once. Elsewhere
// (no X server, a compositing desktop that never reports a window covered)
// the windows paint as always.
class CoveredWindows : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit CoveredWindows(QObject* parent = nullptr);
    ~CoveredWindows() override;

    // Follows a top-level window until it goes.
    void watch(QWidget* window);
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
    };
    Watched* find(const QObject* window);
    const Watched* find(const QObject* window) const;
    // Asks the X server for the window's visibility events.
    void selectVisibility(Watched& entry);
    void apply(const Watched& entry);

    QList<Watched> windows_;
};

} // namespace varnel
