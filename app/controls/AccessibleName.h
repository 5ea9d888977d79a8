#pragma once

#include <QString>
#include <QWidget>

namespace varnel {

// Names a view for screen readers when its name changes. Qt announces every
// name set, whether or not an assistive client listens, and resolves the
// view's accessible interface to do it; the table views are named again at
// every table event, mostly with the name they have.
inline void nameForScreenReaders(QWidget* view, const QString& name)
{
    if (view->accessibleName() != name)
        view->setAccessibleName(name);
}

} // namespace varnel
