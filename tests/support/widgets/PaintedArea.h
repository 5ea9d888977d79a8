#pragma once

// The area a widget's paint events cover, counted as the widget gets them:
// what a change made it repaint, within a place of it or all of it.
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <optional>

namespace varnel::testing {

class PaintedArea final : public QObject {
public:
    explicit PaintedArea(QWidget* widget, std::optional<QRect> place = std::nullopt) : place_(place)
    {
        widget->installEventFilter(this);
    }
    qint64 area = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const QRegion& painted = static_cast<QPaintEvent*>(event)->region();
            for (const QRect& rect : place_ ? painted & *place_ : painted)
                area += qint64(rect.width()) * rect.height();
        }
        return false;
    }

private:
    std::optional<QRect> place_;
};

} // namespace varnel::testing
