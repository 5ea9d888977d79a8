#pragma once

#include <QGraphicsOpacityEffect>
#include <QPixmap>
#include <QPoint>
#include <QTransform>

namespace varnel {

// An opacity effect for a view with many children that fades in and out
// often (the betting bar at every turn). Qt's effect draws a widget's whole
// subtree into a new picture at every frame of a fade; this one draws it
// once and fades that picture, drawing it again when the view's contents
// change: when the owner says so (retake) or when the pointer, the keyboard
// or a child's state reaches one of its views. Fully opaque, the view draws
// itself as always.
class FadeSnapshotEffect final : public QGraphicsOpacityEffect {
public:
    // Installs itself on the view (which owns it) and watches its children.
    explicit FadeSnapshotEffect(QWidget* view);

    // The next frame draws the view afresh.
    void retake();
    bool hasSnapshot() const { return !snapshot_.isNull(); }

protected:
    void draw(QPainter* painter) override;
    void sourceChanged(ChangeFlags flags) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);

    QPixmap snapshot_;
    QPoint offset_;
    QTransform takenAt_;
};

} // namespace varnel
