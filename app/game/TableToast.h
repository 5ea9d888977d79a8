#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>

namespace varnel {

class ItemCanvas;
class PaintedItem;
class ToastTimeline;

// A transient text over a table window, painted by the window's canvas in
// its one paint: a light veil over the whole canvas and the text in a dark
// box, which slides and fades in and out as ToastMotion tells
// (SurfaceLayer::toasts). No widget lies over the table meanwhile, and the
// toast takes no pointer: clicks reach what lies under it. A screen reader
// reads the box by its text. A later toast lies over an earlier one.
//
// A fade frame repaints the whole canvas, as the veil's opacity changes
// everywhere; a slide without a fade would repaint only the box's places.
class TableToast final : public QObject {
    Q_OBJECT
public:
    // Shown at once over the canvas, until its time has gone.
    static TableToast* show(ItemCanvas& canvas, const QString& text, double seconds);
    ~TableToast() override;

    const QString& text() const { return text_; }
    // Taken off the canvas before its time (what it waited for came).
    void end();
    // Neither ended nor gone by its time.
    bool isShown() const { return !ended_; }
    // None once the canvas has gone.
    PaintedItem* veil() const;
    PaintedItem* box() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Veil;
    class Box;

    TableToast(ItemCanvas& canvas, const QString& text);
    // The box and the opacity at that point of the way.
    void place(qreal way);

    QPointer<ItemCanvas> canvas_;
    QString text_;
    // The canvas deletes its items before its children: each tells the
    // toast as it goes.
    Veil* veil_ = nullptr;
    Box* box_ = nullptr;
    QSize natural_;
    qreal alpha_ = 0;
    bool ended_ = false;
    ToastTimeline* timeline_ = nullptr;
};

} // namespace varnel
