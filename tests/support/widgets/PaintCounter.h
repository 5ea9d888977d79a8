#pragma once

// The paint events the widgets of one window get, counted with the widgets'
// classes and names: which widgets a change made paint, anywhere in the
// window or where they meet a place of it.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRect>
#include <QRegion>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace varnel::testing {

class PaintCounter final : public QObject {
public:
    // The place is in the window's coordinates.
    explicit PaintCounter(QWidget* window, std::optional<QRect> place = std::nullopt)
        : window_(window), place_(place)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    int paints = 0;
    // "class/objectName" of each widget painted, once a paint.
    QStringList painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != window_)
            return false;
        if (place_) {
            const QRegion inWindow =
                static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(window_, QPoint()));
            if (!inWindow.intersects(*place_))
                return false;
        }
        ++paints;
        painted << QString::fromLatin1(watched->metaObject()->className()) + u'/' + watched->objectName();
        return false;
    }

private:
    QWidget* window_;
    std::optional<QRect> place_;
};

} // namespace varnel::testing
