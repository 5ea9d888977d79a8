#pragma once

#include <QLayout>

#include <functional>

namespace varnel {

// A layout of no items whose placement is a function of the widget's rect:
// screens whose geometry is a pure function keep Qt's layout machinery (a
// layout pass on resize, ViewAnimation::animateLayout) without a hand-written
// resize handler.
class CallbackLayout : public QLayout {
    Q_OBJECT
public:
    using Place = std::function<void(const QRect& rect)>;

    CallbackLayout(QWidget* parent, Place place) : QLayout(parent), place_(std::move(place)) {}

    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        place_(rect);
    }
    void addItem(QLayoutItem*) override {}
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }
    int count() const override { return 0; }
    QSize sizeHint() const override { return {}; }

private:
    Place place_;
};

} // namespace varnel
