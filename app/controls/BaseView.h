#pragma once

#include "engine/foundation/ObservableClass.h"

#include <QColor>
#include <QWidget>

namespace varnel {

// The base of the application's views: built in code (each class builds its
// content in its own constructor), a writable tag (-1 until the owner numbers
// the view), a background colour painted with the view's layer look, and a
// place on the bus. localize() runs again on every language change; every
// registration ends when the view is destroyed.
class BaseView : public QWidget, public tessaly::ObservableClass {
    Q_OBJECT
public:
    explicit BaseView(QWidget* parent = nullptr);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    QColor backgroundColor() const { return backgroundColor_; }
    // Every assignment repaints, the same colour included.
    void setBackgroundColor(const QColor& color);

    // Sets the view's texts again; called on every language change.
    virtual void localize() {}

    // Adds a black one-point line along view's bottom edge, inset 8 at both
    // sides (the separator under list headers).
    static BaseView* addBlackBackground(QWidget* view);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int tag_ = -1;
    QColor backgroundColor_{Qt::transparent};
};

} // namespace varnel
