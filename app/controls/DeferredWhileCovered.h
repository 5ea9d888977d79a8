#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace varnel {

// Work a view does only for what it shows, put off while its window paints
// nothing (covered whole by other windows, or minimised: its updates are
// off) and done once, the newest of each kind, when the window paints again,
// just before that paint.
class DeferredWhileCovered : public QObject {
public:
    // The view whose window decides; the object goes with the view.
    explicit DeferredWhileCovered(QWidget* view);

    // When the window paints nothing now, keeps work under its key (in place
    // of what the key held) and returns true; otherwise forgets what the key
    // held and returns false, and the caller does the work now.
    bool defer(int key, std::function<void()> work);
    bool isWaiting(int key) const { return waiting_.contains(key); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runWaiting();

    QWidget* view_;
    QPointer<QWidget> window_;
    QHash<int, std::function<void()>> waiting_;
};

} // namespace varnel
