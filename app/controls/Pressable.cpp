/*
 * Gives Qt's accessibility layer an interface for widgets that are also Pressable. The factory
 * recognises them by a cast, and the interface passes role, checked state and the press action
 * through to the Pressable at each query, so it keeps no copy that could go stale.
 */
#include "app/controls/Pressable.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QWidget>

namespace varnel {

namespace {

class PressableAccessible final : public QAccessibleWidget {
public:
    PressableAccessible(QWidget* widget, Pressable* pressable)
        : QAccessibleWidget(widget, pressable->pressableRole()), pressable_(pressable)
    {
    }

    // Asked each time: a view can gain or lose its action.
    QAccessible::Role role() const override { return pressable_->pressableRole(); }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (const std::optional<bool> checked = pressable_->pressableChecked()) {
            state.checkable = true;
            state.checked = *checked;
        }
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override
    {
        // A reader's action comes as a direct call, not as an input event Qt would withhold from a
        // disabled widget, so the enabled state is tested here.
        if (name == pressAction() && widget()->isEnabled())
            pressable_->press();
    }

private:
    // Not owned: the same object as widget(), seen through its other base.
    Pressable* pressable_;
};

QAccessibleInterface* pressableFactory(const QString&, QObject* object)
{
    // The static_cast below relies on this widget test.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* pressable = dynamic_cast<Pressable*>(object);
    return pressable ? new PressableAccessible(static_cast<QWidget*>(object), pressable) : nullptr;
}

} // namespace

bool Pressable::isPressKey(const QKeyEvent* event)
{
    const int key = event->key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

void Pressable::describeToScreenReaders()
{
    // The static's initialiser runs once, however many views are constructed.
    static const bool installed = [] {
        QAccessible::installFactory(pressableFactory);
        return true;
    }();
    (void)installed;
}

} // namespace varnel
