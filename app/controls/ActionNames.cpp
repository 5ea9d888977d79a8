#include "app/controls/ActionNames.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace varnel {

void renameAction(QAction& action, const QString& text)
{
    if (action.text() == text)
        return;
    action.setText(text);
    if (!QAccessible::isActive())
        return;
    // A reader knows the item as a child of each menu and menu bar it is in.
    for (QObject* owner : action.associatedObjects()) {
        auto* menu = qobject_cast<QWidget*>(owner);
        if (!menu || (!qobject_cast<QMenu*>(menu) && !qobject_cast<QMenuBar*>(menu)))
            continue;
        const qsizetype index = menu->actions().indexOf(&action);
        if (index < 0)
            continue;
        QAccessibleEvent event(menu, QAccessible::NameChanged);
        event.setChild(int(index));
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace varnel
