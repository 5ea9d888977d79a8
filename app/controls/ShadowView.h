#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QPainter;

namespace varnel {

// The soft shadow of a box, drawn by a sibling kept just beneath it. A
// graphics effect would do the same, but effects nested in a fading
// popup's own effect paint with two painters at once, and Qt then drops
// the frame.
class ShadowView : public QWidget {
    Q_OBJECT
public:
    struct Shape {
        QColor color;
        QPoint offset;
        int blur = 0;
        qreal radius = 0;
    };

    // Lives as long as the box and follows its place, size, visibility and
    // parent.
    ShadowView(QWidget* box, Shape shape);

    const Shape& shape() const { return shape_; }
    // The shadow of a box whose area is core (offset already applied),
    // reaching shape.blur beyond it.
    static void paint(QPainter& painter, const QRectF& core, const Shape& shape);
    QWidget* box() const { return box_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    bool standsRightUnder() const;
    QPixmap render() const;

    QPointer<QWidget> box_;
    Shape shape_;
    QPixmap cache_;
};

} // namespace varnel
