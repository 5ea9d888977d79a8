/*
 * Checks the stacking order of sibling widgets and raises them only when it is wrong.
 */
#include "app/controls/Stacking.h"

#include <QWidget>

namespace varnel {

bool standsOnTop(const QList<QWidget*>& controls)
{
    if (controls.isEmpty() || !controls.first()->parentWidget())
        return false;
    qsizetype want = controls.size() - 1;
    const QObjectList& children = controls.first()->parentWidget()->children();
    // Children run from bottom to top, so the walk goes backwards, matching the last control first
    // and skipping children that aren't widgets.
    for (auto it = children.crbegin(); it != children.crend() && want >= 0; ++it) {
        if (!(*it)->isWidgetType())
            continue;
        if (*it != controls.at(want))
            return false;
        --want;
    }
    return want < 0;
}

void raiseInOrder(const QList<QWidget*>& controls)
{
    if (standsOnTop(controls))
        return;
    for (QWidget* control : controls)
        control->raise();
}

} // namespace varnel
