#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace varnel {

// Setters that leave a view alone when it already has what they give: the
// table window sets its views again at every table event, where mostly
// nothing has changed, and Qt takes each set as a change.

// The view's place. A geometry set again throws away the view's opaque
// region and the cached picture of a fading parent.
inline void placeView(QWidget* view, const QRect& rect)
{
    if (view->geometry() != rect)
        view->setGeometry(rect);
}

// The view's name for screen readers. Qt announces every name set, whether
// or not an assistive client listens, and resolves the view's accessible
// interface to do it.
inline void nameForScreenReaders(QWidget* view, const QString& name)
{
    if (view->accessibleName() != name)
        view->setAccessibleName(name);
}

} // namespace varnel
