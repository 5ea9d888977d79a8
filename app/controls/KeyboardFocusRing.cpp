/*
 * Watches the application's focus events and keeps at most one ring, drawn by a sibling widget
 * over the focused control. The reason of each focus event decides whether the ring appears, hides
 * for a while or is forgotten. Once made, the ring follows its control through an event filter of
 * its own, without the application-wide one.
 */
#include "app/controls/KeyboardFocusRing.h"

#include "app/controls/ItemCanvas.h"
#include "app/controls/MacButton.h"
#include "app/controls/SwitchControl.h"
#include "engine/foundation/Colors.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QWidget>

namespace varnel {

// The ring: a sibling laid exactly over its control and drawn inside its
// edges, so whatever clips the control clips the ring the same way. Clicks
// go through it to the control.
class FocusRingView : public QWidget {
public:
    explicit FocusRingView(QWidget* target) : QWidget(target->parentWidget()), target_(target)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        target->installEventFilter(this);
        follow();
    }

    QWidget* target() const { return target_; }

    void follow()
    {
        // The target is null once the control is destroyed. After a move to another parent its
        // geometry is in other coordinates than the ring's, so the ring hides.
        if (!target_ || target_->parentWidget() != parentWidget() || !target_->isVisible()) {
            hide();
            return;
        }
        setGeometry(target_->geometry());
        // Raising sends ZOrderChange to the ring, not to the target, so the filter below does not
        // call back into this in a loop.
        raise();
        show();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == target_) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ZOrderChange:
            case QEvent::ParentChange:
                follow();
                break;
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(tessaly::Colors::accentText(), 2));
        painter.setBrush(Qt::NoBrush);
        // A 2 wide pen is centred on its path, so an inset of 1 keeps the stroke inside. On a
        // control 100 wide the path runs from 1 to 99 and the stroke covers 0 to 2 and 98 to 100.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }

private:
    QPointer<QWidget> target_;
};

KeyboardFocusRing::KeyboardFocusRing(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

KeyboardFocusRing::~KeyboardFocusRing()
{
    // The ring is a child of the control's parent, not of this object, so it has to be deleted
    // here. If that parent went first, the guarded pointer is null and the delete does nothing.
    delete view_.data();
}

QWidget* KeyboardFocusRing::ringed() const
{
    return view_ && view_->isVisible() ? view_->target() : nullptr;
}

QWidget* KeyboardFocusRing::ring() const
{
    return view_ && view_->isVisible() ? view_.data() : nullptr;
}

bool KeyboardFocusRing::drawsOwnFocus(const QWidget* widget)
{
    // A canvas rings the item the keyboard is on, not itself.
    return qobject_cast<const MacButton*>(widget) || qobject_cast<const SwitchControl*>(widget) ||
           qobject_cast<const ItemCanvas*>(widget);
}

bool KeyboardFocusRing::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // An application filter also sees events of objects that are not widgets, and a QWindow gets
    // focus events too, so the type is checked before the cast.
    if ((type != QEvent::FocusIn && type != QEvent::FocusOut) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // The window going to the back, or a menu opening, only lends the focus.
    const bool lent = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (type == QEvent::FocusOut) {
        if (widget == target_) {
            if (view_)
                view_->hide();
            // A lent focus keeps the target, so that the FocusIn which gives it back finds the
            // same widget and rings it again. Any other loss forgets it.
            if (!lent)
                target_ = nullptr;
        }
    } else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
        if (drawsOwnFocus(widget))
            hideRing();
        else
            ringAround(widget);
    } else if (lent && widget == target_) {
        ringAround(widget);
    } else {
        hideRing();
    }
    // The base filter returns false, so the control still gets its focus event.
    return QObject::eventFilter(watched, event);
}

void KeyboardFocusRing::ringAround(QWidget* widget)
{
    target_ = widget;
    // A top-level window has no parent in which a sibling ring could lie.
    if (!widget->parentWidget() || widget->isWindow()) {
        if (view_)
            view_->hide();
        return;
    }
    // A hidden ring is used again only for the same control under the same parent, as both are
    // fixed when the ring is made.
    if (view_ && view_->target() == widget && view_->parentWidget() == widget->parentWidget()) {
        view_->follow();
        return;
    }
    delete view_.data();
    view_ = new FocusRingView(widget);
}

void KeyboardFocusRing::hideRing()
{
    target_ = nullptr;
    if (view_)
        view_->hide();
}

} // namespace varnel
