#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace varnel::testing {

// Records the region of every paint of one widget from now on: what a
// change made the surface paint again.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* watched) : watched_(watched) { watched->installEventFilter(this); }
    ~PaintRecorder() override
    {
        if (watched_)
            watched_->removeEventFilter(this);
    }

    void clear()
    {
        painted = QRegion();
        paints = 0;
    }

    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == watched_ && event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }

private:
    QPointer<QWidget> watched_;
};

} // namespace varnel::testing
